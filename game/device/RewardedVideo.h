#pragma once
// RewardedVideo: what the game asks of the advert service's rewarded videos, and the revive's
// cooldown. A video that is watched to the end pays through Menu::OnRewardedVideoFinish; one
// closed early pays nothing. A desktop has no advert network: the local stand-in plays our own
// house advert with a countdown (RewardedVideoWindow) when the run says a video is ready
// (`--ads ready`), and answers as a device without adverts otherwise.
#include <memory>

namespace game {

enum class RewardType { None = 0, Coins = 1, Fuel = 2, Revive = 3, Upgrade = 4, DonateCoins = 5 };
const char* RewardTypeName(RewardType type);

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // A rewarded video is loaded and can be shown now (the reward kind does not matter).
    virtual bool IsRewardAvailable(RewardType type) const = 0;
    // Starts a video of that reward kind; false when none is ready or none can play. The reward
    // comes later, when the video ends watched.
    virtual bool ShowRewardedVideo(RewardType type) = 0;

    // The service in use; the local stand-in until one is set.
    static RewardedVideo& Get();
    static void Set(std::unique_ptr<RewardedVideo> service);
    static void Reset();  // back to the stand-in with no video

    // The revive timer kept in the profile ("revive_reward"): true once it lies in the past
    // (an absent or unreadable timer counts as the past).
    static bool ReviveCooldown();
    // The next revive waits three minutes from now.
    static void ReviveSetTime();
};

// The desktop's stand-in: a video is ready exactly when `ready` says so, and plays as the
// interface's house advert.
class LocalRewardedVideo : public RewardedVideo {
public:
    explicit LocalRewardedVideo(bool ready_ = false) : ready(ready_) {}
    bool IsRewardAvailable(RewardType) const override { return ready; }
    bool ShowRewardedVideo(RewardType type) override;
    bool ready;
};

}  // namespace game
