#pragma once
// HouseAdNetwork: the desktop's stand-in for an advert network. It serves our own house adverts
// through the same interface a real network would: a full-screen interstitial promoting a level
// family or a car, closable after its countdown; a banner strip at the bottom; a rewarded
// countdown window. Built without adverts, every load fails as a device without any would, so
// nothing is ever offered. Tests can make the next loads or shows of a format fail.
#include <array>
#include <memory>
#include <string>

#include "game/device/AdNetwork.h"
#include "game/device/MyAdvertising.h"

namespace game {

class HouseAdNetwork : public AdNetwork {
public:
    explicit HouseAdNetwork(bool has_adverts_) : has_adverts(has_adverts_) {}

    bool has_adverts;
    std::array<int, 3> fail_next_loads{};  // by AdFormat: that many loads fail
    std::array<int, 3> fail_next_shows{};  // by AdFormat: that many shows fail
    std::array<int, 3> loads{};            // loads asked for, by AdFormat
    bool muted = false;
    bool gdpr_region = false;

    // The house network of the wrapper in use, or null.
    static HouseAdNetwork* Active();

    void Initialise() override;
    bool IsInitialised() const override { return initialised_; }
    void SetConsent(bool, bool) override {}
    void SetMuted(bool m) override { muted = m; }
    void Load(AdFormat format) override;
    bool IsReady(AdFormat format) const override { return ready_[static_cast<int>(format)]; }
    void Show(AdFormat format, const std::string& placement) override;
    void CreateBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsGdprRegion() const override { return gdpr_region; }
    void ShowConsentDialog(std::function<void(const std::string& error)> done) override;
    bool banner_visible() const { return banner_visible_; }

    // What the house windows report back.
    void InterstitialClosed();
    void RewardedEnded(bool watched);
    void BannerClicked();

private:
    bool initialised_ = false;
    std::array<bool, 3> ready_{};
    bool banner_created_ = false;
    bool banner_visible_ = false;
};

// The wrapper over a house network that is already up: with `ready` a rewarded video (and an
// interstitial) is loaded from the start. What tests and a plain run without adverts use.
class LocalRewardedVideo : public MyAdvertising {
public:
    explicit LocalRewardedVideo(bool ready);
};

}  // namespace game
