// The first story levels raced by the program itself, headless, from the garage as GO does: the
// autopilot answers the tutorial's pages on its way through level 0, its first finish of level 1
// in the Veteran settles the profile, and the levels that ask for nitro cannot be finished on the
// throttle alone. (The autopilot's finishes of each level on seeds 1-10 are in autopilot_test.cpp.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = RR_SOURCE_DIR;
constexpr int kTutorialCar = 9;  // Harvester VR1 drives until level 0 has points
constexpr int kVeteran = 0;      // level 1's own car
constexpr int kPeacemaker = 1;   // level 2's
constexpr int kSlogger = 2;      // level 3's

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The z of the scene's finish trigger: the race's length as the car reads it.
std::optional<double> FinishZ(const std::string& scene) {
    auto json = engine::ParseJson(Read(kSource / "content/scenes" / (scene + ".json")));
    if (!json || !(*json)["objects"].is_array()) return std::nullopt;
    for (const auto& o : (*json)["objects"])
        if (o.value("name", "") == "finish") return o["transform"]["position"][2].get<double>();
    return std::nullopt;
}

struct StoryRun {
    const char* name;
    int level;
    const char* script;  // a script file, or null: the autopilot drives
    const char* prefs;   // extra command-line values
    int car;             // the car that must have driven
};

class StoryLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rr-story-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Races `run` from a fresh profile; the report, or null when there is none.
    engine::Json Race(const StoryRun& run, int* exit_code, std::string* errors) {
        const std::string tag = std::to_string(runs_++);
        fs::path report = dir_ / ("report" + tag + ".json");
        fs::path err = dir_ / ("stderr" + tag + ".txt");
        std::string command =
            std::string(RR_BINARY_DIR) + "/rotten-road --headless --seed 3" +
            " --now \"6/15/2026 10:00:00 AM\" --profile " + (dir_ / ("profile" + tag)).string() +
            " --level " + std::to_string(run.level) +
            (run.script ? " --script " + std::string(run.script) : std::string(" --autopilot")) +
            " --seconds 100 --set-pref isLogs=1 " + run.prefs + " --report " + report.string() + " 2>" +
            err.string() + " >/dev/null";
        int status = std::system(command.c_str());
        *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        *errors = Read(err);
        return engine::ParseJson(Read(report)).value_or(engine::Json());
    }

    static bool Logged(const engine::Json& report, const std::string& text) {
        if (!report["log"].is_array()) return false;
        for (const auto& line : report["log"])
            if (line["text"].is_string() && line["text"].get<std::string>().find(text) != std::string::npos)
                return true;
        return false;
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(StoryLevelTest, TheAutopilotCompletesEveryTutorialPageOnTheWay) {
    const StoryRun run{"tutorial pages", 0, nullptr, "", kTutorialCar};
    int exit_code = -1;
    std::string errors;
    engine::Json report = Race(run, &exit_code, &errors);
    ASSERT_EQ(exit_code, 0) << errors;
    // Throttle, fire, nitro, tilt and fuel, in that order, each after the one before.
    for (const char* step :
         {"TutorialTaskComplete: 0/-1", "TutorialTaskComplete: 1/0", "TutorialTaskComplete: 2/1",
          "TutorialTaskComplete: 3/2", "TutorialTaskComplete: 4/3"})
        EXPECT_TRUE(Logged(report, step)) << step;
    EXPECT_EQ(report["race"]["end"], "finish");
    EXPECT_EQ(report["race"]["car"], kTutorialCar);
}

// The first finish of level 1 with its own car, read back from the profile the run leaves: coins
// by the condition (100 % before the race, so coins = points), the best points and one attempt,
// the car worn to its floor, the full distance, and the pool's 30 % refund on top of the unit the
// start spent (10 - 1 + round(0.3 * 24) = 16).
TEST_F(StoryLevelTest, TheOwnCarsFirstFinishSettlesTheProfile) {
    const StoryRun run{"own car, settled", 1, nullptr, "--set-pref l0=1 --set-pref c0=1 --set-pref gf=10",
                       kVeteran};
    int exit_code = -1;
    std::string errors;
    const engine::Json report = Race(run, &exit_code, &errors);
    ASSERT_EQ(exit_code, 0) << errors;
    const engine::Json& race = report["race"];
    ASSERT_EQ(race["end"], "finish") << errors;
    const auto value = [&](const char* key) {
        const engine::Json& entry = report["profile"][key];
        return entry.is_object() ? entry["value"].get<int>() : -1;
    };
    const int points = race["points"].get<int>();
    EXPECT_GT(points, 0);
    EXPECT_EQ(race["final_coins"].get<int>(), points);
    EXPECT_EQ(value("co"), points);
    EXPECT_EQ(value("l1"), points);
    EXPECT_EQ(value("l1att"), 1);
    EXPECT_EQ(value("c0hp"), 20);
    EXPECT_EQ(value("l1d"), 300);
    EXPECT_EQ(value("gf"), 16);
    EXPECT_EQ(report["global_fuel"]["units"], 16);
    EXPECT_EQ(race["results"]["complete_hp_label"], "20%");  // what the finish left of its 100 %
    EXPECT_EQ(race["results"]["complete_coins_label"], std::to_string(points));
}

TEST_F(StoryLevelTest, TheLevelsThatAskForNitroAreNotFinishedOnTheThrottleAlone) {
    struct Case {
        int level;
        const char* prefs;
        int car;
        bool has_gun;  // the tutorial car's page past the ramp or the boss gets its shot
    };
    const Case cases[] = {
        {2, "", kTutorialCar, true},
        {3, "", kTutorialCar, true},
        {2, "--set-pref l0=1 --set-pref c1=1 --set-pref c1nit=1", kPeacemaker, false},
        {3, "--set-pref l0=1 --set-pref c2=1 --set-pref c2nit=1 --set-pref c2fuel=2", kSlogger, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.prefs);
        const std::string script = "0 scene level_" + std::to_string(c.level) + "\n2 press butt_accel\n" +
                                   (c.has_gun ? "25 tap butt_fire\n" : "") + "90 quit\n";
        const std::string file = "throttle_only_" + std::to_string(runs_) + ".txt";
        std::ofstream(dir_ / file) << script;
        const std::string path = (dir_ / file).string();
        const StoryRun run{"throttle only", c.level, path.c_str(), c.prefs, c.car};
        int exit_code = -1;
        std::string errors;
        engine::Json report = Race(run, &exit_code, &errors);
        ASSERT_TRUE(report["race"].is_object()) << errors;
        EXPECT_EQ(report["race"]["car"], c.car);
        EXPECT_TRUE(report["race"]["started"].get<bool>());
        EXPECT_TRUE(report["race"]["gameover"].get<bool>());
        EXPECT_NE(report["race"]["end"], "finish");
        EXPECT_LT(report["race"]["distance"].get<double>(),
                  *FinishZ("level_" + std::to_string(c.level)) - 100);
    }
}

}  // namespace
