// The garage shop and the rewards a watched video pays, in the real loader scene: prices by
// car, the level bars, the free upgrade, the coins window's countdown, the reward timers and
// the house advert that stands in for a video.
#include <memory>

#include "LoadedGameTest.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DateTime.h"
#include "engine/io/WallClock.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"
#include "game/vehicle/Car.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {
namespace {

class ShopRewardsTest : public test::LoadedGameTest<> {
protected:
    void SetUp() override {
        test::LoadedGameTest<>::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RewardedVideo::Reset();
    }
    void TearDown() override {
        RewardedVideo::Reset();
        test::LoadedGameTest<>::TearDown();
    }
    // The first car owned, past the tutorial, in the garage.
    void OwnFirstCar(int coins) {
        Menu::I->levels[0]->SetPoints(100);
        Main::SET_SecurePlayersPrefs(keys::Car(0, ""), 1);
        Main::SET_SecurePlayersPrefs(keys::kCoins, coins);
        Main::current_car_id = 0;
        Menu::I->is_garage_tutorial_already_completed = true;
        Menu::I->w_garage->Show();
        Frames(2);
    }
    static ShopItem* Item(const std::string& name) {
        for (auto& item : Menu::I->shop_items)
            if (item && item->ItemName() == name) return item.get();
        return nullptr;
    }
    static void VideoReady(bool ready) { RewardedVideo::Set(std::make_unique<LocalRewardedVideo>(ready)); }
    static void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
};

// Base price times the car's factor, cut to a whole number, then to tens with halves to even.
TEST_F(ShopRewardsTest, PricesScaleWithTheCarAndRoundToTensHalvesToEven) {
    OwnFirstCar(0);
    ShopItem* item = Item("fuel");
    ASSERT_TRUE(item);
    struct Case {
        float factor;
        int base;
        int price;
    };
    const Case cases[] = {
        {1.0f, 250, 250}, {1.5f, 250, 380},  // 375 -> 37.5 -> 38
        {1.0f, 125, 120},                    // 12.5 -> 12
        {1.0f, 135, 140},                    // 13.5 -> 14
        {1.0f, 374, 370}, {1.3f, 250, 320},  // 1.3f x 250 is just under 325: cut to 324
    };
    for (const Case& c : cases) {
        Main::I->cars[0].upgrades_koef = c.factor;
        item->price = {c.base};
        EXPECT_EQ(Menu::I->ShopItemPrice(*item, 0), c.price) << c.factor << " x " << c.base;
    }
    EXPECT_EQ(Menu::I->ShopItemPrice(*item, 1), 0);  // beyond the last level
}

TEST_F(ShopRewardsTest, AFourLevelBarIsSplitThreeTimesAndTurnsGreenAtItsMaximum) {
    OwnFirstCar(99999);
    ShopItem* item = Item("fuel");
    ASSERT_TRUE(item);
    ASSERT_EQ(item->MaxLvl(), 4);
    std::vector<float> splits;
    for (engine::Transform* part : item->progress_frame->children())
        if (part->gameObject()->name().rfind("upgrades_progress_split", 0) == 0)
            splits.push_back(part->localPosition().x);
    ASSERT_EQ(splits.size(), 3u);
    EXPECT_NEAR(splits[0], -0.225f, 1e-4f);
    EXPECT_NEAR(splits[1], 0.0f, 1e-4f);
    EXPECT_NEAR(splits[2], 0.225f, 1e-4f);

    for (int bought = 1; bought <= 4; ++bought) {
        Menu::I->PreBuyItem("fuel");
        Menu::I->BuyItem(false);
        EXPECT_EQ(item->CurrentLvl(), bought);
    }
    EXPECT_EQ(item->price_text->text(), "max");
    EXPECT_EQ(item->progress_renderer->material()->data.color, Menu::I->shop_item_green);
    EXPECT_NEAR(item->progress->localScale().x, item->progress_scale, 1e-5f);
    const int coins = Menu::GetCoins();
    Menu::I->PreBuyItem("fuel");
    Menu::I->BuyItem(false);  // a full item sells nothing more
    EXPECT_EQ(Menu::GetCoins(), coins);
    EXPECT_FALSE(Menu::I->buy_button_item_ok->activeSelf());  // the dialog only says it is bought
}

TEST_F(ShopRewardsTest, WithoutEnoughCoinsTheDialogNamesWhatIsMissingAndNothingIsBought) {
    OwnFirstCar(100);
    Menu::I->PreBuyItem("fuel");
    Menu::I->BuyItem(false);
    EXPECT_EQ(Item("fuel")->CurrentLvl(), 0);
    EXPECT_EQ(Menu::GetCoins(), 100);
    EXPECT_EQ(Menu::CurrentChildName(), "w_garage_no_money");
    EXPECT_NE(Menu::I->no_money_1_tm->text().find("150"), std::string::npos)
        << Menu::I->no_money_1_tm->text();
    EXPECT_EQ(Menu::I->no_money_1_tm->text().find("[x]"), std::string::npos);
    // Short coins show grey, half see-through, and do not pulse.
    EXPECT_FALSE(Item("fuel")->is_need_color_animation);
    EXPECT_FLOAT_EQ(Item("fuel")->price_text->color.a, 0.55f);
    EXPECT_LT(Item("fuel")->price_text->color.r, 1.0f);
    // The car arrows pulse towards green.
    const engine::Color arrow = Menu::I->arrow_car_anim_color;
    EXPECT_GT(arrow.g, arrow.r + 0.3f);
    EXPECT_GT(arrow.g, arrow.b + 0.3f);
}

TEST_F(ShopRewardsTest, TheBalanceStaysBetweenNothingAndTheMaximum) {
    OwnFirstCar(99989);
    Menu::I->AddCoins(250, "Commercial", "CommercialShown");
    EXPECT_EQ(Menu::GetCoins(), 99999);
    Menu::I->DecreaseCoins(200000, "BuyCar", "1", true);
    EXPECT_EQ(Menu::GetCoins(), 0);
}

TEST_F(ShopRewardsTest, TheCoinsOfferCountsDownHalfAnHourAndOpensAgainAfterIt) {
    engine::WallClock::FixStart(engine::DateTime(2026, 6, 15, 10, 0, 0));
    OwnFirstCar(1000);
    VideoReady(true);
    Menu::I->DonateShow();
    auto* offer = Menu::I->donate_coins_rewarded->GetComponent<engine::Collider>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->enabled());
    Menu::I->DonateCoinsReward();
    EXPECT_EQ(Menu::GetCoins(), 1250);
    EXPECT_FALSE(offer->enabled());
    RunSeconds(1);
    Menu::I->DonateCoinsTimer();
    EXPECT_EQ(Menu::I->donate_coins_rewarded_timer->text(), "0:29:59");
    EXPECT_TRUE(Menu::I->donate_coins_rewarded_timer->gameObject()->activeSelf());
    // Half an hour on, the offer is live again.
    engine::WallClock::FixStart(engine::DateTime(2026, 6, 15, 10, 30, 1));
    Menu::I->DonateCoinsTimer();
    EXPECT_TRUE(offer->enabled());
    EXPECT_FALSE(Menu::I->donate_coins_rewarded_timer->gameObject()->activeSelf());
}

TEST_F(ShopRewardsTest, AnUnreadableTimerIsReportedAndLeavesItAndTheLaterOnesAvailable) {
    struct Case {
        const char* donate;
        const char* revive;
        bool donate_read, error;
    };
    const Case cases[] = {
        {"6/15/2026 10:30:00 AM", "6/15/2026 10:03:00 AM", true, false},
        {"6/15/2026 10:30:00 AM", "not a date", true, true},
        {"garbage", "6/15/2026 10:03:00 AM", false, true},
    };
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&lines](const engine::LogEntry& e) { lines.push_back(e.text); });
    for (const Case& c : cases) {
        Main::SET_NormalPlayersPrefsString(keys::kDonateRewardTime, c.donate);
        Main::SET_NormalPlayersPrefsString(keys::kReviveReward, c.revive);
        lines.clear();
        Menu::I->RewardsInitOnStart();
        EXPECT_EQ(Menu::I->donate_coins_rewarded_next_time != engine::DateTime::MinValue(), c.donate_read)
            << c.donate << " / " << c.revive;
        // A revive text after an unreadable one, or unreadable itself, is never taken.
        EXPECT_EQ(Menu::I->revive_rewarded_next_time != engine::DateTime::MinValue(), !c.error)
            << c.donate << " / " << c.revive;
        bool logged = false;
        for (const auto& line : lines)
            if (line.find("Problems with RewardsInitOnStart") != std::string::npos) logged = true;
        EXPECT_EQ(logged, c.error) << c.donate << " / " << c.revive;
    }
    engine::Log::RemoveSink(sink);
}

TEST_F(ShopRewardsTest, TheFreeUpgradeIsAnUnboughtItemOfTheRewardedCarAndCostsNothing) {
    OwnFirstCar(0);
    VideoReady(true);
    // Everything but the gun is bought for car 0: the gun is the only item left to offer.
    for (const char* name : {"fuel", "nit", "wh"}) Item(name)->Buy(1, 0);
    Main::SET_SecurePlayersPrefs(keys::kRewardedItemId, 0);
    Menu::I->upgrade_rewarded_car_id = 0;
    Menu::I->is_init_upgrade_rewarded = false;
    Menu::I->RefreshShopItems();
    ASSERT_TRUE(Menu::I->upgrade_rewarded_item);
    EXPECT_EQ(Menu::I->upgrade_rewarded_item->ItemName(), "gun");
    EXPECT_GT(Main::GET_SecurePlayersPrefs(keys::kRewardedItemId, 0), 0);
    EXPECT_TRUE(Item("gun")->is_need_color_animation);  // free, so it pulses with no coins
    Menu::I->PreBuyItem("gun");
    EXPECT_TRUE(Menu::I->buy_button_item_ok_rewarded->activeSelf());
    Menu::I->UpgradeReward();
    EXPECT_EQ(Item("gun")->CurrentLvl(), 1);
    EXPECT_EQ(Menu::GetCoins(), 0);
    EXPECT_FALSE(Menu::I->upgrade_rewarded_item);
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs(keys::kRewardedItemId));
    // Its timer holds the next offer back half a minute.
    EXPECT_FALSE(Menu::I->UpgradeRewardedCooldown());
}

TEST_F(ShopRewardsTest, TheTubsNitroStaysGreyOnATransportRun) {
    Menu::I->levels[0]->SetPoints(100);
    Main::SET_SecurePlayersPrefs(keys::Car(2, ""), 1);
    Main::SET_SecurePlayersPrefs(keys::kCoins, 99999);
    Main::current_car_id = 2;
    Level* transport = nullptr;
    for (auto& level : Menu::I->levels)
        if (level && level->is_transport()) transport = level.get();
    ASSERT_TRUE(transport);
    Main::current_level = transport;
    Menu::I->w_garage->Show();
    Frames(2);
    EXPECT_FALSE(Item("nit")->is_need_color_animation);
    EXPECT_TRUE(Item("fuel")->is_need_color_animation);
}

TEST_F(ShopRewardsTest, AVideoPaysWhenWatchedToTheEndAndNothingWhenClosed) {
    OwnFirstCar(0);
    VideoReady(true);
    Fuel::SetGlobalFuel(0);
    const int before = Fuel::GetGlobalFuel();
    engine::Audio::set_volume(0.8f);
    RewardedVideoWindow* video = Menu::I->rewarded_video.get();
    ASSERT_TRUE(video);

    ASSERT_TRUE(RewardedVideo::Get().ShowRewardedVideo(RewardType::Fuel));
    EXPECT_EQ(Menu::CurrentChildName(), "w_rewarded_video");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::Audio::volume(), 0);
    EXPECT_FALSE(RewardedVideo::Get().ShowRewardedVideo(RewardType::Coins));  // one at a time
    RunSeconds(2);
    video->Close();
    EXPECT_EQ(Fuel::GetGlobalFuel(), before);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Audio::volume(), 0.8f);

    ASSERT_TRUE(RewardedVideo::Get().ShowRewardedVideo(RewardType::Fuel));
    RunSeconds(video->video_seconds - 1);
    EXPECT_TRUE(video->playing());
    EXPECT_EQ(Fuel::GetGlobalFuel(), before);
    RunSeconds(1.5f);
    EXPECT_FALSE(video->playing());
    EXPECT_EQ(Fuel::GetGlobalFuel(), before + 3);
    EXPECT_NE(Menu::CurrentChildName(), "w_rewarded_video");

    VideoReady(false);
    EXPECT_FALSE(RewardedVideo::Get().ShowRewardedVideo(RewardType::Fuel));  // none ready: ignored
}

TEST_F(ShopRewardsTest, TheFreeFuelWaitsTenMinutesAfterUse) {
    engine::WallClock::FixStart(engine::DateTime(2026, 6, 15, 10, 0, 0));
    OwnFirstCar(0);
    VideoReady(true);
    Menu::I->FuelRewardCheckButton();
    EXPECT_TRUE(Menu::I->rewarded_fuel->activeSelf());
    Menu::I->FuelReward();
    struct Case {
        int minutes;
        bool shown;
    };
    for (const Case c : {Case{1, false}, Case{9, false}, Case{11, true}}) {
        engine::WallClock::FixStart(engine::DateTime(2026, 6, 15, 10, c.minutes, 0));
        Menu::I->FuelRewardCheckButton();
        EXPECT_EQ(Menu::I->rewarded_fuel->activeSelf(), c.shown) << c.minutes << " minutes later";
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A story level raced in another car while its own car is owned: GO warns first and names the
// level's car, spending nothing; "go anyway" starts the race.
TEST_F(ShopRewardsTest, GoInTheWrongCarWarnsFirstAndGoAnywayStarts) {
    Menu::I->levels[0]->SetPoints(100);
    Menu::I->levels[1]->SetPoints(100);
    Main::SET_SecurePlayersPrefs(keys::Car(0, ""), 1);
    Main::SET_SecurePlayersPrefs(keys::Car(1, ""), 1);
    Main::current_level = Level::FindById(2);
    Menu::I->is_garage_tutorial_already_completed = true;
    Menu::I->w_map->Show();
    Menu::I->w_garage->Show();  // from the map: the level's own car, the Peacemaker
    Frames(2);
    EXPECT_EQ(Main::current_car_id, 1);
    EXPECT_FALSE(Menu::I->butt_go_attention->activeSelf()) << "the level's own car needs no warning";

    Main::current_car_id = 0;
    Menu::I->RefreshGarage();
    EXPECT_TRUE(Menu::I->butt_go_attention->activeSelf());
    const int fuel = Fuel::GetGlobalFuel();
    Menu::I->StartRaceGo(-1);
    Frames(2);
    EXPECT_EQ(Menu::CurrentChildName(), "w_bad_car");
    EXPECT_EQ(Menu::I->recommended_car_name_garage->text(), "Peacemaker");
    EXPECT_EQ(Fuel::GetGlobalFuel(), fuel);
    MenuCommands().at("bad_car_go")(*Menu::I, nullptr);
    Frames(60);
    EXPECT_EQ(Fuel::GetGlobalFuel(), fuel - 1) << "going anyway starts the race";
    EXPECT_EQ(Menu::CurrentWindowName(), "w_loader");

    // Without the level's car in the garage there is nothing to warn about.
    Main::SET_SecurePlayersPrefs(keys::Car(1, ""), 0);
    Menu::I->w_garage->Show();
    Main::current_car_id = 0;
    Menu::I->RefreshGarage();
    EXPECT_FALSE(Menu::I->butt_go_attention->activeSelf());
}

}  // namespace
}  // namespace game
