#pragma once
// AdNetwork: what the game uses of an advert mediation service, and the events it sends back.
// MyAdvertising speaks only this; a desktop's stand-in (HouseAdNetwork) serves our own house
// adverts through it, so every timer and rule of the wrapper runs for real.
#include <functional>
#include <string>

namespace game {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* AdFormatName(AdFormat format);

class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnNetworkInitialised() = 0;
    virtual void OnAdLoaded(AdFormat format) = 0;
    virtual void OnAdLoadFailed(AdFormat format) = 0;
    virtual void OnAdDisplayFailed(AdFormat format) = 0;
    virtual void OnAdDisplayed(AdFormat format) = 0;
    virtual void OnAdHidden(AdFormat format) = 0;
    virtual void OnAdClicked(AdFormat format) = 0;
    virtual void OnAdReceivedReward() = 0;  // rewarded only
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    AdNetworkListener* listener = nullptr;

    // Starts the service; OnNetworkInitialised follows when it is up.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void SetConsent(bool has_user_consent, bool do_not_sell) = 0;
    virtual void SetMuted(bool muted) = 0;
    // Loading ends in OnAdLoaded or OnAdLoadFailed.
    virtual void Load(AdFormat format) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Interstitial or rewarded: OnAdDisplayed (or OnAdDisplayFailed), later OnAdHidden.
    virtual void Show(AdFormat format, const std::string& placement) = 0;
    virtual void CreateBanner() = 0;  // bottom centre, transparent background; loads it
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The consent flow: whether the user is in the GDPR region, and its dialog for an existing
    // user (the callback gets an error message, empty when it went well).
    virtual bool IsGdprRegion() const = 0;
    virtual void ShowConsentDialog(std::function<void(const std::string& error)> done) = 0;
};

}  // namespace game
