#pragma once
// MyAdvertising: the game's side of the advert service. It decides when a full-screen
// interstitial may show (a few natural breaks, at least adv_interval seconds of game time apart),
// keeps the banner behind the windows that carry it, plays rewarded videos and routes a watched
// one to what it pays, mutes the game while an advert is on screen, and reloads a format after a
// failed load with growing delays (2, 4, 8 ... s).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/device/AdNetwork.h"
#include "game/device/RewardedVideoService.h"

namespace game {

class MyAdvertising : public RewardedVideo, public AdNetworkListener {
public:
    explicit MyAdvertising(std::unique_ptr<AdNetwork> network);
    ~MyAdvertising() override;

    // The wrapper in use (RewardedVideo::Get), or null when the one set is not a MyAdvertising.
    static MyAdvertising* I();

    bool is_init = false;
    float adv_next_show_time = 0;  // game time before which no interstitial shows
    float adv_interval = 90;
    static inline bool is_mute_volume_by_adv = false;
    bool is_already_hide = false;
    bool is_banner_adv_loading = false;
    RewardType reward_type = RewardType::None;
    std::string interstitialAdUnitId = "house-interstitial";
    std::string rewardedAdUnitId = "house-rewarded";
    std::string bannerAdUnitId = "house-banner";
    std::string privacy_policy_url;  // empty: the configured "gdpr_terms" link
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void Init();
    void ChangeAdvInterval(int seconds);
    void SetFirstAdvTime();
    void UpdateTimer();
    bool ShowAdv(const std::string& placement);
    bool IsInterstitialAvailable() const;
    bool IsRewardAvailable(RewardType type) const override;
    bool ShowRewardedVideo(RewardType type) override;
    bool IsBannerAdsAvailable() const;
    void ShowBanner();
    void HideBanner();
    void OnRewardedVideoFinish();
    void OnRewardedVideoLoaded(RewardType type);
    void OnPrivacySettingsClicked();
    static void DisableAudio();
    static void EnableAudio();
    std::string NextShowAdvForCheats() const;  // "NOW" or the whole seconds left
    void IsBannerAdsAvailableForCheats() const;

    // The reloads that wait for their delay; run once per frame.
    void Tick();

    AdNetwork& network() { return *network_; }

    // Every advert that reached the screen, for the run's report.
    struct Shown {
        double t = 0;  // unscaled time
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
    };
    const std::vector<Shown>& shown() const { return shown_; }

    // AdNetworkListener
    void OnNetworkInitialised() override;
    void OnAdLoaded(AdFormat format) override;
    void OnAdLoadFailed(AdFormat format) override;
    void OnAdDisplayFailed(AdFormat format) override;
    void OnAdDisplayed(AdFormat format) override;
    void OnAdHidden(AdFormat format) override;
    void OnAdClicked(AdFormat format) override;
    void OnAdReceivedReward() override;

private:
    void Load(AdFormat format);
    void RetryLater(AdFormat format, int attempt);

    std::unique_ptr<AdNetwork> network_;
    struct Reload {
        AdFormat format;
        float at;
    };
    std::vector<Reload> reloads_;
    std::vector<Shown> shown_;
    std::string showing_placement_;
    bool formats_set_up_ = false;
    bool banner_on_screen_ = false;
};

// Runs MyAdvertising's reload timers each frame; the menu carries it.
class AdvertisingTimers : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
