#pragma once
// RewardedVideo: what the game asks of the advert service's rewarded videos, and the revive's
// cooldown. A video that is watched to the end pays through Menu::OnRewardedVideoFinish; one
// closed early pays nothing. The service in use is MyAdvertising (below); a desktop has no
// advert network, so it runs over our own house adverts (HouseAdNetwork).
#include <memory>

namespace game {

enum class RewardType { None = 0, Coins = 1, Fuel = 2, Revive = 3, Upgrade = 4, DonateCoins = 5 };
const char* RewardTypeName(RewardType type);

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // A rewarded video is loaded and can be shown now (the reward kind does not matter).
    virtual bool IsRewardAvailable(RewardType type) const = 0;
    // Starts a video of that reward kind; false when none is ready. The reward comes later,
    // when the video ends watched.
    virtual bool ShowRewardedVideo(RewardType type) = 0;

    // The service in use; a device without adverts until one is set.
    static RewardedVideo& Get();
    static void Set(std::unique_ptr<RewardedVideo> service);
    static void Reset();  // back to a device without adverts

    // The revive timer kept in the profile ("revive_reward"): true once it lies in the past
    // (an absent or unreadable timer counts as the past).
    static bool ReviveCooldown();
    // The next revive waits three minutes from now.
    static void ReviveSetTime();
};

}  // namespace game
