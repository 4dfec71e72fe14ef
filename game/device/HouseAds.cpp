#include "game/device/HouseAds.h"

#include "game/core/Main.h"
#include "game/ui/HouseAdvertWindows.h"
#include "game/ui/Menu.h"
#include "game/ui/RewardedVideoWindow.h"

namespace game {
namespace {

int Index(AdFormat format) {
    return static_cast<int>(format);
}

}  // namespace

HouseAdNetwork* HouseAdNetwork::Active() {
    MyAdvertising* ads = MyAdvertising::I();
    return ads ? dynamic_cast<HouseAdNetwork*>(&ads->network()) : nullptr;
}

void HouseAdNetwork::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    if (listener) listener->OnNetworkInitialised();
}

void HouseAdNetwork::Load(AdFormat format) {
    const int i = Index(format);
    loads[i]++;
    bool ok = initialised_ && has_adverts;
    if (ok && fail_next_loads[i] > 0) {
        fail_next_loads[i]--;
        ok = false;
    }
    ready_[i] = ok;
    if (!listener) return;
    if (ok)
        listener->OnAdLoaded(format);
    else
        listener->OnAdLoadFailed(format);
}

void HouseAdNetwork::Show(AdFormat format, const std::string& placement) {
    const int i = Index(format);
    bool ok = ready_[i];
    ready_[i] = false;  // an advert is shown once
    if (ok && fail_next_shows[i] > 0) {
        fail_next_shows[i]--;
        ok = false;
    }
    if (ok && format == AdFormat::Interstitial) {
        ok = HouseInterstitialWindow::I && HouseInterstitialWindow::I->Open(placement);
    } else if (ok && format == AdFormat::Rewarded) {
        RewardedVideoWindow* window = Menu::I ? Menu::I->rewarded_video.get() : nullptr;
        ok = window && window->Play(placement);
    }
    if (!ok) Main::DebugLog(std::string("House advert could not show: ") + AdFormatName(format));
    if (!listener) return;
    if (ok)
        listener->OnAdDisplayed(format);
    else
        listener->OnAdDisplayFailed(format);
}

void HouseAdNetwork::CreateBanner() {
    banner_created_ = true;
    Load(AdFormat::Banner);
}

void HouseAdNetwork::ShowBanner() {
    if (!banner_created_ || !ready_[Index(AdFormat::Banner)]) return;
    banner_visible_ = true;
    if (HouseBannerStrip::I) HouseBannerStrip::I->SetVisible(true);
}

void HouseAdNetwork::HideBanner() {
    banner_visible_ = false;
    if (HouseBannerStrip::I) HouseBannerStrip::I->SetVisible(false);
}

void HouseAdNetwork::ShowConsentDialog(std::function<void(const std::string& error)> done) {
    // Our own adverts collect nothing, so there is no consent form to show.
    if (done) done("the house adverts have no consent form");
}

void HouseAdNetwork::InterstitialClosed() {
    if (listener) listener->OnAdHidden(AdFormat::Interstitial);
}

void HouseAdNetwork::RewardedEnded(bool watched) {
    if (!listener) return;
    if (watched) listener->OnAdReceivedReward();
    listener->OnAdHidden(AdFormat::Rewarded);
}

void HouseAdNetwork::BannerClicked() {
    if (listener) listener->OnAdClicked(AdFormat::Banner);
}

LocalRewardedVideo::LocalRewardedVideo(bool ready) : MyAdvertising(std::make_unique<HouseAdNetwork>(ready)) {
    network().Initialise();
}

}  // namespace game
