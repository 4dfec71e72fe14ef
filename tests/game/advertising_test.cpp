// The advert wrapper over the house network: when an interstitial may show (the interval, the
// server's interval in the first 30 s, +20 s when none is loaded, a watched video keeping the next
// one away), the adverts switch, muting and restoring the sound, the growing reload delays after
// failed loads, rewarded videos paying only when watched, the banner, its clicks and the privacy
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "game/core/GameLinks.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/CrossPromoManager.h"
#include "game/device/RewardedVideo.h"
#include "game/online/ServerConfig.h"
#include "game/ui/HouseAdvertWindows.h"
#include "game/ui/Menu.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"

namespace game {
namespace {

class AdvertisingTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        menu_ = MakeMenu();
        Main::SET_SecurePlayersPrefs(keys::Car(0), 1);  // the first car is the player's
        Menu::is_adv_show_interstitial = true;
        auto network = std::make_unique<HouseAdNetwork>(true);
        house_ = network.get();
        RewardedVideo::Set(std::make_unique<MyAdvertising>(std::move(network)));
        ads_ = MyAdvertising::I();
        ASSERT_NE(ads_, nullptr);
    }
    void TearDown() override {
        RewardedVideo::Reset();
        test::GameTest::TearDown();
    }

    // The house windows the network shows its adverts in.
    void AddWindows() {
        auto* inter = engine::GameObject::Create("w_adv_interstitial");
        inter->AddComponent<WindowGUI>();
        inter->AddComponent<HouseInterstitialWindow>();
        auto* video = engine::GameObject::Create("w_rewarded_video");
        video->AddComponent<WindowGUI>();
        menu_->rewarded_video = video->AddComponent<RewardedVideoWindow>();
        auto* banner = engine::GameObject::Create("adv_banner_strip");
        banner->AddComponent<HouseBannerStrip>();
    }

    static void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine::World::Get().Frame();
    }
    static float Now() { return engine::Time::time(); }

    static std::vector<std::string> Design() {
        std::vector<std::string> out;
        for (const auto& e : engine::Analytics::Sent())
            if (e.sink == "design") out.push_back(e.name);
        return out;
    }

    Menu* menu_ = nullptr;
    HouseAdNetwork* house_ = nullptr;
    MyAdvertising* ads_ = nullptr;
};

// The first interstitial after Init: the interval, or half of a long one; a server interval
// counts only within the first 30 s of the game.
TEST_F(AdvertisingTest, TheFirstInterstitialWaitsForTheInterval) {
    struct Case {
        const char* what;
        float interval;          // before Init
        int server;              // 0: none
        float server_at;         // game seconds when the server's interval comes
        float first_refused_at;  // game seconds: still too early
        float first_shown_at;    // game seconds: shown
        float then_every;        // seconds to the next
    };
    const Case cases[] = {
        {"the default 90 s", 90, 0, 0, 89.5f, 90.5f, 90},
        {"a long interval halves the first wait", 150, 0, 0, 74.5f, 75.5f, 150},
        {"the server's 150 s within 30 s", 90, 150, 10, 84.5f, 85.5f, 150},  // from 10 s: 10 + 75
        {"the server's 60 s within 30 s", 90, 60, 5, 64.5f, 65.5f, 60},
        {"the server's interval after 30 s is ignored", 90, 150, 31, 89.5f, 90.5f, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        menu_ = MakeMenu();
        auto network = std::make_unique<HouseAdNetwork>(true);
        RewardedVideo::Set(std::make_unique<MyAdvertising>(std::move(network)));
        ads_ = MyAdvertising::I();
        AddWindows();
        const float t0 = Now();
        ads_->adv_interval = c.interval;
        ads_->Init();
        if (c.server) {
            Seconds(c.server_at - (Now() - t0));
            ads_->ChangeAdvInterval(c.server);
        }
        Seconds(c.first_refused_at - (Now() - t0));
        EXPECT_FALSE(ads_->ShowAdv("Garage"));
        Seconds(c.first_shown_at - (Now() - t0));
        ASSERT_TRUE(ads_->ShowAdv("Garage"));
        ASSERT_TRUE(HouseInterstitialWindow::I->is_open());
        Seconds(6);  // the interstitial stands the game still while it shows
        ASSERT_TRUE(HouseInterstitialWindow::I->Close());
        const float shown_game_time = Now();
        Seconds(c.then_every - 1);
        EXPECT_FALSE(ads_->ShowAdv("RestartPause"));
        Seconds(1.5f);
        EXPECT_TRUE(ads_->ShowAdv("RestartPause"))
            << "every " << c.then_every << " s after " << shown_game_time;
        HouseInterstitialWindow::I->Close();
    }
}

TEST_F(AdvertisingTest, TwoRestartsTenSecondsApartShowAtMostOne) {
    AddWindows();
    ads_->Init();
    Seconds(95);
    EXPECT_TRUE(ads_->ShowAdv("RestartResults"));
    Seconds(6);
    ASSERT_TRUE(HouseInterstitialWindow::I->Close());
    Seconds(10);
    EXPECT_FALSE(ads_->ShowAdv("RestartResults"));
    EXPECT_EQ(ads_->shown().size(), 1u);
    EXPECT_EQ(ads_->shown()[0].placement, "RestartResults");
}

TEST_F(AdvertisingTest, NothingIsShownBeforeInitWithoutTheFirstCarOrWithTheSwitchOff) {
    AddWindows();
    Seconds(100);
    EXPECT_FALSE(ads_->ShowAdv("Garage")) << "before Init";
    ads_->Init();
    Seconds(100);
    Main::SET_SecurePlayersPrefs(keys::Car(0), 0);
    EXPECT_FALSE(ads_->ShowAdv("Garage")) << "the first car is not the player's yet";
    Main::SET_SecurePlayersPrefs(keys::Car(0), 1);
    Menu::is_adv_show_interstitial = false;
    EXPECT_FALSE(ads_->ShowAdv("Garage"));
    ads_->ShowBanner();
    EXPECT_FALSE(house_->banner_visible());
    EXPECT_TRUE(ads_->ShowRewardedVideo(RewardType::Fuel)) << "rewarded videos do not ask the switch";
    EXPECT_TRUE(ads_->shown().size() == 1u && ads_->shown()[0].format == AdFormat::Rewarded);
}

TEST_F(AdvertisingTest, AnInterstitialThatIsNotLoadedPostponesTheNextTryBy20Seconds) {
    AddWindows();
    Main::isLogs = true;
    house_->fail_next_loads[static_cast<int>(AdFormat::Interstitial)] = 100;
    ads_->Init();
    Seconds(91);
    const float now = Now();
    EXPECT_FALSE(ads_->ShowAdv("Garage"));
    EXPECT_FLOAT_EQ(ads_->adv_next_show_time, now + 20);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "NO Two adv. Try to show after 20 seconds."));
    Seconds(19);
    EXPECT_FALSE(ads_->ShowAdv("Garage"));
    EXPECT_FLOAT_EQ(ads_->adv_next_show_time, now + 20) << "too early to try again: unchanged";
}

TEST_F(AdvertisingTest, FailedLoadsAreRetriedAfter2Then4Then8Seconds) {
    const int inter = static_cast<int>(AdFormat::Interstitial);
    house_->fail_next_loads[inter] = 3;
    ads_->Init();
    EXPECT_EQ(house_->loads[inter], 1);
    EXPECT_EQ(ads_->interstitialRetryAttempt, 1);
    const struct {
        float after;  // seconds since Init
        int loads;
    } steps[] = {{1.9f, 1}, {2.1f, 2}, {5.9f, 2}, {6.1f, 3}, {13.9f, 3}, {14.1f, 4}, {60, 4}};
    const float t0 = Now();
    for (const auto& s : steps) {
        Seconds(s.after - (Now() - t0));
        EXPECT_EQ(house_->loads[inter], s.loads) << s.after << " s after Init";
    }
    EXPECT_EQ(ads_->interstitialRetryAttempt, 0) << "a load that works resets the count";
    EXPECT_TRUE(ads_->IsInterstitialAvailable());
    EXPECT_EQ(house_->loads[static_cast<int>(AdFormat::Rewarded)], 1) << "each format keeps its own count";
}

TEST_F(AdvertisingTest, AWatchedVideoMovesADueInterstitialAway) {
    AddWindows();
    ads_->Init();
    struct Case {
        float watched_before_due;
        bool moved;
    };
    for (const Case c : {Case{30, true}, Case{90, false}}) {
        SCOPED_TRACE(c.watched_before_due);
        ads_->adv_next_show_time = Now() + c.watched_before_due;  // the game stands still meanwhile
        const float due = ads_->adv_next_show_time;
        const float watched_at = Now();  // the game stands still while the video plays
        ASSERT_TRUE(ads_->ShowRewardedVideo(RewardType::Coins));
        Seconds(menu_->rewarded_video->video_seconds + 0.5f);  // real time: game time stands still
        EXPECT_FALSE(menu_->rewarded_video->playing());
        if (c.moved)
            EXPECT_NEAR(ads_->adv_next_show_time, watched_at + ads_->adv_interval, 0.05f);
        else
            EXPECT_FLOAT_EQ(ads_->adv_next_show_time, due);
    }
    const auto design = Design();
    EXPECT_EQ(std::count(design.begin(), design.end(), "RewardedClick_Coins"), 2);
}

TEST_F(AdvertisingTest, AVideoClosedEarlyOrNotShownPaysNothing) {
    AddWindows();
    ads_->Init();
    Main::SET_SecurePlayersPrefs(keys::kCoins, 100);
    house_->fail_next_shows[static_cast<int>(AdFormat::Rewarded)] = 1;
    ASSERT_TRUE(ads_->ShowRewardedVideo(RewardType::DonateCoins));
    EXPECT_FALSE(menu_->rewarded_video->playing()) << "the network could not show it";
    EXPECT_TRUE(ads_->IsRewardAvailable(RewardType::DonateCoins)) << "a failed show loads again";
    ASSERT_TRUE(ads_->ShowRewardedVideo(RewardType::DonateCoins));
    Seconds(2);
    menu_->rewarded_video->Close();
    Seconds(6);
    EXPECT_EQ(Menu::GetCoins(), 100);

    RewardedVideo::Set(std::make_unique<MyAdvertising>(std::make_unique<HouseAdNetwork>(false)));
    MyAdvertising::I()->Init();
    EXPECT_FALSE(MyAdvertising::I()->IsRewardAvailable(RewardType::Coins)) << "a device without adverts";
    EXPECT_FALSE(MyAdvertising::I()->ShowRewardedVideo(RewardType::Coins));
    const auto design = Design();
    EXPECT_EQ(std::count(design.begin(), design.end(), "RewardedClick_Coins"), 0)
        << "nothing asked, nothing sent";
}

TEST_F(AdvertisingTest, TheSoundIsMutedWhileAnAdvertShowsAndComesBackAsItWas) {
    AddWindows();
    ads_->Init();
    for (float volume : {0.8f, 0.0f}) {
        SCOPED_TRACE(volume);
        engine::Audio::set_volume(volume);
        ASSERT_TRUE(ads_->ShowRewardedVideo(RewardType::Fuel));
        EXPECT_EQ(engine::Audio::volume(), 0);
        Seconds(7);
        EXPECT_FLOAT_EQ(engine::Audio::volume(), volume);
        EXPECT_FALSE(MyAdvertising::is_mute_volume_by_adv);
    }
    engine::Audio::set_volume(0.6f);
    ads_->adv_next_show_time = 0;
    ASSERT_TRUE(ads_->ShowAdv("Garage"));
    EXPECT_EQ(engine::Audio::volume(), 0);
    EXPECT_FALSE(HouseInterstitialWindow::I->Close()) << "not before its countdown";
    Seconds(5.5f);
    EXPECT_TRUE(HouseInterstitialWindow::I->Close());
    EXPECT_FLOAT_EQ(engine::Audio::volume(), 0.6f);

    // A show that fails still gives the sound back.
    house_->fail_next_shows[static_cast<int>(AdFormat::Interstitial)] = 1;
    ads_->adv_next_show_time = 0;
    MyAdvertising::DisableAudio();  // as if it had been muted for it
    EXPECT_TRUE(ads_->ShowAdv("Garage")) << "it was ready; the network failed to show it";
    EXPECT_FLOAT_EQ(engine::Audio::volume(), 0.6f);
}

TEST_F(AdvertisingTest, TheNetworkIsMutedWhenTheGameIsSilent) {
    Main::isSound = false;
    Main::isMusic = false;
    ads_->Init();
    EXPECT_TRUE(house_->muted);
    Main::isMusic = true;
    ads_->OnAdHidden(AdFormat::Rewarded);  // a video ends: the next one loads
    EXPECT_FALSE(house_->muted);
}

TEST_F(AdvertisingTest, TheBannerShowsWhenLoadedAndCountsItsClicksByWindow) {
    AddWindows();
    ads_->ShowBanner();
    EXPECT_FALSE(house_->banner_visible()) << "not before the service is up";
    ads_->Init();
    ASSERT_TRUE(ads_->IsBannerAdsAvailable());
    ads_->ShowBanner();
    EXPECT_TRUE(house_->banner_visible());
    EXPECT_TRUE(HouseBannerStrip::I->gameObject()->activeSelf());
    ads_->HideBanner();
    EXPECT_FALSE(HouseBannerStrip::I->gameObject()->activeSelf());
    EXPECT_TRUE(ads_->is_already_hide);

    auto window = [](const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return engine::Ref<WindowGUI>(go->AddComponent<WindowGUI>());
    };
    menu_->w_pause = window("w_pause");
    menu_->w_fuel_low = window("w_fuel_low");
    menu_->w_complete = window("w_complete");
    struct Case {
        std::vector<engine::Ref<WindowGUI>> open;
        const char* event;
    };
    const Case cases[] = {
        {{}, "AdmobClick_NA"},
        {{menu_->w_fuel_low}, "AdmobClick_LowFuel"},
        {{menu_->w_pause, menu_->w_fuel_low}, "AdmobClick_Pause"},
        {{menu_->w_complete, menu_->w_pause}, "AdmobClick_Results"},
    };
    for (const auto& c : cases) {
        for (auto* w : {&menu_->w_pause, &menu_->w_fuel_low, &menu_->w_complete})
            (*w)->gameObject()->SetActive(false);
        for (const auto& w : c.open) w->gameObject()->SetActive(true);
        engine::Analytics::Reset();
        house_->BannerClicked();
        EXPECT_EQ(Design(), (std::vector<std::string>{c.event}));
    }

    house_->fail_next_loads[static_cast<int>(AdFormat::Banner)] = 1;
    house_->CreateBanner();
    EXPECT_FALSE(ads_->IsBannerAdsAvailable()) << "a failed banner load";
}

TEST_F(AdvertisingTest, ThePrivacyButtonOpensThePolicyOrTheConsentDialog) {
    const std::string policy = GameLinks::Address("gdpr_terms");
    ads_->OnPrivacySettingsClicked();  // service not up: the policy page
    ads_->Init();
    ads_->OnPrivacySettingsClicked();  // outside the region: the policy page
    house_->gdpr_region = true;
    ads_->OnPrivacySettingsClicked();  // in the region: the house has no consent form, an error
    EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>(3, policy)));
}

TEST_F(AdvertisingTest, TheDeveloperCountdownReadsNowOrTheSecondsLeft) {
    ads_->Init();
    EXPECT_EQ(ads_->NextShowAdvForCheats(), "90");
    Seconds(30.5f);
    EXPECT_EQ(ads_->NextShowAdvForCheats(), "59");
    Seconds(60);
    EXPECT_EQ(ads_->NextShowAdvForCheats(), "NOW");
}

// The house interstitial promotes our level families and cars in turn, each with its picture.
TEST_F(AdvertisingTest, TheHouseInterstitialPromotesAFamilyThenACar) {
    ASSERT_TRUE(engine::GameObject::Create("services")->AddComponent<Translate>()->Localize("English"));
    AddWindows();
    auto* poster = engine::GameObject::Create("poster")->AddComponent<engine::MeshRenderer>();
    poster->sharedMaterial = std::make_shared<engine::Material>();
    HouseInterstitialWindow::I->poster = poster;
    ads_->Init();
    const struct {
        const char* promotion;
        const char* picture;
    } expected[] = {
        {"Extreme", "ui_icon_wheel"}, {"Peacemaker", "ui_icon_video"}, {"Halloween", "task_pumpkin"}};
    for (const auto& e : expected) {
        ads_->adv_next_show_time = Now() - 1;  // due
        ASSERT_TRUE(ads_->ShowAdv("Garage"));
        EXPECT_EQ(HouseInterstitialWindow::I->promotion(), e.promotion);
        EXPECT_EQ(poster->material()->data.mainTexture, e.picture);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still behind it";
        Seconds(5.5f);
        ASSERT_TRUE(HouseInterstitialWindow::I->Close());
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

// The promotion's play button leads to the store page of the game being promoted.
TEST_F(AdvertisingTest, ThePromotionsPlayButtonOpensThePromotedGamesStorePage) {
    WriteContent("data/links.json", R"({"vr_cubeland_play": "https://example.test/cubeland",
                                        "vr_skarrow_play": "https://example.test/skarrow"})");
    for (bool skarrow : {true, false}) {
        CrossPromoManager::isSkarrow = skarrow;
        MenuCommands().at("vr_cubeland_play")(*menu_, nullptr);
    }
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"https://example.test/skarrow", "https://example.test/cubeland"}));
    const auto design = Design();
    EXPECT_EQ(std::count(design.begin(), design.end(), "CrossPromoCubeland_Play"), 2);
}

// The server's configuration reaches the adverts and the cross-promotion.
class ServerConfigAdvertsTest : public AdvertisingTest {
protected:
    CrossPromoManager* MakePromo() {
        auto* root = engine::GameObject::Create("cross_promo");
        auto* promo = root->AddComponent<CrossPromoManager>();
        auto* panel = engine::GameObject::Create("panel_social_vr1");
        panel->transform()->SetParent(root->transform());
        panel->SetActive(false);
        auto* group = engine::GameObject::Create("animate_group");
        group->transform()->SetParent(panel->transform());
        auto* title = engine::GameObject::Create("title")->AddComponent<engine::TextMesh>();
        auto* desc = engine::GameObject::Create("desc")->AddComponent<engine::TextMesh>();
        auto* gif = engine::GameObject::Create("gif")->AddComponent<engine::MeshRenderer>();
        auto* poster = engine::GameObject::Create("poster")->AddComponent<engine::MeshRenderer>();
        gif->sharedMaterial = std::make_shared<engine::Material>();
        poster->sharedMaterial = std::make_shared<engine::Material>();
        desc->set_text("Play Vorrak: Cubeland now!");
        promo->panel_social_vr1 = panel;
        promo->animateGroup = group->transform();
        promo->windowTitle = title;
        promo->windowDesc = desc;
        promo->gifMeshRenderer = gif;
        promo->posterMeshRenderer = poster;
        return promo;
    }
};

TEST_F(ServerConfigAdvertsTest, TheIntervalOfAConfigurationCountsInTheFirst30Seconds) {
    ads_->Init();
    Seconds(10);
    ServerConfig::Parse("60|x|y").Apply();
    EXPECT_EQ(ads_->adv_interval, 60);
    EXPECT_NEAR(ads_->adv_next_show_time, Now() + 60, 0.01f);
    Seconds(25);  // 35 s in
    ServerConfig::Parse("150|x|y").Apply();
    EXPECT_EQ(ads_->adv_interval, 60) << "too late in the game";
}

TEST_F(ServerConfigAdvertsTest, ThePromotionIsDressedByTheConfigurationAndSlidesIn) {
    CrossPromoManager* promo = MakePromo();
    struct Step {
        const char* config;  // empty: the request failed
        bool skarrow;
        const char* title;
        const char* desc;
        const char* picture;
    };
    const Step steps[] = {
        {"90|x|x|30|x|1|1", true, "Skarrow", "Play Skarrow now!", "ui_icon_ghost"},
        {"90|x|x|30|x|1|0", false, "Vorrak 2", "Play Vorrak: Cubeland now!", "ui_icon_cube"},
        {"90|x|x|30|x|1|1", true, "Skarrow", "Play Skarrow now!", "ui_icon_ghost"},
        {"90|x|x|30|x|1|1", true, "Skarrow", "Play Skarrow now!", "ui_icon_ghost"},  // no doubling
        {"90|x|x|30", true, "Skarrow", "Play Skarrow now!", "ui_icon_ghost"},        // no field 6: as it was
        {"", false, "Vorrak 2", "Play Vorrak: Cubeland now!", "ui_icon_cube"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("config '") + s.config + "'");
        if (*s.config)
            ServerConfig::Parse(s.config).Apply();
        else
            promo->SetCrossPromo(false);  // what a failed request does
        EXPECT_EQ(CrossPromoManager::isSkarrow, s.skarrow);
        EXPECT_EQ(promo->windowTitle->text(), s.title);
        EXPECT_EQ(promo->windowDesc->text(), s.desc);
        EXPECT_EQ(promo->gifMeshRenderer->material()->data.mainTexture, s.picture);
    }
}

TEST_F(ServerConfigAdvertsTest, ThePanelSlidesUpFromBelowInUnscaledTime) {
    CrossPromoManager* promo = MakePromo();
    engine::Time::SetTimeScale(0);  // a paused game still shows it sliding
    promo->SetCrossPromo(true);
    EXPECT_TRUE(promo->panel_social_vr1->activeSelf());
    EXPECT_FLOAT_EQ(promo->animateGroup->localPosition().y, -2);
    Seconds(0.3f);
    const float part = promo->animateGroup->localPosition().y;
    EXPECT_GT(part, -2);
    EXPECT_LT(part, 0);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(promo->animateGroup->localPosition().y, 0);
    EXPECT_FALSE(promo->sliding());
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game
