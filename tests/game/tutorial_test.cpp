// The tutorial of a race: level 0's record raced on the tutorial test road. Pages open at
// their marks, pause the race (all but the throttle page), wait out their timer, complete on
// the input they teach, store the page as taught and hand the race back to the interface.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LoadedGameTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/ui/HelpItem.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {
namespace {

constexpr int kFramesPerSecond = 60;

class TutorialTest : public test::LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        if (HasFatalFailure()) return;
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e.text); });
        Main::isLogs = true;  // the tutorial's lines are developer logs
        menu_ = Menu::I.get();
        ASSERT_EQ(menu_->help_items.size(), 8u);
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        LoadedGameTest::TearDown();
    }

    // Pages the player was taught in an earlier race, as the profile keeps them.
    void Taught(std::initializer_list<int> pages) {
        for (int p : pages) Main::SET_SecurePlayersPrefs(keys::Help(p), 1);
        menu_->UpdateHelpItemsStatus();
    }

    // Level 0's record (the tutorial) on the tutorial test road, through the race start.
    void StartTutorialRace() {
        Level* zero = menu_->levels[0].get();
        ASSERT_EQ(zero->id, 0);
        zero->scene_id = "test_tutorial";
        Main::current_level = zero;
        menu_->StartRaceGo(-1);
        for (int i = 0; i < 400 && engine::SceneManager::GetActiveScene().name != "test_tutorial"; ++i)
            Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "test_tutorial");
        Frames(2);
        ASSERT_TRUE(CarController::I);
        car_ = CarController::I.get();
    }

    // Frames with a finger on `button` until `done` holds (or the frames run out).
    bool HoldUntil(const Button& button, int max_frames, const std::function<bool()>& done) {
        for (int i = 0; i < max_frames; ++i) {
            Hold(button, true);
            Frames(1);
            if (done()) {
                Hold(button, false);
                return true;
            }
        }
        Hold(button, false);
        return false;
    }

    // The race drives on: time runs, the race interface is the window and nothing is over it.
    void ExpectRaceInterfaceBack() {
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(WindowGUI::current, menu_->w_gameplay);
        EXPECT_FALSE(WindowGUI::current_child);
        EXPECT_TRUE(menu_->w_gameplay->gameObject()->activeSelf());
        EXPECT_FALSE(menu_->w_help->gameObject()->activeSelf());
        EXPECT_FALSE(Menu::is_tutorial_paused);
    }

    bool PageUp(int page) const {
        return Menu::auto_tutorial_index == page && menu_->w_help->gameObject()->activeSelf() &&
               menu_->help_items[static_cast<size_t>(page)].go->activeSelf();
    }

    bool LoggedLine(const std::string& start) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    static bool Sent(const std::string& name) {
        const auto& sent = engine::Analytics::Sent();
        return std::any_of(sent.begin(), sent.end(),
                           [&](const engine::AnalyticsEvent& e) { return e.name == name; });
    }

    Menu* menu_ = nullptr;
    CarController* car_ = nullptr;
    std::vector<std::string> log_;
    int sink_ = 0;
};

TEST_F(TutorialTest, TheThrottlePageGreetsTheRaceWithoutPausingIt) {
    StartTutorialRace();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(PageUp(0));
    EXPECT_TRUE(menu_->is_now_auto_tutorial);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(WindowGUI::current, menu_->w_gameplay);
    EXPECT_EQ(WindowGUI::current_child, menu_->w_help);
    EXPECT_TRUE(menu_->help_items[0].arrow_go->activeSelf());
    EXPECT_FALSE(menu_->help_close->activeSelf());
    Frames(1);
    // The countdown of the page, in the player's language.
    ASSERT_TRUE(Translate::I);
    const std::string second = " " + Translate::I->DoTranslate("SECOND");
    const std::string timer = menu_->help_timer_label->text();
    EXPECT_TRUE(timer.size() > second.size() && timer.substr(0, 2) == "1." &&
                timer.substr(timer.size() - second.size()) == second)
        << timer;
    EXPECT_TRUE(LoggedLine("ShowHelp: 0"));
}

TEST_F(TutorialTest, TheThrottlePageCompletesOnlyAfterItsTimerAndIsStoredAsTaught) {
    StartTutorialRace();
    ASSERT_FALSE(HasFatalFailure());
    const float shown_at = Menu::last_time_show_tutorial;
    // Held from the first frame: the throttle does nothing until the page has stood its time.
    ASSERT_TRUE(
        HoldUntil(menu_->butt_accel, 3 * kFramesPerSecond, [] { return Menu::auto_tutorial_index == -1; }));
    EXPECT_GE(engine::Time::realtimeSinceStartup() - shown_at, Menu::show_tutorial_duration);
    EXPECT_LT(engine::Time::realtimeSinceStartup() - shown_at, Menu::show_tutorial_duration + 0.2f);
    EXPECT_TRUE(CarController::is_started);
    EXPECT_EQ(Menu::last_completed_tutorial_index, 0);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("h0", 0), 1);
    EXPECT_TRUE(menu_->help_items[0].is_completed);
    EXPECT_FALSE(menu_->help_items[0].arrow_go->activeSelf());
    EXPECT_TRUE(LoggedLine("TutorialTaskComplete: 0/-1"));
    EXPECT_TRUE(Sent("TutorialStepComplete_0"));
    ExpectRaceInterfaceBack();
    EXPECT_EQ(menu_->help_timer_label->text(), "");
}

TEST_F(TutorialTest, TheFirePageStopsTheRaceBeyondItsMarkGivesOneShotAndWaitsForIt) {
    StartTutorialRace();
    ASSERT_FALSE(HasFatalFailure());
    car_->SetGunAmmo(0);
    ASSERT_TRUE(car_->is_gun);  // the tutorial car has every upgrade
    float z_before = 0;
    ASSERT_TRUE(HoldUntil(menu_->butt_accel, 20 * kFramesPerSecond, [&] {
        if (Menu::auto_tutorial_index == 1) return true;
        z_before = car_->transform()->position().z;
        return false;
    }));
    EXPECT_LE(z_before, 33.0f);
    EXPECT_GT(car_->transform()->position().z, 33.0f);
    EXPECT_TRUE(PageUp(1));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(Menu::is_paused);
    EXPECT_EQ(car_->GunAmmo, 1);
    EXPECT_TRUE(car_->is_can_fire_in_tutorial);
    // The race interface stays, with the arrow on the fire button.
    EXPECT_TRUE(menu_->w_gameplay->gameObject()->activeSelf());
    EXPECT_TRUE(menu_->help_items[1].arrow_go->activeSelf());

    // A shot before the page has stood its time completes nothing.
    car_->TutorialTaskComplete();
    EXPECT_TRUE(LoggedLine("TutorialTaskCompleteFAIL: 1/0time: "));
    EXPECT_TRUE(PageUp(1));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    const float z_paused = car_->transform()->position().z;
    Frames(kFramesPerSecond);
    EXPECT_FLOAT_EQ(car_->transform()->position().z, z_paused);  // stopped while the page is up
    Frames(kFramesPerSecond);
    // Its time over, the fire button shoots the one shot the page allows and completes it.
    ASSERT_TRUE(HoldUntil(menu_->butt_fire, 10, [] { return Menu::auto_tutorial_index == -1; }));
    EXPECT_TRUE(LoggedLine("TutorialTaskComplete: 1/0"));
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("h1", 0), 1);
    EXPECT_FALSE(car_->is_can_fire_in_tutorial);
    ExpectRaceInterfaceBack();
}

TEST_F(TutorialTest, TheNitroPageStopsTheThrottleFillsAnEmptyTankAndCompletesOnNitro) {
    Taught({1});  // the fire page was taught in an earlier race
    StartTutorialRace();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(car_->is_nitro);
    car_->nitro = 0;
    ASSERT_TRUE(
        HoldUntil(menu_->butt_accel, 30 * kFramesPerSecond, [] { return Menu::auto_tutorial_index == 2; }));
    EXPECT_GT(car_->transform()->position().z, 125.0f);
    EXPECT_FALSE(menu_->help_items[1].go->activeSelf());  // the fire page was skipped
    EXPECT_FLOAT_EQ(CarController::accel, 0);
    EXPECT_FLOAT_EQ(car_->nitro, 200);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The nitro held at once waits for the timer, then completes the page.
    const float shown_at = Menu::last_time_show_tutorial;
    ASSERT_TRUE(
        HoldUntil(menu_->butt_nitro, 3 * kFramesPerSecond, [] { return Menu::auto_tutorial_index == -1; }));
    EXPECT_GE(engine::Time::realtimeSinceStartup() - shown_at, Menu::show_tutorial_duration);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("h2", 0), 1);
    EXPECT_EQ(Menu::last_completed_tutorial_index, 2);
    EXPECT_FLOAT_EQ(car_->nitro, 200);  // no nitro burns while the race stands still
    ExpectRaceInterfaceBack();
}

// --- the offer of a page, and what each page grants ----------------------------------------

class TutorialShowTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        if (HasFatalFailure()) return;
        StartTutorialRace();
        if (HasFatalFailure()) return;
        // The throttle page taught and the race started, the car barely rolling.
        ASSERT_TRUE(HoldUntil(menu_->butt_accel, 3 * kFramesPerSecond,
                              [] { return Menu::auto_tutorial_index == -1; }));
        ASSERT_TRUE(CarController::is_started);
        Dismiss();
    }
    // Marks are set from where the car is now: it may still roll.
    float Z() const { return car_->transform()->position().z; }
    // No page up, nothing taught in this race, the race running.
    void Dismiss() {
        Menu::auto_tutorial_index = -1;
        Menu::last_completed_tutorial_index = -1;
        car_->TutorialTaskCancel();
    }
};

TEST_F(TutorialShowTest, APageOpensOnlyOnItsLevelBeyondItsMarkAndWhenItIsStillToBeTaught) {
    struct Case {
        const char* what;
        float mark;  // relative to the car
        int level;
        int last_completed;
        bool completed, repeatable;
        bool opens;
    };
    const Case cases[] = {
        {"beyond the mark", -1, 0, -1, false, false, true},
        {"not beyond the mark", 1, 0, -1, false, false, false},
        {"on the mark", 0, 0, -1, false, false, false},
        {"another level", -1, 1, -1, false, false, false},
        {"taught before", -1, 0, -1, true, false, false},
        {"taught before, repeatable", -1, 0, -1, true, true, true},
        {"a later page completed in this race", -1, 0, 3, false, false, false},
        {"the page itself completed in this race", -1, 0, 2, false, false, false},
        {"an earlier page completed in this race", -1, 0, 1, false, false, true},
    };
    HelpItem& nitro = menu_->help_items[2];
    for (const Case& c : cases) {
        Dismiss();
        Menu::last_completed_tutorial_index = c.last_completed;
        nitro.is_completed = c.completed;
        nitro.is_repeatability = c.repeatable;
        car_->TutorialShow(2, Z() + c.mark, c.level);
        EXPECT_EQ(PageUp(2), c.opens) << c.what;
        EXPECT_EQ(engine::Time::timeScale() == 0, c.opens) << c.what;
    }
}

TEST_F(TutorialShowTest, ARunningPageIsNotOpenedAgain) {
    car_->TutorialShow(3, Z() - 1, 0);
    ASSERT_TRUE(PageUp(3));
    const float shown_at = Menu::last_time_show_tutorial;
    Frames(10);
    car_->TutorialShow(3, Z() - 1, 0);
    EXPECT_FLOAT_EQ(Menu::last_time_show_tutorial, shown_at);  // its timer did not restart
}

TEST_F(TutorialShowTest, TheNitroPageTakesTheThrottleAndFillsOnlyAnEmptyTank) {
    for (float before : {0.0f, 50.0f, 6000.0f}) {
        Dismiss();
        car_->nitro = before;
        CarController::accel = 1;
        car_->TutorialShow(2, Z() - 1, 0);
        EXPECT_FLOAT_EQ(CarController::accel, 0) << before;
        EXPECT_FLOAT_EQ(car_->nitro, before == 0 ? 200.0f : before) << before;
    }
}

TEST_F(TutorialShowTest, TheGunPagesGrantTheShotsTheyTeach) {
    struct Case {
        int page, level, ammo_before, ammo_after;
    };
    const Case cases[] = {{1, 0, 0, 1}, {1, 0, 3, 3}, {5, 2, 0, 1}, {5, 2, 2, 2}, {7, 4, 0, 1},
                          {6, 3, 0, 2}, {6, 3, 1, 2}, {6, 3, 2, 2}, {6, 3, 5, 5}};
    for (const Case& c : cases) {
        Dismiss();
        car_->is_can_fire_in_tutorial = false;
        car_->SetGunAmmo(c.ammo_before);
        Main::current_level = menu_->levels[static_cast<size_t>(c.level)];
        car_->TutorialShow(c.page, Z() - 1, c.level);
        EXPECT_TRUE(PageUp(c.page)) << c.page;
        EXPECT_EQ(car_->GunAmmo, c.ammo_after) << c.page << " from " << c.ammo_before;
        EXPECT_TRUE(car_->is_can_fire_in_tutorial) << c.page;
    }
    Dismiss();
    car_->is_can_fire_in_tutorial = false;
    car_->TutorialShow(3, Z() - 1, 4);  // the tilt page gives no shot and allows none
    EXPECT_FALSE(car_->is_can_fire_in_tutorial);
}

// --- completing a page ----------------------------------------------------------------------

struct TaskCase {
    int page;
    const char* input;  // a race button held, or a key pressed
    bool is_key;
};

class TutorialTaskTest : public TutorialShowTest, public ::testing::WithParamInterface<TaskCase> {
protected:
    void Input(bool on) {
        const TaskCase& c = GetParam();
        if (!c.is_key) {
            const std::string name = c.input;
            Button& b = name == "butt_nitro"        ? menu_->butt_nitro
                        : name == "butt_tilt_right" ? menu_->butt_tilt_right
                                                    : menu_->butt_accel;
            Hold(b, on);
            return;
        }
        engine::RawInput raw;
        if (on) raw.keys.insert(c.input);
        engine::Input::Feed(raw);
    }
};

TEST_P(TutorialTaskTest, ThePageCompletesOnItsInputOnlyOnceItsTimerRanOut) {
    const TaskCase& c = GetParam();
    car_->TutorialShow(c.page, Z() - 1, 0);
    ASSERT_TRUE(PageUp(c.page));
    // Given during the page's time, the input is ignored.
    for (int i = 0; i < kFramesPerSecond; ++i) {
        Input(i % 2 == 0);
        Frames(1);
    }
    Input(false);
    Frames(1);
    EXPECT_TRUE(PageUp(c.page)) << "completed within its time";
    Frames(kFramesPerSecond);  // the time has run out
    EXPECT_TRUE(PageUp(c.page)) << "completed without its input";
    for (int i = 0; i < 4 && Menu::auto_tutorial_index != -1; ++i) {
        Input(i % 2 == 0);
        Frames(1);
    }
    Input(false);
    EXPECT_EQ(Menu::auto_tutorial_index, -1);
    EXPECT_EQ(Menu::last_completed_tutorial_index, c.page);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::Help(c.page), 0), 1);
    ExpectRaceInterfaceBack();
}

INSTANTIATE_TEST_SUITE_P(Pages, TutorialTaskTest,
                         ::testing::Values(TaskCase{2, "butt_nitro", false},
                                           TaskCase{3, "butt_tilt_right", false}, TaskCase{4, "x", true},
                                           TaskCase{4, "gamepad a", true}, TaskCase{4, "butt_accel", false}),
                         [](const auto& info) {
                             std::string name =
                                 "page" + std::to_string(info.param.page) + "_" + info.param.input;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(TutorialShowTest, TheFuelPageIgnoresTheBackKeys) {
    // No input source runs in the test: feed an empty frame twice, so no lifted finger lingers.
    engine::Input::Feed(engine::RawInput());
    engine::Input::Feed(engine::RawInput());
    car_->TutorialShow(4, Z() - 1, 0);
    Frames(2 * kFramesPerSecond);
    ASSERT_TRUE(PageUp(4));
    for (const char* key : {"gamepad b", "gamepad back"}) {
        engine::RawInput raw;
        raw.keys.insert(key);
        engine::Input::Feed(raw);
        Frames(1);
        engine::Input::Feed(engine::RawInput());
        Frames(1);
        EXPECT_TRUE(PageUp(4)) << key;
    }
    // The first gamepad button is a tap.
    engine::RawInput raw;
    raw.keys.insert("gamepad a");
    engine::Input::Feed(raw);
    Frames(1);
    EXPECT_EQ(Menu::auto_tutorial_index, -1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("h4", 0), 1);
}

TEST_F(TutorialShowTest, CompletingWithoutARunningPageOrBeforeItsTimeOnlyLogsTheFailure) {
    car_->TutorialTaskComplete();
    EXPECT_TRUE(LoggedLine("TutorialTaskCompleteFAIL: -1/-1time: "));

    car_->TutorialShow(3, Z() - 1, 0);
    car_->TutorialTaskComplete();
    EXPECT_TRUE(LoggedLine("TutorialTaskCompleteFAIL: 3/-1time: 1.5"));
    EXPECT_TRUE(PageUp(3));
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs("h3"));

    // A page whose task was already counted does not count twice.
    Frames(2 * kFramesPerSecond);
    Menu::last_completed_tutorial_index = 3;
    car_->TutorialTaskComplete();
    EXPECT_TRUE(LoggedLine("TutorialTaskCompleteFAIL: 3/3time: -"));
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs("h3"));
}

TEST_F(TutorialShowTest, CancellingAPageHandsTheRaceBack) {
    car_->TutorialShow(2, Z() - 1, 0);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    car_->TutorialTaskCancel();
    ExpectRaceInterfaceBack();
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs("h2"));
}

TEST_F(TutorialShowTest, ThePauseWindowOverAPageBringsThePageBackOnResume) {
    car_->TutorialShow(2, Z() - 1, 0);
    menu_->Escape();
    ASSERT_TRUE(Menu::is_paused);
    EXPECT_TRUE(Menu::is_tutorial_paused);
    EXPECT_EQ(WindowGUI::current, menu_->w_pause);
    menu_->ButtonHelp();  // no browsing over a page being taught
    EXPECT_EQ(WindowGUI::current, menu_->w_pause);
    menu_->Escape();
    EXPECT_FALSE(Menu::is_paused);
    EXPECT_TRUE(PageUp(2));
    EXPECT_EQ(WindowGUI::current, menu_->w_gameplay);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

// --- a headless run of the tutorial, as the command line offers it -------------------------

TEST(TutorialHeadlessRun, ALevelRecordRacesATestSceneAndTeachesTheThrottle) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("rr-tutorial-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "0 scene test_tutorial\n3 press butt_accel\n";
    const fs::path report = dir / "report.json";
    const std::string command =
        std::string(RR_BINARY_DIR) + "/rotten-road --headless --profile " + (dir / "p").string() +
        " --level 0:test_tutorial --set-pref isLogs=1 --script " + (dir / "script.txt").string() +
        " --seconds 9 --report " + report.string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::ParseJson(text.str());
    ASSERT_TRUE(json.has_value()) << text.str();
    const engine::Json& r = *json;
    EXPECT_EQ(r["race"]["level"], "0");
    EXPECT_TRUE(r["race"]["started"].get<bool>());
    const auto& scenes = r["scenes"];
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "test_tutorial"), scenes.end());
    EXPECT_EQ(r["profile"]["h0"]["value"], 1);
    bool completed = false;
    for (const auto& line : r["log"])
        if (line["text"].get<std::string>().rfind("TutorialTaskComplete: 0/-1", 0) == 0) completed = true;
    EXPECT_TRUE(completed);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
