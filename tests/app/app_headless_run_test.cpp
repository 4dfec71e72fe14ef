// The program itself, run headless as players' tools and CI run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Starts the built rotten-road binary as a child process and judges it by what it leaves behind:
// the exit code, the JSON report and stderr. A test puts together a string of flags, hands it to
// Run and compares the parsed report with the values it expects. Scripts, content and stored
// profiles are written under the fixture's temporary folder before Run is called. That folder
// lasts for the whole test, so cases that must not inherit a profile delete it or use another
// folder.
struct RunResult {
    int exit_code = -1;
    engine::Json report;
    std::string stderr_text;
};

// The process id and the test name together make the folder's name, so tests run in parallel
// processes do not share files.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rr-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and process ids come round again, so leftovers are
        // cleared before the folder is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The arguments are pasted into a shell command, so a value with spaces must bring its own
    // quotes, as the --now values below do. The report and stderr go to fixed names in dir_, and
    // each call replaces those of the call before.
    RunResult Run(const std::string& args) {
        RunResult result;
        fs::path report = dir_ / "report.json";
        fs::path err = dir_ / "stderr.txt";
        // Without this, a second run that wrote no report would be judged by the report of the
        // first.
        fs::remove(report);
        std::string command = std::string(RR_BINARY_DIR) + "/rotten-road " + args + " --report " +
                              report.string() + " 2>" + err.string() + " >/dev/null";
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. Anything but a normal exit becomes
        // -1, a value no test expects.
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(report);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            // A report that is missing or does not parse ends as a default Json, which the
            // is_object checks in the tests catch before fields are read.
            result.report = engine::ParseJson(text.str()).value_or(engine::Json());
        }
        std::ifstream e(err);
        std::stringstream etext;
        etext << e.rdbuf();
        result.stderr_text = etext.str();
        return result;
    }

    std::string Profile() const { return (dir_ / "profile").string(); }

    fs::path dir_;
};

TEST_F(HeadlessRunTest, StartsInTheLoaderAndMovesOnToTheGarage) {
    RunResult r = Run("--headless --profile " + Profile() + " --seconds 5");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    ASSERT_TRUE(r.report.is_object());
    EXPECT_EQ(r.report["scenes"], engine::Json::array({"loader", "garage"}));
    // The simulation steps 60 times a second, so 5 s make 5 * 60 = 300 frames.
    EXPECT_EQ(r.report["frames"], 300);
    EXPECT_DOUBLE_EQ(r.report["sim_seconds"].get<double>(), 5.0);
    EXPECT_DOUBLE_EQ(r.report["game_seconds"].get<double>(), 5.0);
    EXPECT_EQ(r.report["exit"], 0);
    EXPECT_TRUE(r.report["profile"].is_object());
    EXPECT_TRUE(r.report["log"].is_array());
    // SetUp makes only dir_, so both the profile folder and the database in it must come from the
    // run.
    EXPECT_TRUE(fs::exists(dir_ / "profile" / "profile.db"));
}

TEST_F(HeadlessRunTest, FramesLimitTheRun) {
    RunResult r = Run("--headless --profile " + Profile() + " --frames 7");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["frames"], 7);
    // The same rate the other way round: 7 frames are 7 / 60, about 0.1167 s.
    EXPECT_NEAR(r.report["sim_seconds"].get<double>(), 7.0 / 60.0, 1e-6);
}

TEST_F(HeadlessRunTest, TheReportListsEveryProfileKeyWithItsKind) {
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(dir_ / "profile" / "profile.db"));
        store.SetString("player_name", "Mad Max");
        store.SetInt("launch_count", 3);  // a plain number nothing at start reads
    }
    RunResult r = Run("--headless --profile " + Profile() + " --frames 3");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const engine::Json& profile = r.report["profile"];
    EXPECT_EQ(profile["player_name"], (engine::Json{{"kind", "string"}, {"value", "Mad Max"}}));
    EXPECT_EQ(profile["launch_count"], (engine::Json{{"kind", "int"}, {"value", 3}}));
}

TEST_F(HeadlessRunTest, BadFlagsExitWithTwoAndSayWhy) {
    // One bad flag per string: a count that is no number, a size without its two parts, and a flag
    // that does not exist.
    for (const char* args : {"--headless --frames minus", "--headless --window big", "--wat"}) {
        RunResult r = Run(args);
        EXPECT_EQ(r.exit_code, 2) << args;
        EXPECT_NE(r.stderr_text.find("rotten-road:"), std::string::npos) << args;
    }
}

TEST_F(HeadlessRunTest, ABrokenContentFolderIsAnErrorInTheReportNotACrash) {
    fs::create_directories(dir_ / "content");
    // The file exists but cannot be parsed. The run still has to write its report, with the same
    // exit code inside it as the process returns.
    std::ofstream(dir_ / "content" / "build.json") << "{ not json";
    RunResult r =
        Run("--headless --profile " + Profile() + " --frames 3 --content " + (dir_ / "content").string());
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_EQ(r.report["exit"], 1);
    bool logged = false;
    // One and the same line must be an error and name the file; an error about something else is
    // not enough.
    for (auto& line : r.report["log"])
        if (line["level"] == "error" &&
            line["text"].get<std::string>().find("build.json") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
}

TEST_F(HeadlessRunTest, AScriptHoldingTheThrottleDrivesTheRaceToTheFinish) {
    // Each script line is a time in seconds and a command, and a line starting with # is skipped.
    // The --seconds limit of 90 leaves room for the quit at 60.
    std::ofstream(dir_ / "drive.script")
        << "# to the finish\n0 scene test_flat_road\n2 press butt_accel\n60 quit\n";
    RunResult r = Run("--headless --profile " + Profile() + " --level test_flat_road --script " +
                      (dir_ / "drive.script").string() + " --seconds 90");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["scenes"], engine::Json::array({"loader", "garage", "test_flat_road"}));
    const engine::Json& race = r.report["race"];
    EXPECT_EQ(race["end"], "finish");
    EXPECT_TRUE(race["started"].get<bool>());
    EXPECT_EQ(race["car"], 9);  // a fresh profile drives the tutorial car
    // A fresh pool holds 24 units and the race takes one: 24 - 1 = 23.
    EXPECT_EQ(r.report["global_fuel"]["units"], 23);
    EXPECT_EQ(r.report["races"].size(), 1u);
}

// Without --seconds or --frames a headless run stops after ten seconds, unless its script ends
// the run with its own quit: then it runs to that quit.
TEST_F(HeadlessRunTest, AScriptThatQuitsRunsToItsQuitAndAnyOtherRunStopsAtTen) {
    struct Case {
        const char* script;
        double stops_at;
    } cases[] = {
        {"25 quit\n", 25.0},
        {"3 key escape\n", 10.0},
    };
    for (const Case& c : cases) {
        std::ofstream(dir_ / "run.script") << c.script;
        // The second case must start from a fresh profile too, not from what the first one saved.
        fs::remove_all(dir_ / "profile");
        RunResult r =
            Run("--headless --profile " + Profile() + " --script " + (dir_ / "run.script").string());
        ASSERT_EQ(r.exit_code, 0) << c.script << r.stderr_text;
        // The tolerance of 0.1 s is six frames at 60 a second.
        EXPECT_NEAR(r.report["sim_seconds"].get<double>(), c.stops_at, 0.1) << c.script;
    }
}

// The pause button stops the race; the back key, or the pause window's own button, takes it up
// again: the time line shows both, a second apart, and the race clock does not run in between.
TEST_F(HeadlessRunTest, ThePauseButtonPausesAndTheBackKeyOrTheWindowResumes) {
    for (const char* resume : {"key escape", "tap w_pause/pause_cancel"}) {
        // The throttle is let go as the pause button is tapped at 2 s, the resume command goes in
        // at 3 s, and the throttle is pressed again at 3.5 s so that the car can still reach the
        // finish.
        std::ofstream(dir_ / "pause.script")
            << "0 scene test_flat\n0.5 press butt_accel\n2 release butt_accel\n"
               "2 tap butt_pause\n3 "
            << resume << "\n3.5 press butt_accel\n40 quit\n";
        fs::remove_all(dir_ / "profile");
        RunResult r = Run("--headless --profile " + Profile() + " --level test_flat --script " +
                          (dir_ / "pause.script").string() + " --seconds 60");
        ASSERT_EQ(r.exit_code, 0) << resume << r.stderr_text;
        std::vector<std::pair<std::string, double>> events;
        for (const auto& e : r.report["timeline"])
            events.emplace_back(e["event"].get<std::string>(), e["t"].get<double>());
        // Finds the first event of that name strictly later than `after`, or -1 when there is
        // none. Each search below starts from the event found before it, so the checks prove the
        // order as well as the presence, and a missing event fails its comparison.
        auto at = [&](const std::string& what, double after) {
            for (const auto& [name, t] : events)
                if (name == what && t > after) return t;
            return -1.0;
        };
        const std::string timeline = r.report["timeline"].dump();
        const double started = at("race_start", 0);
        ASSERT_GT(started, 0) << resume << timeline;
        const double paused = at("pause", started);
        ASSERT_GT(paused, started) << resume << timeline;
        const double resumed = at("resume", paused);
        // A tap's command runs a tenth of a second after the finger lifts.
        EXPECT_NEAR(resumed - paused, resume[0] == 'k' ? 1.0 : 1.12, 0.05) << resume << timeline;
        const double over = at("race_over", resumed);
        EXPECT_GT(over, resumed) << resume << timeline;
        EXPECT_EQ(r.report["race"]["end"], "finish") << resume;
        // The paused time is missing from the race clock.
        const double race_seconds = r.report["race"]["race_seconds"].get<double>();
        // From start to finish the time line counts the pause and the race clock does not, so the
        // difference of the two must equal the pause, about one second.
        EXPECT_NEAR(over - started - race_seconds, resumed - paused, 0.1) << resume;
    }
}

TEST_F(HeadlessRunTest, TheSameScriptedRaceEndsInTheSameWorld) {
    std::ofstream(dir_ / "drive.script")
        << "0 scene test_flat_road\n1 press butt_accel\n4 tilt 0.3\n6 quit\n";
    std::string args =
        "--headless --seed 5 --now \"12/23/2026 1:05:09 PM\" --level test_flat_road --script " +
        (dir_ / "drive.script").string() + " --seconds 30";
    // Separate profiles let both runs start fresh; with a shared one the second would start from
    // what the first had saved.
    RunResult first = Run(args + " --profile " + (dir_ / "a").string());
    RunResult second = Run(args + " --profile " + (dir_ / "b").string());
    ASSERT_EQ(first.exit_code, 0) << first.stderr_text;
    // Two reports without a hash would compare equal, so the hash must first be shown to exist.
    ASSERT_TRUE(first.report["world_hash"].is_string());
    EXPECT_EQ(first.report["world_hash"], second.report["world_hash"]);
    // Guards against a hollow match, in which neither car moved.
    EXPECT_GT(first.report["race"]["distance"].get<double>(), 1.0);
}

TEST_F(HeadlessRunTest, PreferencesSetBeforeTheStartAreSealedAndDated) {
    // Twenty units and a refill period begun 1500 s before the run: two units come back.
    RunResult r =
        Run("--headless --profile " + Profile() + " --now \"12/23/2026 1:00:00 PM\" --set-pref gf=20" +
            " --set-pref fuel_time=now-1500s --set-pref co=500 --set-pref player_name=Rusty --frames 5");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["global_fuel"]["units"], 22);
    // 1500 s hold two whole periods of 600 s, and 1500 - 1200 = 300 s are left on the timer.
    EXPECT_EQ(r.report["global_fuel"]["timer"], 300);
    EXPECT_EQ(r.report["profile"]["co"]["value"], 500);
    // The command line sets co but not co_hash, so the program must have added it.
    EXPECT_TRUE(r.report["profile"].contains("co_hash"));
    EXPECT_EQ(r.report["profile"]["player_name"]["value"], "Rusty");
    // An unknown name, a word for a number, an unreadable date and a pair without its equals sign
    // are each refused like a bad flag.
    for (const char* bad :
         {"--set-pref nonsense=1", "--set-pref co=lots", "--set-pref fuel_time=tuesday", "--set-pref co"}) {
        RunResult refused = Run(std::string("--headless ") + bad);
        EXPECT_EQ(refused.exit_code, 2) << bad;
    }
}

// The pool as the program finds it at start-up after time away; 600 on the timer means no countdown.
TEST_F(HeadlessRunTest, TheFuelPoolRefillsForTheTimeTheGameWasClosed) {
    struct Case {
        const char* what;
        const char* prefs;
        int units;
        int timer;
        const char* label;
    };
    // 650 s hold one 600 s period, so 23 + 1 = 24, and the full pool shows 600 instead of the 50 s
    // left over. A day holds 144 periods, yet 3 units rise only to 24. A start 60 s in the future
    // gives -60 on the timer and leaves the 20 units alone.
    const Case cases[] = {
        {"fresh profile", "", 24, 600, "24/24"},
        {"23 units, 650 s away: full", "--set-pref gf=23 --set-pref fuel_time=now-650s", 24, 600, "24/24"},
        {"a day away: never past the maximum", "--set-pref gf=3 --set-pref fuel_time=now-86400s", 24, 600,
         "24/24"},
        {"clock set back: nothing added", "--set-pref gf=20 --set-pref fuel_time=now+60s", 20, -60, "20/24"},
    };
    int run = 0;
    for (const Case& c : cases) {
        // The counter gives each case its own profile folder, so preferences set for one do not
        // reach the next.
        RunResult r = Run("--headless --profile " + (dir_ / ("profile" + std::to_string(run++))).string() +
                          " --now \"12/23/2026 1:00:00 PM\" " + c.prefs + " --frames 5");
        ASSERT_EQ(r.exit_code, 0) << c.what << r.stderr_text;
        EXPECT_EQ(r.report["global_fuel"]["units"], c.units) << c.what;
        EXPECT_EQ(r.report["global_fuel"]["timer"], c.timer) << c.what;
        EXPECT_EQ(r.report["global_fuel"]["label"], c.label) << c.what;
    }
}

// --level takes the level's own car when the player owns it, as the way from the map does;
// otherwise the car the player came with drives. --car overrides both.
TEST_F(HeadlessRunTest, ALevelIsRacedInItsOwnCarWhenThePlayerHasIt) {
    struct Case {
        const char* prefs;
        int car;
    };
    // Level 2's own car is 1. It drives when c1 is set, car 0 takes over when it is not, and --car
    // 0 wins even though car 1 is there.
    const Case cases[] = {
        {"--set-pref l0=1 --set-pref c0=1 --set-pref c1=1", 1},
        {"--set-pref l0=1 --set-pref c0=1", 0},
        {"--set-pref l0=1 --set-pref c0=1 --set-pref c1=1 --car 0", 0},
        {"", 9},  // before the tutorial is done the tutorial car drives
    };
    int run = 0;
    for (const Case& c : cases) {
        RunResult r = Run("--headless --profile " + (dir_ / ("profile" + std::to_string(run++))).string() +
                          " --level 2 --seconds 4 " + c.prefs);
        ASSERT_EQ(r.exit_code, 0) << c.prefs << r.stderr_text;
        ASSERT_TRUE(r.report["race"].is_object()) << c.prefs;
        EXPECT_EQ(r.report["race"]["car"], c.car) << c.prefs;
    }
}

TEST_F(HeadlessRunTest, WithoutThrottleTheRaceNeverStarts) {
    RunResult r = Run("--headless --profile " + Profile() + " --level test_flat_road --seconds 8");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_FALSE(r.report["race"]["started"].get<bool>());
    // The comparison is exact, so even a slight roll counted as distance would fail.
    EXPECT_EQ(r.report["race"]["distance"], 0.0);
}

TEST_F(HeadlessRunTest, AMalformedScriptIsRefusedWithTwoAndAMissingTargetStopsWithThree) {
    std::ofstream(dir_ / "bad.script") << "0 scene test_flat_road\nsoon press butt_accel\n";
    RunResult bad = Run("--headless --profile " + Profile() + " --script " + (dir_ / "bad.script").string());
    // The second line has a word where its time belongs, and the message must give that line's
    // number.
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.stderr_text.find("line 2"), std::string::npos) << bad.stderr_text;

    // This script is well formed but names a button that does not exist. That gets its own exit
    // code, and the report is still written.
    std::ofstream(dir_ / "missing.script") << "1 press no_such_button\n";
    RunResult missing = Run("--headless --profile " + Profile() + " --script " +
                            (dir_ / "missing.script").string() + " --seconds 5");
    EXPECT_EQ(missing.exit_code, 3);
    EXPECT_EQ(missing.report["exit"], 3);
}

TEST_F(HeadlessRunTest, AnUnknownLevelIsNamedInTheLog) {
    RunResult r = Run("--headless --profile " + Profile() + " --level 777 --seconds 3");
    bool logged = false;
    for (auto& line : r.report["log"])
        if (line["text"].get<std::string>().find("--level 777") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
    // The unknown level opens no scene of its own: the run goes no further than the garage.
    EXPECT_EQ(r.report["scenes"], engine::Json::array({"loader", "garage"}));
}

}  // namespace
