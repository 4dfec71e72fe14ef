#include "game/device/MyAdvertising.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/GameLinks.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

float Now() {
    return engine::Time::time();
}

std::string Whole(float seconds) {
    return std::to_string(static_cast<long long>(std::floor(seconds)));
}

// The window a banner click is credited to: the first of these that is open.
std::string BannerClickWindow() {
    Menu* m = Menu::I.get();
    if (!m) return "NA";
    const std::pair<const engine::Ref<WindowGUI>*, const char*> windows[] = {
        {&m->w_complete, "Results"},
        {&m->w_pause, "Pause"},
        {&m->w_exit, "Exit"},
        {&m->w_fuel_low, "LowFuel"},
        {&m->w_garage_no_money, "NoMoney"},
        {&m->w_item_buy, "ItemBuy"}};
    for (const auto& [window, name] : windows)
        if (*window && (*window)->gameObject()->activeInHierarchy()) return name;
    return "NA";
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            break;
    }
    return "banner";
}

MyAdvertising::MyAdvertising(std::unique_ptr<AdNetwork> network) : network_(std::move(network)) {
    network_->listener = this;
}

MyAdvertising::~MyAdvertising() {
    network_->listener = nullptr;
}

MyAdvertising* MyAdvertising::I() {
    return dynamic_cast<MyAdvertising*>(&RewardedVideo::Get());
}

void MyAdvertising::Init() {
    if (is_init) return;
    is_init = true;
    SetFirstAdvTime();
    if (Menu::I && !Menu::I->gameObject()->GetComponent<AdvertisingTimers>())
        Menu::I->gameObject()->AddComponent<AdvertisingTimers>();
    // A desktop has no consent dialog of its own: the house adverts are not personalised.
    network_->SetConsent(true, false);
    network_->Initialise();
}

void MyAdvertising::SetFirstAdvTime() {
    // A long interval would keep the first advert away too long: the first comes at half of it.
    adv_next_show_time = Now() + (adv_interval >= 120 ? adv_interval / 2 : adv_interval);
}

void MyAdvertising::ChangeAdvInterval(int seconds) {
    if (Now() > 30) return;
    adv_interval = static_cast<float>(seconds);
    adv_next_show_time = Now() + (seconds < 120 ? adv_interval : adv_interval / 2);
}

void MyAdvertising::UpdateTimer() {
    adv_next_show_time = Now() + adv_interval;
}

bool MyAdvertising::ShowAdv(const std::string& placement) {
    if (!Menu::is_adv_show_interstitial || !is_init || !Menu::I) return false;
    if (!(Now() > adv_next_show_time) || !Car::CurrentAvailable(0)) return false;
    bool shown = false;
    if (network_->IsReady(AdFormat::Interstitial)) {
        adv_next_show_time = Now() + adv_interval;
        showing_placement_ = placement;
        network_->Show(AdFormat::Interstitial, placement);
        shown = true;
    } else {
        Main::DebugLog("NO Two adv. Try to show after 20 seconds.");
        adv_next_show_time = Now() + 20;
    }
    Main::DebugLog("SHOW ADV!!!! Next show: " + Whole(adv_next_show_time) + " (" +
                   Whole(adv_next_show_time - Now()) + ")");
    return shown;
}

bool MyAdvertising::IsInterstitialAvailable() const {
    return network_->IsInitialised() && network_->IsReady(AdFormat::Interstitial);
}

bool MyAdvertising::IsRewardAvailable(RewardType) const {
    return network_->IsInitialised() && network_->IsReady(AdFormat::Rewarded);
}

bool MyAdvertising::ShowRewardedVideo(RewardType type) {
    if (!IsRewardAvailable(type)) return false;
    reward_type = type;
    Main::AnalyticsRewarded(RewardTypeName(type));
    network_->Show(AdFormat::Rewarded, RewardTypeName(type));
    return true;
}

bool MyAdvertising::IsBannerAdsAvailable() const {
    return Menu::is_adv_show_interstitial && network_->IsInitialised() && is_banner_adv_loading;
}

void MyAdvertising::ShowBanner() {
    if (!IsBannerAdsAvailable()) return;
    is_already_hide = false;
    network_->ShowBanner();
    if (!banner_on_screen_) shown_.push_back({engine::Time::unscaledTime(), AdFormat::Banner, "Banner"});
    banner_on_screen_ = true;
}

void MyAdvertising::HideBanner() {
    if (is_already_hide || !network_->IsInitialised()) return;
    network_->HideBanner();
    is_already_hide = true;
    banner_on_screen_ = false;
}

void MyAdvertising::OnRewardedVideoFinish() {
    const RewardType type = reward_type;
    reward_type = RewardType::None;
    if (Menu::I) Menu::I->OnRewardedVideoFinish(type);
    // A player who just watched a video for us is not shown an interstitial right after it.
    if (adv_next_show_time - Now() < 60) adv_next_show_time = Now() + adv_interval;
}

void MyAdvertising::OnRewardedVideoLoaded(RewardType type) {
    Menu* m = Menu::I.get();
    if (!m) return;
    if (type == RewardType::Upgrade) {
        if (m->w_garage && m->w_garage->IsCurrent() && !WindowGUI::current_child) m->RefreshShopItems();
    } else if (type == RewardType::DonateCoins) {
        m->DonateCoinsRewardCheckButton(m->w_donate && m->w_donate->IsCurrent());
    }
}

void MyAdvertising::OnPrivacySettingsClicked() {
    const std::string url =
        privacy_policy_url.empty() ? GameLinks::Address("gdpr_terms") : privacy_policy_url;
    if (!network_->IsInitialised() || !network_->IsGdprRegion()) {
        engine::Application::OpenURL(url);
        return;
    }
    network_->ShowConsentDialog([url](const std::string& error) {
        if (error.empty()) return;
        Main::DebugLog("Error CMP: " + error);
        engine::Application::OpenURL(url);
    });
}

void MyAdvertising::DisableAudio() {
    if (engine::Audio::volume() <= 0) return;
    Menu::last_volume = engine::Audio::volume();
    engine::Audio::set_volume(0);
    is_mute_volume_by_adv = true;
}

void MyAdvertising::EnableAudio() {
    if (!is_mute_volume_by_adv) return;
    engine::Audio::set_volume(Menu::last_volume);
    is_mute_volume_by_adv = false;
}

std::string MyAdvertising::NextShowAdvForCheats() const {
    const float left = adv_next_show_time - Now();
    return left <= 0 ? "NOW" : Whole(left);
}

void MyAdvertising::IsBannerAdsAvailableForCheats() const {
    Main::DebugLog(
        std::string("IsBannerAdsAvailable: ") + (Menu::is_adv_show_interstitial ? "True" : "False") + ", " +
        (network_->IsInitialised() ? "True" : "False") + ", " + (is_banner_adv_loading ? "True" : "False"));
}

void MyAdvertising::Tick() {
    for (size_t i = 0; i < reloads_.size();) {
        if (Now() < reloads_[i].at) {
            ++i;
            continue;
        }
        const AdFormat format = reloads_[i].format;
        reloads_.erase(reloads_.begin() + static_cast<long>(i));
        Load(format);
        i = 0;  // a load may have queued another retry
    }
}

void MyAdvertising::Load(AdFormat format) {
    // An advert must not be louder than the game the player silenced.
    network_->SetMuted(!Main::isSound && !Main::isMusic);
    network_->Load(format);
}

void MyAdvertising::RetryLater(AdFormat format, int attempt) {
    const float delay = std::pow(2.0f, static_cast<float>(std::min(attempt, 24)));
    reloads_.push_back({format, Now() + delay});
}

void MyAdvertising::OnNetworkInitialised() {
    if (formats_set_up_) return;
    formats_set_up_ = true;
    if (Menu::is_adv_show_interstitial) {
        Load(AdFormat::Interstitial);
        network_->CreateBanner();
    }
    Load(AdFormat::Rewarded);
}

void MyAdvertising::OnAdLoaded(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            interstitialRetryAttempt = 0;
            break;
        case AdFormat::Rewarded:
            rewardedRetryAttempt = 0;
            if (Menu::is_garage && Menu::I) {
                OnRewardedVideoLoaded(RewardType::DonateCoins);
                OnRewardedVideoLoaded(RewardType::Upgrade);
            }
            break;
        case AdFormat::Banner:
            is_banner_adv_loading = true;
            break;
    }
}

void MyAdvertising::OnAdLoadFailed(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            RetryLater(format, ++interstitialRetryAttempt);
            break;
        case AdFormat::Rewarded:
            RetryLater(format, ++rewardedRetryAttempt);
            break;
        case AdFormat::Banner:
            is_banner_adv_loading = false;
            break;
    }
}

void MyAdvertising::OnAdDisplayFailed(AdFormat format) {
    if (format == AdFormat::Banner) return;
    Load(format);
    EnableAudio();
}

void MyAdvertising::OnAdDisplayed(AdFormat format) {
    if (format == AdFormat::Banner) return;
    DisableAudio();
    shown_.push_back({engine::Time::unscaledTime(), format,
                      format == AdFormat::Rewarded ? RewardTypeName(reward_type) : showing_placement_});
}

void MyAdvertising::OnAdHidden(AdFormat format) {
    if (format == AdFormat::Banner) return;
    Load(format);
    EnableAudio();
}

void MyAdvertising::OnAdClicked(AdFormat format) {
    if (format == AdFormat::Banner) Main::AnalyticsBannerClick(BannerClickWindow());
}

void MyAdvertising::OnAdReceivedReward() {
    EnableAudio();
    OnRewardedVideoFinish();
}

void AdvertisingTimers::Update() {
    if (MyAdvertising* ads = MyAdvertising::I()) ads->Tick();
}

}  // namespace game
