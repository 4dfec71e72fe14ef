// The house adverts on screen (the interstitial window and the banner strip), which windows carry
// the banner, and the buttons of the adverts and of the cross-promotion.
#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/core/GameLinks.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/Translate.h"
#include "game/device/CrossPromoManager.h"
#include "game/device/HouseAds.h"
#include "game/device/MyAdvertising.h"
#include "game/ui/HouseAdvertWindows.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"

namespace game {
namespace {

std::string Tr(const std::string& key) {
    return Translate::I ? Translate::I->DoTranslate(key) : key;
}

// What the house interstitial promotes, in turn: a level family, then a car.
struct Promotion {
    const char* title_key;  // translated; empty: the car's own name
    const char* text_key;
    const char* picture;  // the poster's texture
    int car = -1;
};
constexpr Promotion kPromotions[] = {
    {"EXTREME", "EXTREME_DESC", "ui_icon_wheel"},           {"", "AD_HOUSE_TEXT", "ui_icon_video", 1},
    {"HALLOWEEN", "HALLOWEEN_DESC", "task_pumpkin"},        {"", "AD_HOUSE_TEXT", "ui_icon_video", 2},
    {"TRANSPORT", "TRANSPORT_DESC", "ui_icon_fuel"},        {"", "AD_HOUSE_TEXT", "ui_icon_video", 3},
    {"LVL_NAME_SURVIVE", "SURVIVE_DESC", "ui_icon_zombie"},
};

void SetLabel(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    if (label) label->set_text(text);
}

}  // namespace

// --- the interstitial ---

void HouseInterstitialWindow::Awake() {
    I = this;
    // Loaded awake so that the network finds it before its first advert; hidden until then.
    if (!open_) gameObject()->SetActive(false);
}

void HouseInterstitialWindow::OnDestroy() {
    if (I == this) I.reset();
    if (WindowGUI::overlay && WindowGUI::overlay->gameObject() == gameObject()) WindowGUI::overlay.reset();
}

bool HouseInterstitialWindow::Open(const std::string& placement) {
    if (open_) return false;
    const int count = static_cast<int>(std::size(kPromotions));
    const Promotion& p = kPromotions[next_promotion_ % count];
    next_promotion_++;
    std::string title;
    if (p.car >= 0 && Main::I && p.car < static_cast<int>(Main::I->cars.size()))
        title = Main::I->cars[static_cast<size_t>(p.car)].name;
    else if (*p.title_key)
        title = Tr(p.title_key);
    else
        title = "Rotten Road";
    promotion_ = title;
    SetLabel(title_label, title);
    if (poster)
        if (engine::Material* m = poster->material()) m->data.mainTexture = p.picture;
    if (text_label) Main::SetText(text_label.get(), Tr(p.text_key), 6.6f);
    open_ = true;
    opened_at_ = engine::Time::realtimeSinceStartup();
    time_scale_before_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    gameObject()->SetActive(true);
    if (auto* window = gameObject()->GetComponent<WindowGUI>()) WindowGUI::overlay = window;
    if (close_button) close_button->SetActive(false);
    ShowCountdown(close_after_seconds);
    Main::DebugLog("House interstitial (" + placement + "): " + title);
    return true;
}

bool HouseInterstitialWindow::Close() {
    if (!open_) return false;
    if (engine::Time::realtimeSinceStartup() - opened_at_ < close_after_seconds) return false;
    open_ = false;
    gameObject()->SetActive(false);
    if (WindowGUI::overlay && WindowGUI::overlay->gameObject() == gameObject()) WindowGUI::overlay.reset();
    // A restart's advert outlives the scene load, which sets the time running again behind it; the
    // game goes on as the pause window (if any) says.
    engine::Time::SetTimeScale(Menu::is_paused ? 0 : time_scale_before_);
    if (HouseAdNetwork* network = HouseAdNetwork::Active()) network->InterstitialClosed();
    return true;
}

void HouseInterstitialWindow::Update() {
    if (!open_) return;
    if (engine::Time::timeScale() != 0) {
        time_scale_before_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    const float remaining = close_after_seconds - (engine::Time::realtimeSinceStartup() - opened_at_);
    ShowCountdown(remaining);
    if (remaining <= 0 && close_button && !close_button->activeSelf()) close_button->SetActive(true);
}

void HouseInterstitialWindow::ShowCountdown(float remaining) {
    if (!countdown_label) return;
    if (remaining <= 0) {
        countdown_label->set_text("");
        return;
    }
    std::string text = Tr("AD_CLOSE_IN");
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    for (size_t at = text.find("[x]"); at != std::string::npos; at = text.find("[x]", at + seconds.size()))
        text.replace(at, 3, seconds);
    countdown_label->set_text(text);
}

// --- the banner ---

void HouseBannerStrip::Awake() {
    I = this;
    gameObject()->SetActive(false);
}

void HouseBannerStrip::OnDestroy() {
    if (I == this) I.reset();
}

void HouseBannerStrip::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

void BannerFollowsWindow(Menu& menu, const WindowGUI& shown) {
    MyAdvertising* ads = MyAdvertising::I();
    if (!ads) return;
    // The windows with time on their hands carry the banner; the pause and results windows show
    // it themselves when they open.
    for (const engine::Ref<WindowGUI>* carrier : {&menu.w_exit, &menu.w_fuel_low, &menu.w_garage_no_money,
                                                  &menu.w_item_buy, &menu.w_intro_1, &menu.w_hp_info}) {
        if (*carrier == &shown) {
            ads->ShowBanner();
            return;
        }
    }
    if (menu.w_pause == &shown || menu.w_complete == &shown) return;
    ads->HideBanner();
}

void WindowGUI::ChangeWindowForAds(float y, float scale) {
    engine::Transform* t = transform();
    if (!isWindowChangedByAds) {
        original_pos_y = final_pos_y;
        original_scale = t->localScale().x;
        isWindowChangedByAds = true;
    }
    final_pos_y = y;
    const engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(0, y, p.z));
    if (scale > 0 && scale != t->localScale().x) t->set_localScale(engine::Vector3(scale, scale, scale));
}

void MakeRoomForBanner(Menu& menu, WindowGUI& window) {
    const bool results = menu.w_complete == &window;
    const bool pause = menu.w_pause == &window;
    const MyAdvertising* ads = MyAdvertising::I();
    if (Menu::is_adv_show_interstitial && ads && ads->IsBannerAdsAvailable()) {
        if (!results && !pause) return;
        const float a = static_cast<float>(engine::Screen::width()) /
                        static_cast<float>(std::max(1, engine::Screen::height()));
        if (a <= 1.51f) return;
        if (a > 1.51f && a < 1.61f)
            window.ChangeWindowForAds(results ? 0.6f : 0.3f, 0);
        else if (a > 1.61f && a < 1.8f)
            window.ChangeWindowForAds(results ? 0.7f : 0.6f, results ? 0.95f : 0);
        else
            window.ChangeWindowForAds(results ? 0.77f : 0.55f, results ? 0.92f : 0);
        return;
    }
    if (!window.isWindowChangedByAds || menu.w_donate == &window) return;
    window.final_pos_y = window.original_pos_y;
    engine::Transform* t = window.transform();
    const engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(p.x, window.original_pos_y, p.z));
    const float s = window.original_scale;
    t->set_localScale(engine::Vector3(s, s, s));
    window.isWindowChangedByAds = false;
}

// --- buttons ---

void AddAdvertCommands(MenuCommandTable& t) {
    t["adv_interstitial_close"] = [](Menu&, engine::GameObject*) {
        if (HouseInterstitialWindow::I) HouseInterstitialWindow::I->Close();
    };
    t["adv_banner"] = [](Menu&, engine::GameObject*) {
        if (HouseAdNetwork* network = HouseAdNetwork::Active()) network->BannerClicked();
    };
    t["privacy_settings"] = [](Menu&, engine::GameObject*) {
        if (MyAdvertising* ads = MyAdvertising::I()) ads->OnPrivacySettingsClicked();
    };
    t["cheat_banner_show"] = [](Menu&, engine::GameObject*) {
        if (MyAdvertising* ads = MyAdvertising::I()) ads->ShowBanner();
    };
    t["cheat_banner_hide"] = [](Menu&, engine::GameObject*) {
        if (MyAdvertising* ads = MyAdvertising::I()) ads->HideBanner();
    };
    t["cheat_ads_interstitial"] = [](Menu&, engine::GameObject*) {
        // The developer path: shown when one is loaded, whatever the interval says.
        MyAdvertising* ads = MyAdvertising::I();
        if (ads && ads->IsInterstitialAvailable()) ads->network().Show(AdFormat::Interstitial, "Cheat");
    };
    t["cheat_ads_rewarded"] = [](Menu&, engine::GameObject*) {
        if (MyAdvertising* ads = MyAdvertising::I()) ads->ShowRewardedVideo(RewardType::DonateCoins);
    };
    t["cheat_ads_max_debug"] = [](Menu&, engine::GameObject*) {
        if (MyAdvertising* ads = MyAdvertising::I()) ads->IsBannerAdsAvailableForCheats();
    };
    t["main_cross_promo"] = [](Menu& m, engine::GameObject*) {
        if (kBuildPlatform != SN_PLATFORM::GOOGLE_PLAY && kBuildPlatform != SN_PLATFORM::APP_STORE) return;
        if (m.vr_cross_promo_text && Translate::I)
            Main::SetText(m.vr_cross_promo_text.get(),
                          CrossPromoManager::WithPromotedName(Translate::I->DoTranslate("GO_TO_VR_CUBELAND")),
                          6.35f);
        Main::DebugLog("CrossPromo: Preview");
        Main::AnalyticsCrossPromo("Preview");
        ShowWindow(m.w_adv_vr_cubeland);
    };
    t["vr_cubeland_play"] = [](Menu& m, engine::GameObject*) {
        Main::DebugLog("CrossPromo: Play");
        Main::AnalyticsCrossPromo("Play");
        GameLinks::Open(CrossPromoManager::isSkarrow ? "vr_skarrow_play" : "vr_cubeland_play");
        m.GoToBackWindow();
    };
}

}  // namespace game
