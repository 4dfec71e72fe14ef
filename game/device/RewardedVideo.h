#pragma once
// RewardedVideo: what the race asks of the advert service before it offers a reward, and the
// revive's cooldown. This build carries no advert service: the local stand-in answers as a
// device without adverts does (no video ready) unless the run asks for one (`--ads ready`).
#include <memory>

namespace game {

enum class RewardType { None = 0, Coins = 1, Fuel = 2, Revive = 3, Upgrade = 4, DonateCoins = 5 };

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // A rewarded video is loaded and can be shown now (the reward kind does not matter).
    virtual bool IsRewardAvailable(RewardType type) const = 0;
    // Plays a video of that reward kind; true when it was watched to the end (the reward is due).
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

// The desktop's stand-in: a video is ready exactly when `ready` says so.
class LocalRewardedVideo : public RewardedVideo {
public:
    explicit LocalRewardedVideo(bool ready_ = false) : ready(ready_) {}
    bool IsRewardAvailable(RewardType) const override { return ready; }
    // The stand-in's video ends at once, watched, whenever one is ready.
    bool ShowRewardedVideo(RewardType type) override { return IsRewardAvailable(type); }
    bool ready;
};

}  // namespace game
