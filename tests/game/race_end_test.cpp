// The end of a race with the real game and content: every way a race ends settles it once
// (coins, points, attempts, distance, the car's wear, the global fuel refund), the results
// window shows it, a wreck may be revived, and a restart reloads the level.
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/RaceSettlement.h"
#include "game/vehicle/RaceTimeText.h"
#include "game/world/Achievement.h"
#include "game/world/Checkpoint.h"
#include "game/world/FallPit.h"
#include "game/world/Finish.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

constexpr int kVeteran = 0;
constexpr int kTutorialCar = 9;
constexpr int kFps = 60;

class RaceEndTest : public RaceOn<> {
protected:
    void TearDown() override {
        RewardedVideo::Reset();
        LoadedGameTest::TearDown();
    }

    static CarController& TheCar() { return *CarController::I; }
    static Level& CurrentLevel() { return *Main::current_level; }

    static void Throttle(int frames) {
        for (int i = 0; i < frames; ++i) {
            Hold(Menu::I->butt_accel, true);
            Frames(1);
        }
        Hold(Menu::I->butt_accel, false);
    }

    static void ThrottleUntilOver(int seconds) {
        for (int i = 0; i < seconds * kFps && !CarController::is_gameover; ++i) {
            Hold(Menu::I->butt_accel, true);
            Frames(1);
        }
        Hold(Menu::I->butt_accel, false);
    }

    // Until the results window is up and its coin count has run to its end.
    static void WaitForResults() {
        for (int i = 0; i < 20 * kFps && !(CarController::I && TheCar().is_show_results_window); ++i)
            Frames(1);
        Frames(3 * kFps);
    }

    static std::string Text(const engine::Ref<engine::TextMesh>& tm) { return tm ? tm->text() : "<none>"; }
    static bool Visible(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    static engine::GameObject* Trigger(const std::string& tag, float z) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->set_tag(tag);
        go->transform()->set_position(engine::Vector3(0, 0.5f, z));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(6, 4, 1);
        box->isTrigger = true;
        return go;
    }
};

// --- the race time's label ------------------------------------------------------------------------

TEST(RaceTimeTextTest, MinutesThenSecondsWithTwoDigitsEachSideOfThePoint) {
    struct Case {
        int hundredths;
        const char* text;
    };
    const Case cases[] = {
        {5, "0:00.05"},        // under a tenth of a second
        {100, "0:01.00"},      // one second
        {2341, "0:23.41"},     // a quick flat road
        {5999, "0:59.99"},     // the last hundredth of the first minute
        {6000, "1:00.00"},     // 6000 hundredths are a minute
        {6543, "1:05.43"},     // 6543 = 6000 + 543: one minute, 5.43 s
        {60000, "10:00.00"},   // ten minutes
        {123456, "20:34.56"},  // 123456 = 20 x 6000 + 3456
    };
    for (const Case& c : cases) EXPECT_EQ(RaceTimeText(c.hundredths), c.text) << c.hundredths;
}

// --- finishing ------------------------------------------------------------------------------

TEST_F(RaceEndTest, AFirstFinishWithTheLevelsOwnCarSettlesEverything) {
    Main::SET_SecurePlayersPrefs(keys::Car(kVeteran, keys::kCarHp), 45);
    Fuel::SetGlobalFuel(10);
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    const int fuel_at_start = Fuel::GetGlobalFuel();  // the start spent one
    // The test clocks the race itself: the throttle's first frame starts it, and each frame seen
    // after that up to the one that crosses the finish is 1/60 s of the virtual clock.
    int frames_raced = -1;  // the start frame itself is time zero
    for (int i = 0; i < 60 * kFps && !CarController::is_gameover; ++i) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
        if (i == 9) TheCar().points = 840;
        if (CarController::is_started) frames_raced++;
    }
    Hold(Menu::I->butt_accel, false);
    ASSERT_TRUE(CarController::is_finished);
    ASSERT_GT(frames_raced, 10 * kFps) << "600 m on the throttle take more than ten seconds";
    EXPECT_TRUE(TheCar().is_good_car);
    EXPECT_EQ(TheCar().final_coins, 378);  // 45 % of 840
    EXPECT_EQ(Menu::GetCoins(), 378);
    EXPECT_EQ(CurrentLevel().GetCurrentPoints(), 840);
    EXPECT_EQ(CurrentLevel().GetAttempts(), 1);
    EXPECT_EQ(Car::GetHP(kVeteran), Car::min_hp);         // finished: worn right down
    EXPECT_EQ(Fuel::GetGlobalFuel(), fuel_at_start + 7);  // 30 % of 24
    EXPECT_EQ(TheCar().new_distance, 600);
    EXPECT_EQ(CurrentLevel().GetDistance(), 600);
    // In hundredths: N frames are N / 60 s, so 100 N / 60 hundredths. The finish line is crossed
    // in one of the 50 Hz physics steps of the last frame, so the time lies after the frame before
    // it (100 (N - 1) / 60) and no later than that frame, to the nearest hundredth.
    EXPECT_GT(TheCar().race_time, (frames_raced - 1) * 100.0 / kFps - 0.5) << frames_raced << " frames";
    EXPECT_LE(TheCar().race_time, frames_raced * 100.0 / kFps + 0.5) << frames_raced << " frames";
    EXPECT_TRUE(Menu::is_load_map);
    EXPECT_TRUE(Menu::is_level_first_time_completed);
    EXPECT_EQ(Level::last_finished, 1);
    // A race under a minute, and not recorded (no full tank), keeps no ghost record.
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs(keys::Level(1, keys::kLevelRaceTime)));

    WaitForResults();
    Menu& menu = *Menu::I;
    ASSERT_TRUE(TheCar().is_show_results_window);
    EXPECT_TRUE(menu.w_complete->IsCurrent());
    EXPECT_EQ(Text(menu.complete_title_label), "Results");
    EXPECT_EQ(Text(menu.complete_points_label), "840");
    EXPECT_EQ(Text(menu.complete_coins_label), "378");
    EXPECT_EQ(Text(menu.complete_distance_label), "100.00 %");
    // The condition the car is left with: a finish wears it down to the least (it raced at 45 %).
    EXPECT_EQ(Text(menu.complete_hp_label), "20%");
    // Minutes, a colon, then seconds with two digits each side of the point: read back, it is the
    // race time in hundredths.
    const std::string shown = Text(menu.complete_time_label);
    ASSERT_TRUE(std::regex_match(shown, std::regex("[0-9]+:[0-9][0-9]\\.[0-9][0-9]"))) << shown;
    const int minutes = std::stoi(shown.substr(0, shown.find(':')));
    const int hundredths = std::stoi(shown.substr(shown.find(':') + 1, 2)) * 100 +
                           std::stoi(shown.substr(shown.find('.') + 1, 2));
    EXPECT_EQ(minutes * 6000 + hundredths, TheCar().race_time) << shown;
    EXPECT_TRUE(Visible(menu.mission_complete_stamp));
    EXPECT_TRUE(Visible(menu.new_record_stamp));  // the own car beat the level's points
    EXPECT_TRUE(Visible(menu.complete_restart_button));
    EXPECT_TRUE(Visible(menu.complete_stars_block));
    EXPECT_TRUE(Visible(menu.complete_icon_time));
    EXPECT_FALSE(Visible(menu.complete_ghost_block));
    EXPECT_TRUE(Visible(menu.complete_recommended_car_block));
    EXPECT_EQ(Text(menu.complete_recommended_car_label), "Veteran");
    EXPECT_TRUE(menu.complete_hp_pop->gameObject()->activeInHierarchy());  // popped in
    EXPECT_TRUE(Fuel::I->enabled());                                       // the pool counts again
}

TEST_F(RaceEndTest, AWorseRunKeepsTheBestPointsAndCountsNoAttempt) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    CurrentLevel().SetPoints(1000);
    CurrentLevel().SetAttempts(3);
    const int fuel_at_start = Fuel::GetGlobalFuel();
    Throttle(10);
    TheCar().points = 500;
    ThrottleUntilOver(60);
    ASSERT_TRUE(CarController::is_finished);
    EXPECT_EQ(CurrentLevel().GetCurrentPoints(), 1000);
    EXPECT_EQ(CurrentLevel().GetAttempts(), 3);
    EXPECT_EQ(Fuel::GetGlobalFuel(), fuel_at_start) << "only the first completion refunds fuel";
    EXPECT_EQ(TheCar().final_coins, 500);  // a new car pays in full
    EXPECT_FALSE(Menu::is_level_first_time_completed);
    WaitForResults();
    EXPECT_FALSE(Visible(Menu::I->new_record_stamp));
    EXPECT_EQ(Text(Menu::I->complete_points_label), "500");
}

TEST_F(RaceEndTest, AnotherCarThanTheLevelsOwnNeitherWearsNorCountsAttempts) {
    StartRace(2, "test_flat_road", kVeteran);  // level 2's own car is car 1
    ASSERT_FALSE(HasFatalFailure());
    Throttle(10);
    TheCar().points = 100;
    ThrottleUntilOver(60);
    ASSERT_TRUE(CarController::is_finished);
    EXPECT_FALSE(TheCar().is_good_car);
    EXPECT_EQ(Car::GetHP(kVeteran), 100);
    EXPECT_EQ(CurrentLevel().GetAttempts(), 0);
    EXPECT_EQ(CurrentLevel().GetDistance(), 0);  // distance is kept for the level's own car only
    EXPECT_EQ(CurrentLevel().GetCurrentPoints(), 100);
    WaitForResults();
    EXPECT_FALSE(Visible(Menu::I->complete_recommended_car_block));
}

TEST_F(RaceEndTest, TheTutorialsFirstFinishPaysAtLeastTheFirstCarAndAsksForTheIntro) {
    // Every page taught already: only the throttle page greets the race, and the throttle answers it.
    for (int page = 0; page < 8; ++page) Main::SET_SecurePlayersPrefs(keys::Help(page), 1);
    Menu::I->UpdateHelpItemsStatus();
    StartRace(0, "test_flat_road", kTutorialCar);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Main::current_car_id, kTutorialCar);
    Main::I->cars[0].price = 1000;
    TheCar().points = 10;
    TheCar().zombies_kill = 7;  // past the tutorial's task of 5
    ThrottleUntilOver(90);
    ASSERT_TRUE(CarController::is_finished) << TheCar().end_cause;
    EXPECT_EQ(TheCar().final_coins, 1000);
    // The tutorial car is the tutorial's own: its tasks count, so the results light their stars.
    EXPECT_EQ(Level::GetTaskValue(TaskType::ZombiesKill, 0), 7);
    EXPECT_EQ(Menu::GetCoins(), 1000);
    EXPECT_TRUE(Menu::is_show_intro_1);
    EXPECT_EQ(Car::GetHP(kTutorialCar), Car::min_hp);  // the last car of the roster wears too
    EXPECT_EQ(CurrentLevel().GetAttempts(), 0);        // only the level's own car counts tries
    WaitForResults();
    EXPECT_FALSE(Visible(Menu::I->complete_restart_button));  // the tutorial is not raced again
    EXPECT_EQ(Text(Menu::I->complete_zombies_label), "7") << "a reached task shows the kills alone";
}

// --- races that end before the finish ---------------------------------------------------------

TEST_F(RaceEndTest, APitHalfwayWearsTheCarByTheDistanceAndCountsAnAttempt) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    Trigger("yama", 300);
    Throttle(10);
    TheCar().points = 200;
    ThrottleUntilOver(40);
    EXPECT_EQ(TheCar().end_cause, "pit");
    EXPECT_FALSE(CarController::is_finished);
    const int reached = TheCar().new_distance;
    EXPECT_NEAR(reached, 300, 5);
    // The condition runs from 100 % at the start down to 40 % at the 600 m finish: a point for
    // every 10 m, a part of 10 m taking a whole point (297 m leave 70.3 %, so 70 %; 303 m 69 %).
    struct Band {
        int from, to, hp;
    };
    const Band bands[] = {{281, 290, 71}, {291, 300, 70}, {301, 310, 69}};
    int worn = -1;
    for (const Band& b : bands)
        if (reached >= b.from && reached <= b.to) worn = b.hp;
    ASSERT_NE(worn, -1) << reached << " m is outside the worked-out bands";
    EXPECT_EQ(Car::GetHP(kVeteran), worn) << reached << " m";
    EXPECT_EQ(CurrentLevel().GetCurrentPoints(), 0);  // only a finish keeps points
    EXPECT_EQ(CurrentLevel().GetAttempts(), 1);
    EXPECT_EQ(CurrentLevel().GetDistance(), reached);
    EXPECT_EQ(TheCar().final_coins, 200);  // coins are paid all the same
    EXPECT_FALSE(Menu::is_load_map);
    EXPECT_EQ(Achievement::GetCount(AchivType::CRASH_CAR), 1);
    WaitForResults();
    EXPECT_EQ(Text(Menu::I->complete_time_label), "- - -");
    EXPECT_FALSE(Visible(Menu::I->mission_complete_stamp));
    EXPECT_FALSE(Visible(Menu::I->complete_stars_block));
    EXPECT_FALSE(
        Menu::I->complete_distance_last_marker->gameObject()->activeSelf());  // no earlier best to mark
    // The results say why the race ended and what the pit left of the car.
    EXPECT_EQ(Text(Menu::I->complete_title_label), Translate::I->DoTranslate("FELL_IN_PIT"));
    EXPECT_EQ(Text(Menu::I->complete_hp_label), std::to_string(worn) + "%");
}

// Reaching the finish without a single point completes nothing: the level keeps no points, so the
// results claim no mission either.
TEST_F(RaceEndTest, AFinishWithoutPointsIsNoMissionComplete) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    ThrottleUntilOver(60);
    ASSERT_TRUE(CarController::is_finished);
    ASSERT_EQ(TheCar().points, 0);
    WaitForResults();
    EXPECT_EQ(CurrentLevel().GetCurrentPoints(), 0);
    EXPECT_FALSE(Visible(Menu::I->mission_complete_stamp));
    EXPECT_EQ(Text(Menu::I->complete_title_label), Translate::I->DoTranslate("RESULTS"));
}

// A car that got past every pit (under a landing slope, off the road's end) sinks below the
// level's floor: the race ends there as in a pit, once, instead of the car falling for ever.
TEST_F(RaceEndTest, ACarBelowTheLevelsFloorEndsInAPit) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    auto* floor = engine::GameObject::Create("fall_pit")->AddComponent<FallPit>();
    floor->y = -20;
    Throttle(90);
    ASSERT_TRUE(CarController::is_started);
    EXPECT_FALSE(CarController::is_gameover) << "the road is far above the floor";
    floor->y = TheCar().transform()->position().y + 1;  // as if the car had fallen through it
    Frames(1);
    EXPECT_TRUE(CarController::is_gameover);
    EXPECT_EQ(TheCar().end_cause, "pit");
    EXPECT_FALSE(CarController::is_finished);
    Frames(120);
    EXPECT_EQ(Achievement::GetCount(AchivType::CRASH_CAR), 1);  // settled once
}

TEST_F(RaceEndTest, AWearOnlyEverLowersTheCondition) {
    Main::SET_SecurePlayersPrefs(keys::Car(kVeteran, keys::kCarHp), 50);
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    Trigger("yama", 150);  // a quarter of the way: 85 would be better than 50
    ThrottleUntilOver(40);
    ASSERT_EQ(TheCar().end_cause, "pit");
    EXPECT_EQ(Car::GetHP(kVeteran), 50);
}

struct EndCase {
    const char* name;
    const char* cause;
};

class RaceEndCauseTest : public RaceEndTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RaceEndCauseTest, EachEndingSettlesTheRaceOnceWithoutAFinish) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    const std::string cause = GetParam().cause;
    Throttle(2 * kFps);
    TheCar().points = 300;
    if (cause == "out_of_fuel") {
        TheCar().fuel = 20;
        ThrottleUntilOver(60);
    } else if (cause == "too_slow") {
        for (int i = 0; i < 30 * kFps && !CarController::is_gameover; ++i) Frames(1);
    } else {
        TheCar().DestroyWheels(false);
    }
    ASSERT_TRUE(CarController::is_gameover);
    EXPECT_EQ(TheCar().end_cause, cause);
    EXPECT_FALSE(CarController::is_finished);
    TheCar().FinishVoid("crash");  // a second ending does not pay twice
    WaitForResults();
    EXPECT_EQ(Menu::GetCoins(), 300);
    EXPECT_EQ(CurrentLevel().GetAttempts(), 1);
    EXPECT_EQ(CurrentLevel().GetCurrentPoints(), 0);
    EXPECT_EQ(TheCar().race_time, 0);
    EXPECT_EQ(Achievement::GetCount(AchivType::CRASH_CAR), cause == "crash" ? 1 : 0);
    EXPECT_LT(Car::GetHP(kVeteran), 100);
    EXPECT_TRUE(TheCar().is_show_results_window);
    EXPECT_EQ(Text(Menu::I->complete_points_label), "300");
}

INSTANTIATE_TEST_SUITE_P(Causes, RaceEndCauseTest,
                         ::testing::Values(EndCase{"OutOfFuel", "out_of_fuel"},
                                           EndCase{"TooSlow", "too_slow"}, EndCase{"Crash", "crash"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the revive ---------------------------------------------------------------------------------

class ReviveTest : public RaceEndTest {
protected:
    void Wreck() {
        RewardedVideo::Set(std::make_unique<LocalRewardedVideo>(true));
        StartRace(1, "test_flat_road", kVeteran);
        ASSERT_FALSE(HasFatalFailure());
        Throttle(2 * kFps);
        TheCar().points = 100;
        TheCar().DestroyWheels(true);
        ASSERT_TRUE(TheCar().is_revive_available);
        ASSERT_TRUE(CarController::is_gameover);
    }
};

TEST_F(ReviveTest, AnOfferLeftAloneCountsDownAndEndsTheRace) {
    Wreck();
    ASSERT_FALSE(HasFatalFailure());
    Frames(3 * kFps - 5);
    EXPECT_FALSE(Visible(Menu::I->w_revive->gameObject()));  // opens 3 s after the wreck
    std::vector<std::string> shown;
    int opened = -1, closed = -1;
    for (int i = 0; i < 12 * kFps && closed < 0; ++i) {
        Frames(1);
        const bool up = Visible(Menu::I->w_revive->gameObject());
        if (up && opened < 0) opened = i;
        if (!up && opened >= 0) closed = i;
        const std::string now = Text(Menu::I->revive_timer_label);
        if (up && !now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(shown, (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    // The whole seconds left, cut down: the count runs out once less than one is left.
    EXPECT_NEAR(closed - opened, 5 * kFps, 2);
    EXPECT_EQ(TheCar().end_cause, "crash");
    EXPECT_EQ(TheCar().revive_timer, 0);
    Frames(kFps);  // no wait after a declined offer
    EXPECT_TRUE(TheCar().is_show_results_window);
    EXPECT_EQ(Menu::GetCoins(), 100);
}

TEST_F(ReviveTest, ADeclinedOfferEndsTheRaceAtOnce) {
    Wreck();
    ASSERT_FALSE(HasFatalFailure());
    Frames(3 * kFps + 5);
    ASSERT_TRUE(Menu::I->w_revive->IsCurrent());
    Menu::I->ReviveCancel();
    EXPECT_FALSE(Visible(Menu::I->w_revive->gameObject()));
    Frames(kFps);
    EXPECT_TRUE(TheCar().is_show_results_window);
    EXPECT_EQ(TheCar().end_cause, "crash");
}

TEST_F(ReviveTest, TheVideosTimerResetStopsTheCountdown) {
    Wreck();
    ASSERT_FALSE(HasFatalFailure());
    Frames(3 * kFps + 5);
    TheCar().ReviveResetTimer();  // the video plays
    Frames(10 * kFps);
    EXPECT_TRUE(Visible(Menu::I->w_revive->gameObject()));
    EXPECT_FALSE(TheCar().is_show_results_window);
}

TEST_F(ReviveTest, ARevivePutsTheCarBackOnTheRoad) {
    Wreck();
    ASSERT_FALSE(HasFatalFailure());
    Frames(3 * kFps + 5);
    const float z = TheCar().transform()->position().z;
    TheCar().ReviveResetTimer();
    TheCar().ReviveCar();
    EXPECT_FALSE(CarController::is_gameover);
    EXPECT_FALSE(TheCar().is_wheels_destroyed);
    EXPECT_FALSE(TheCar().is_revive_available);
    EXPECT_FALSE(TheCar().is_record_path);
    EXPECT_TRUE(TheCar().car_destroy_parts_go.empty());
    for (const auto& w : TheCar().wheels) {
        ASSERT_TRUE(w.col);
        EXPECT_TRUE(w.col->enabled());
        EXPECT_TRUE(w.transform->gameObject()->activeInHierarchy());
    }
    EXPECT_TRUE(Menu::I->w_gameplay->IsCurrent());
    EXPECT_FALSE(Menu::I->ReviveCooldown());  // the next revive waits
    Throttle(3 * kFps);
    EXPECT_GT(TheCar().transform()->position().z, z + 5);  // it drives again
    EXPECT_FALSE(CarController::is_gameover);
    EXPECT_EQ(Menu::GetCoins(), 0);  // nothing settled yet
}

// The ghost race's time difference, in hundredths: minutes and seconds with a sign, green when
// the player beat the ghost.
TEST_F(RaceEndTest, TheGhostTimeDifferenceReadsAsSignedMinutesAndSeconds) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int delta;
        const char* text;
        bool won;
    };
    const Case cases[] = {{-7550, "(-1:15.50)", true},
                          {320, "(+0:03.20)", false},
                          {0, "(+0:00.00)", false},
                          {-6000, "(-1:00.00)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        TheCar().SetDeltaTimeLabel(c.delta);
        const auto& label = Menu::I->complete_delta_time_label;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->color, c.won ? Menu::I->menu_green : Menu::I->bright_red);
        EXPECT_TRUE(label->gameObject()->activeSelf());
    }
}

// --- finish set-pieces that only drive ----------------------------------------------------------

// The throttle each set-piece writes at the finish, how long it holds it and what follows, by the
// speed the car crossed the line at (km/h). The forest camp keeps its throttle until the results
// window opens: 1 s of set-piece, 1.2 s after the finish and the 1.5 s wind-down.
struct SetPieceCase {
    FinishType type;
    float (*first)(float speed);
    float (*hold_seconds)(float speed);
    float then;
};

class SetPieceTest : public RaceEndTest, public ::testing::WithParamInterface<SetPieceCase> {};

TEST_P(SetPieceTest, TheCarIsDrivenIntoTheSetPieceByItsType) {
    const SetPieceCase c = GetParam();
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    engine::GameObject* finish = engine::GameObject::Find("finish");
    ASSERT_NE(finish, nullptr);
    finish->AddComponent<Finish>()->type = c.type;
    for (int i = 0; i < 60 * kFps && !CarController::is_finished; ++i) Throttle(1);
    ASSERT_TRUE(CarController::is_finished);
    const float speed = TheCar().CurrentSpeed();
    const float first = c.first(speed);
    EXPECT_FLOAT_EQ(CarController::accel, first) << "at " << speed << " km/h";
    int held = 0;
    while (held < 20 * kFps && CarController::accel == first && !TheCar().is_show_results_window) {
        Frames(1);
        ++held;
    }
    EXPECT_NEAR(held, c.hold_seconds(speed) * kFps, 2) << "at " << speed << " km/h";
    EXPECT_FLOAT_EQ(CarController::accel, c.then);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SetPieceTest,
    ::testing::Values(
        SetPieceCase{FinishType::tunnel, [](float) { return 1.5f; }, [](float) { return 1.0f; }, 0},
        SetPieceCase{FinishType::forest_camp, [](float) { return 1.1f; }, [](float) { return 3.7f; }, 1.1f},
        SetPieceCase{FinishType::tutorial, [](float v) { return v < 40 ? 1.05f : 0.5f; },
                     [](float) { return 1.0f; }, 0},
        SetPieceCase{FinishType::forest_water, [](float) { return 1.01f; },
                     [](float v) { return v > 50   ? 0.7f
                                          : v > 35 ? 1.0f
                                                   : 2.0f; }, 0},
        SetPieceCase{FinishType::transport_mode, [](float) { return 0.8f; }, [](float) { return 5.0f; }, 0}),
    [](const auto& info) { return std::string(engine::EnumToName(info.param.type)); });

// --- checkpoints ---------------------------------------------------------------------------------

// A checkpoint object as the endless road places it: a trigger with its lamp switched off.
engine::GameObject* CheckpointAt(const std::string& tag, float z) {
    engine::GameObject* go = engine::GameObject::Create("checkpoint");
    go->set_tag(tag);
    go->transform()->set_position(engine::Vector3(0, 0.5f, z));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vector3(6, 4, 1);
    box->isTrigger = true;
    engine::GameObject* lamp = engine::GameObject::Create("lamp");
    lamp->transform()->SetParent(go->transform(), false);
    lamp->SetActive(false);
    go->AddComponent<Checkpoint>()->lamp = lamp;
    return go;
}

TEST_F(RaceEndTest, AnEndlessCheckpointRefillsOnceAndLightsItsLamp) {
    StartRace(10, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    engine::GameObject* checkpoint = CheckpointAt("checkpoint_endless", 40);
    engine::Ref<engine::GameObject> lamp = checkpoint->GetComponent<Checkpoint>()->lamp;
    Throttle(kFps);
    CarController& car = TheCar();
    ASSERT_LT(car.transform()->position().z, 35);
    car.max_nitro = 6000;
    car.nitro = 1000;
    car.SetGunAmmo(5);
    car.max_fuel = 100000;  // room for the refill, so that the next burn does not cap it away
    float fuel = car.fuel;  // the fuel of the frame before the checkpoint
    for (int i = 0; i < 10 * kFps && !Visible(lamp); ++i) {
        fuel = car.fuel;
        Throttle(1);
    }
    ASSERT_TRUE(Visible(lamp));
    EXPECT_NEAR(car.fuel, fuel + 130, 2);  // less the frame's burn
    EXPECT_FLOAT_EQ(car.nitro, 1000 + 0.2f * 6000);
    EXPECT_EQ(car.GunAmmo, 15);
    const float nitro = car.nitro;
    Throttle(kFps);  // on through it and beyond: the trigger was switched off
    EXPECT_FLOAT_EQ(car.nitro, nitro);
    EXPECT_EQ(car.GunAmmo, 15);
}

TEST_F(RaceEndTest, AnEndlessCheckpointAfterTheRaceIsOverGivesNothing) {
    StartRace(10, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    Throttle(kFps);
    CarController& car = TheCar();
    car.nitro = 1000;
    const int ammo = car.GunAmmo;
    car.FinishVoid("fuel");  // the race ends; the car rolls on
    engine::GameObject* checkpoint = CheckpointAt("checkpoint_endless", car.transform()->position().z + 3);
    engine::Ref<engine::GameObject> lamp = checkpoint->GetComponent<Checkpoint>()->lamp;
    Frames(2 * kFps);
    EXPECT_FALSE(Visible(lamp));
    EXPECT_FLOAT_EQ(car.nitro, 1000);
    EXPECT_EQ(car.GunAmmo, ammo);
}

// On drawn, extreme and halloween levels the finish is a checkpoint too: its lamp lights, with no
// refill; on a story level the finish's lamp stays off.
struct FinishLampCase {
    int level;
    bool lit;
};
class FinishLampTest : public RaceEndTest, public ::testing::WithParamInterface<FinishLampCase> {};

TEST_P(FinishLampTest, TheFinishLightsItsLampOnlyWhereItIsACheckpoint) {
    const FinishLampCase c = GetParam();
    {
        StartRace(c.level, "test_flat_road", kVeteran);
        ASSERT_FALSE(HasFatalFailure());
        engine::GameObject* finish = engine::GameObject::Find("finish");
        ASSERT_NE(finish, nullptr);
        engine::GameObject* lamp = engine::GameObject::Create("lamp");
        lamp->transform()->SetParent(finish->transform(), false);
        lamp->SetActive(false);
        finish->AddComponent<Checkpoint>()->lamp = lamp;
        engine::Ref<engine::GameObject> lamp_ref(lamp);
        TheCar().nitro = 0;
        ThrottleUntilOver(60);
        ASSERT_TRUE(TheCar().is_finished);
        EXPECT_EQ(Visible(lamp_ref), c.lit);
        EXPECT_FLOAT_EQ(TheCar().nitro, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishLampTest,
                         ::testing::Values(FinishLampCase{13, true}, FinishLampCase{21, true},
                                           FinishLampCase{1, false}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

// The tutorial's water ends the race where the car goes under; the splash is the finish's
// set-piece object, found on the first splash and put at the car on the water's surface.
TEST_F(RaceEndTest, TheTutorialWaterSplashesAtTheCarAndEndsTheRace) {
    StartRace(0, "test_flat_road", kTutorialCar);
    ASSERT_FALSE(HasFatalFailure());
    engine::GameObject* finish = engine::GameObject::Find("finish");
    ASSERT_NE(finish, nullptr);
    engine::GameObject* splash = engine::GameObject::Create("splash");
    splash->SetActive(false);
    auto* set_piece = finish->AddComponent<Finish>();
    set_piece->type = FinishType::tutorial;
    set_piece->obj_for_activate = splash;
    engine::Ref<engine::GameObject> splash_ref(splash);
    engine::GameObject* water = Trigger("water_tutorial", 30);
    water->transform()->set_position(engine::Vector3(0, -0.4f, 30));
    ThrottleUntilOver(20);
    ASSERT_TRUE(CarController::is_gameover);
    EXPECT_EQ(TheCar().end_cause, "water");
    EXPECT_FALSE(TheCar().is_finished);
    ASSERT_TRUE(Visible(splash_ref));
    const engine::Vector3 at = splash_ref->transform()->position();
    EXPECT_FLOAT_EQ(at.y, -0.4f);
    EXPECT_NEAR(at.z, TheCar().transform()->position().z, 3);
    EXPECT_TRUE(CarController::isShake);  // the camera stays where the car went under
}

// --- fuel and restarts --------------------------------------------------------------------------

TEST_F(RaceEndTest, AddedFuelStaysAboveTheTankUntilTheNextBurn) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    Throttle(10);  // the start line holds the brake; the race burns fuel from here
    TheCar().max_fuel = 1500;
    TheCar().fuel = 1400;
    TheCar().AddFuel(400);
    EXPECT_FLOAT_EQ(TheCar().fuel, 1800);
    Throttle(1);
    EXPECT_FLOAT_EQ(TheCar().fuel, 1500);
}

TEST_F(RaceEndTest, AddedFuelEndsTheLowFuelWarning) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    Throttle(10);
    TheCar().fuel = 50;
    Frames(2);
    ASSERT_TRUE(TheCar().is_low_fuel);
    TheCar().AddFuel(400);
    EXPECT_FALSE(TheCar().is_low_fuel);
    TheCar().fuel = 50;
    Frames(2);
    EXPECT_TRUE(TheCar().is_low_fuel);  // and it can come back
}

TEST_F(RaceEndTest, ARestartReloadsTheLevelAndSpendsFuelOnlyWhenAsked) {
    StartRace(1, "test_flat_road", kVeteran);
    ASSERT_FALSE(HasFatalFailure());
    for (bool with_fuel : {true, false}) {
        SCOPED_TRACE(with_fuel ? "with fuel" : "without fuel");
        Throttle(kFps);
        const int before = Fuel::GetGlobalFuel();
        engine::Ref<CarController> old(CarController::I.get());
        Menu::I->Pause(true, false);
        TheCar().Restart(with_fuel);
        EXPECT_FALSE(Menu::is_paused);
        EXPECT_EQ(Fuel::GetGlobalFuel(), before - (with_fuel ? 1 : 0));
        Frames(30);
        EXPECT_FALSE(old);  // the level was loaded again, with a new car
        ASSERT_TRUE(CarController::I);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "test_flat_road");
        EXPECT_FALSE(CarController::is_started);
        EXPECT_FALSE(CarController::is_gameover);
    }
}

}  // namespace
}  // namespace game::test
