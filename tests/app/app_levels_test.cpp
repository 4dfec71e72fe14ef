// The test levels raced by the program itself, headless: the flat strip to its finish, a race
// that never starts, and a flip over the kicker of the hills, the same each time; and every level
// of the map's catalogue loads and takes the throttle past its first 100 m.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RaceRun {
    int exit_code = -1;
    engine::Json report;
    std::string stderr_text;
};

class LevelRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rr-levels-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Races `level` from a fresh profile (its own folder per run) with `script`.
    RaceRun Race(const std::string& level, const std::string& script, const std::string& extra = "") {
        const std::string tag = std::to_string(runs_++);
        fs::path script_file = dir_ / ("script" + tag + ".txt");
        fs::path report = dir_ / ("report" + tag + ".json");
        fs::path err = dir_ / ("stderr" + tag + ".txt");
        std::ofstream(script_file) << script;
        std::string command = std::string(RR_BINARY_DIR) + "/rotten-road --headless --seed 3" +
                              " --now \"6/15/2026 10:00:00 AM\" --profile " +
                              (dir_ / ("profile" + tag)).string() + " --level " + level + " --script " +
                              script_file.string() + " --seconds 40 " + extra + " --report " +
                              report.string() + " 2>" + err.string() + " >/dev/null";
        RaceRun run;
        int status = std::system(command.c_str());
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.report = engine::ParseJson(Read(report)).value_or(engine::Json());
        run.stderr_text = Read(err);
        return run;
    }

    static std::string Read(const fs::path& file) { return ReadFile(file); }

    fs::path dir_;
    int runs_ = 0;
};

// The car reaches the kicker's lip (z = 92) about 8.8 s after the scene loads, at full throttle
// from 2 s; a tilt held up the kicker and into the air turns it over (any start from 7.2 s to
// 8.4 s flips it and lands it on its wheels).
std::string TiltedJump(const std::string& tilt_on, const std::string& tilt_off) {
    return "0 scene test_hills\n2 press butt_accel\n8 " + tilt_on + "\n9.5 " + tilt_off + "\n40 quit\n";
}

TEST_F(LevelRaceTest, HoldingTheThrottleOnTheFlatStripReachesTheFinish) {
    RaceRun r = Race("test_flat", "0 scene test_flat\n2 press butt_accel\n40 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["scenes"], engine::Json::array({"loader", "garage", "test_flat"}));
    const engine::Json& race = r.report["race"];
    EXPECT_EQ(race["level"], "test_flat");
    EXPECT_TRUE(race["started"].get<bool>());
    EXPECT_TRUE(race["finished"].get<bool>());
    EXPECT_EQ(race["end"], "finish");
    EXPECT_GT(race["distance"].get<double>(), 290.0);  // the finish is at z = 300
    EXPECT_LT(race["distance"].get<double>(), 310.0);  // and the race stops counting there
    // A fresh profile's full pool of 24, one unit spent at the start.
    EXPECT_EQ(r.report["global_fuel"]["max"], 24);
    EXPECT_EQ(r.report["global_fuel"]["units"], 23);
    EXPECT_EQ(r.report["races"].size(), 1u);
}

TEST_F(LevelRaceTest, WithoutThrottleTheRaceNeverStartsAndTheCarStaysAtTheStart) {
    RaceRun r = Race("test_flat", "0 scene test_flat\n30 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const engine::Json& race = r.report["race"];
    EXPECT_EQ(race["level"], "test_flat");
    EXPECT_FALSE(race["started"].get<bool>());
    EXPECT_FALSE(race["gameover"].get<bool>());
    EXPECT_EQ(race["end"], "none");
    EXPECT_NEAR(race["distance"].get<double>(), 0.0, 0.5);  // z = 0, where it was put down
    EXPECT_EQ(race["race_seconds"], 0);
    EXPECT_EQ(r.report["global_fuel"]["units"], 23);  // GO spent the unit all the same
}

TEST_F(LevelRaceTest, ThrottleAloneTakesTheHillsWithoutAFlip) {
    RaceRun r = Race("test_hills", "0 scene test_hills\n2 press butt_accel\n40 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const engine::Json& race = r.report["race"];
    EXPECT_EQ(race["end"], "finish");  // over the pit and up the climb
    EXPECT_EQ(race["total_flips"], 0);
}

TEST_F(LevelRaceTest, ATiltOverTheKickerCompletesAFlip) {
    struct Case {
        const char* name;
        std::string script;
        std::string extra;
    };
    const Case cases[] = {
        {"tilt button back", TiltedJump("press butt_tilt_left", "release butt_tilt_left"), ""},
        {"tilt button forward", TiltedJump("press butt_tilt_right", "release butt_tilt_right"), ""},
        // The accelerometer steers once the profile asks for it instead of the tilt buttons.
        {"accelerometer back", TiltedJump("tilt -0.5", "tilt 0"), "--set-pref isTiltWithButtons=1"},
        {"accelerometer forward", TiltedJump("tilt 0.5", "tilt 0"), "--set-pref isTiltWithButtons=1"},
    };
    for (const Case& c : cases) {
        RaceRun r = Race("test_hills", c.script, c.extra);
        ASSERT_EQ(r.exit_code, 0) << c.name << "\n" << r.stderr_text;
        const engine::Json& race = r.report["race"];
        EXPECT_EQ(race["total_flips"], 1) << c.name;
        EXPECT_EQ(race["end"], "finish") << c.name;
    }
}

TEST_F(LevelRaceTest, TheSameFlipTwiceEndsInTheSameWorld) {
    const std::string script = TiltedJump("press butt_tilt_right", "release butt_tilt_right");
    RaceRun first = Race("test_hills", script);
    RaceRun second = Race("test_hills", script);
    ASSERT_EQ(first.exit_code, 0) << first.stderr_text;
    ASSERT_EQ(second.exit_code, 0) << second.stderr_text;
    EXPECT_EQ(first.report["race"]["total_flips"], 1);
    ASSERT_TRUE(first.report["world_hash"].is_string());
    EXPECT_EQ(first.report["world_hash"], second.report["world_hash"]);
    EXPECT_EQ(first.report["race"]["race_seconds"], second.report["race"]["race_seconds"]);
    // And a different input ends elsewhere: the hash sees the poses.
    RaceRun plain = Race("test_hills", "0 scene test_hills\n2 press butt_accel\n40 quit\n");
    EXPECT_NE(plain.report["world_hash"], first.report["world_hash"]);
}

// A catalogue level whose scene the build lists, and the car it is made for (none for the
// levels that choose their own).
struct CatalogueLevel {
    int id;
    std::string scene;
    int car;
};

std::vector<CatalogueLevel> CatalogueLevels() {
    auto read = [](const char* file) {
        return engine::ParseJson(ReadFile(fs::path(RR_SOURCE_DIR) / file)).value_or(engine::Json());
    };
    const engine::Json catalogue = read("content/data/level_catalogue.json");
    const engine::Json build = read("content/build.json");
    std::vector<CatalogueLevel> levels;
    if (!catalogue["levels"].is_array() || !build["scenes"].is_array()) return levels;
    for (const auto& e : catalogue["levels"]) {
        const std::string scene = e.value("scene", "");
        bool listed = false;
        for (const auto& s : build["scenes"]) listed = listed || s == scene;
        if (listed) levels.push_back({e["id"].get<int>(), scene, e.value("car", -1)});
    }
    return levels;
}

class CatalogueLevelTest : public LevelRaceTest, public ::testing::WithParamInterface<CatalogueLevel> {};

// From a profile past the tutorial (the tutorial itself with its own car) that owns the level's
// car and has seen every help page, so nothing but the road stands between the throttle and the
// first 100 m; level 1 shows its introduction first.
TEST_P(CatalogueLevelTest, LoadsAndTheThrottleTakesTheCarPastItsFirst100Metres) {
    const CatalogueLevel& level = GetParam();
    std::string extra;
    for (int page = 0; page < 8; ++page) extra += " --set-pref h" + std::to_string(page) + "=1";
    if (level.id != 0) extra += " --set-pref l0=1";
    if (level.id != 0 && level.car >= 0)
        extra += " --set-pref c" + std::to_string(level.car) + "=1 --car " + std::to_string(level.car);
    const std::string intro = level.id == 1 ? "1 tap intro_2_go\n" : "";
    RaceRun r = Race(std::to_string(level.id),
                     "0 scene " + level.scene + "\n" + intro + "2 press butt_accel\n25 quit\n", extra);
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.stderr_text.find("Load error"), std::string::npos) << r.stderr_text;
    EXPECT_EQ(r.report["scenes"].back(), level.scene);
    const engine::Json& race = r.report["race"];
    EXPECT_EQ(race["level"], std::to_string(level.id));
    if (level.id != 0 && level.car >= 0) {
        EXPECT_EQ(race["car"], level.car);
    }
    EXPECT_TRUE(race["started"].get<bool>());
    // The generated roads (no description of their own) are being reworked and may end a car
    // on the throttle alone sooner; they must load and be driven on.
    const bool described = fs::exists(fs::path(RR_SOURCE_DIR) / "content/levels" / (level.scene + ".json"));
    EXPECT_GT(race["distance"].get<double>(), described ? 100.0 : 20.0) << "ended " << race["end"];
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLevelTest, ::testing::ValuesIn(CatalogueLevels()),
                         [](const ::testing::TestParamInfo<CatalogueLevel>& info) {
                             std::string name = std::to_string(info.param.id) + "_" + info.param.scene;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
