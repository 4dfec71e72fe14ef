// Bad input from outside the game refuses the run with exit 2 and names what is wrong, and the
// report is still written: command-line values, script lines, profile values, damaged content.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppRun.h"
#include "engine/io/KeyValueStore.h"
#include "game/core/Main.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

// Every log line and stderr, as one text to search.
std::string Said(const AppResult& r) {
    std::string all = r.stderr_text;
    if (r.report.is_object())
        for (const auto& line : r.report["log"]) all += line["text"].get<std::string>() + "\n";
    return all;
}

struct BadCase {
    const char* name;
    std::string args;    // after --headless --profile DIR
    std::string script;  // written to a file passed with --script, when not empty
    const char* said;    // a part of what the run says
    bool report;         // the refusal comes after the start, so the report has it
};

class BadInput : public AppRunTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, ExitsWithTwoNamingTheProblem) {
    const BadCase& c = GetParam();
    std::string args = "--headless --frames 400 --profile " + Profile() + " " + c.args;
    if (!c.script.empty()) args += " --script " + Script(c.script);
    const AppResult r = Run(args);
    EXPECT_EQ(r.exit_code, 2) << Said(r);
    EXPECT_NE(Said(r).find(c.said), std::string::npos) << Said(r);
    if (c.report) {
        ASSERT_TRUE(r.report.is_object()) << "the report is written after the error";
        EXPECT_EQ(r.report["exit"], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"UnknownLevel", "--level no_such_level", "", "--level no_such_level: no such level", true},
        BadCase{"NegativeLevel", "--level -1", "", "--level -1: no such level in the catalogue", true},
        BadCase{"LevelWithUnknownScene", "--level 1:no_scene", "", "--level 1:no_scene: no such level scene",
                true},
        BadCase{"LevelNotUtf8", "--level \"$(printf 'x\\377')\"", "", "no such level scene", true},
        BadCase{"ScriptFolder", "--script /tmp", "", "is a folder", false},
        BadCase{"ScriptTimeNan", "", "nan quit\n", "script line 1: bad time", false},
        BadCase{"ScriptTimeInfinite", "", "0 key escape\ninf quit\n", "script line 2: bad time", false},
        BadCase{"ScriptTimeHuge", "", "1e308 quit\n", "script line 1: bad time", false},
        BadCase{"ScriptUnknownKey", "", "1 key nosuchkey\n", "script line 1: unknown key 'nosuchkey'", false},
        BadCase{"ScriptUnknownScene", "", "1 key escape\n0 scene no_such_scene\n1 quit\n",
                "script line 2: no scene 'no_such_scene'", true},
        BadCase{"CounterAtTheTopOfInt", "--set-pref a1c=2147483647", "", "a1c: 2147483647 is out of range",
                false},
        BadCase{"ConditionAbove100", "--set-pref c0hp=2147483647", "",
                "c0hp: 2147483647 is out of range (0..100)", false},
        BadCase{"NegativeCoins", "--set-pref co=-5", "", "co: -5 is out of range (0..99999)", false},
        BadCase{"NoSuchLastCar", "--set-pref l0=1 --set-pref car_last_id=99", "",
                "car_last_id: 99 is out of range", false},
        BadCase{"NoSuchCarsKey", "--set-pref c12hp=50", "", "c12hp: 50 is out of range (no such car)",
                false}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Content whose MainMenu data is missing, broken or has no secret: the run stops before the
// profile is opened, so the profile sealed with the real secret is untouched.
struct SecretCase {
    const char* name;
    const char* main_menu;  // the file's text; nullptr removes it
};

class MissingSecret : public AppRunTest, public ::testing::WithParamInterface<SecretCase> {};

TEST_P(MissingSecret, IsAFatalStartUpErrorThatLeavesTheProfileAlone) {
    const AppResult seeded = Run("--headless --frames 2 --profile " + Profile() + " --set-pref co=5295");
    ASSERT_EQ(seeded.exit_code, 0) << Said(seeded);
    const fs::path db = fs::path(Profile()) / "profile.db";
    const std::string before = Read(db);

    const fs::path content = dir_ / "content";
    fs::copy(RR_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    if (GetParam().main_menu)
        std::ofstream(content / "data" / "MainMenu.json") << GetParam().main_menu;
    else
        fs::remove(content / "data" / "MainMenu.json");
    const AppResult r =
        Run("--headless --frames 60 --profile " + Profile() + " --content " + content.string(),
            "env -u ROTTEN_ROAD_SECRET ");
    EXPECT_EQ(r.exit_code, 2) << Said(r);
    EXPECT_NE(Said(r).find("The game secret is missing or empty"), std::string::npos) << Said(r);
    EXPECT_NE(Said(r).find("Error getting MainMenu in Main"), std::string::npos) << Said(r);
    EXPECT_EQ(Read(db), before) << "the profile was not opened";
}

INSTANTIATE_TEST_SUITE_P(Content, MissingSecret,
                         ::testing::Values(SecretCase{"Missing", nullptr},
                                           SecretCase{"Broken", "{\"scrt\": "},
                                           SecretCase{"NoSecret", "{\"gggl\": \"\"}"},
                                           SecretCase{"EmptySecret", "{\"scrt\": \"\", \"gggl\": \"\"}"}),
                         [](const ::testing::TestParamInfo<SecretCase>& info) { return info.param.name; });

// A level scene that cannot be raced fails a headless run (exit 3) instead of playing an empty
// level to the end; a script waiting in it does not keep the run going.
struct UnraceableCase {
    const char* name;
    const char* from;  // text in the scene file ...
    const char* to;    // ... replaced by this
    const char* said;
};

class UnraceableLevel : public AppRunTest, public ::testing::WithParamInterface<UnraceableCase> {};

TEST_P(UnraceableLevel, FailsTheHeadlessRunWithExitThree) {
    const fs::path content = dir_ / "content";
    fs::copy(RR_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes" / "test_flat_road.json";
    std::string text = Read(scene);
    const size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::ofstream(scene, std::ios::trunc) << text;
    const AppResult r = Run("--headless --profile " + Profile() + " --content " + content.string() +
                            " --level 1:test_flat_road --script " +
                            Script("0 scene test_flat_road\n5 press butt_accel\n60 quit\n"));
    EXPECT_EQ(r.exit_code, 3) << Said(r);
    EXPECT_NE(
        Said(r).find(std::string("The level scene 'test_flat_road' cannot be raced: ") + GetParam().said),
        std::string::npos)
        << Said(r);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_LT(r.report["sim_seconds"].get<double>(), 30) << "the run stopped at the broken level";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, UnraceableLevel,
    ::testing::Values(UnraceableCase{"Broken", "\"objects\"", "\"objects\" :: ", "nothing of it loaded"},
                      UnraceableCase{"NoFinish", "\"name\": \"finish\"", "\"name\": \"no_finish\"",
                                     "it has no finish"}),
    [](const ::testing::TestParamInfo<UnraceableCase>& info) { return info.param.name; });

// In a window the player who pressed GO for a level that cannot be raced is taken back to the
// garage, told so, and given back the fuel unit GO took.
TEST_F(AppRunTest, InAWindowAnUnraceableLevelLeadsBackToTheGarageWithANotice) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path content = dir_ / "content";
    fs::copy(RR_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes" / "level_2.json";
    std::string text = Read(scene);
    const size_t at = text.find("\"name\": \"finish\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "\"name\": \"no_finish\"");
    std::ofstream(scene, std::ios::trunc) << text;
    const AppResult r =
        Run("--fixed-step --window 640x360 --profile " + Profile() + " --content " + content.string() +
                " --set-pref l0=1 --set-pref l1=100 --set-pref c1=1 --set-pref gf=10 --script " +
                Script("0 window w_main_menu\n1 tap main_play\n0 window w_map\n1 tap level_2/lvl_1\n"
                       "2 tap map_go\n0 window w_garage\n1 tap butt_go\n0 scene level_2\n0 scene garage\n"
                       "0 window w_notice\n1 tap notice_ok\n2 quit\n"),
            "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ");
    if (r.stderr_text.find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << r.stderr_text;
    ASSERT_EQ(r.exit_code, 0) << Said(r);
    EXPECT_NE(Said(r).find("The level scene 'level_2' cannot be raced: it has no finish"), std::string::npos)
        << Said(r);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_EQ(r.report["profile"]["gf"]["value"], 10) << "the unit GO took came back";
    const std::vector<std::string> seen = Windows(r.report, true);
    EXPECT_TRUE(InOrder(seen, {"w_garage", "w_loader", "w_garage+w_notice", "w_garage"}))
        << ::testing::PrintToString(seen);
}

// A profile the game may only read is played on, and the player is told that nothing is saved.
TEST_F(AppRunTest, AProfileThatCanOnlyBeReadIsPlayedOnWithANotice) {
    ASSERT_EQ(Run("--headless --frames 2 --profile " + Profile() + " --set-pref co=5295").exit_code, 0);
    const fs::path db = fs::path(Profile()) / "profile.db";
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(Profile(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write any file; the run gives that up, as a player's account has it.
    const std::string as_player =
        ::geteuid() == 0 ? "setpriv --bounding-set -dac_override --inh-caps -dac_override " : "";
    const AppResult r = Run("--headless --profile " + Profile() + " --script " +
                                Script("0 window w_main_menu\n0 window w_notice\n1 tap notice_ok\n2 quit\n"),
                            as_player);
    fs::permissions(Profile(), fs::perms::owner_all);
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(r.exit_code, 0) << Said(r);
    EXPECT_EQ(r.report["profile"]["co"]["value"], 5295) << "played on its values";
    const std::vector<std::string> seen = Windows(r.report, true);
    EXPECT_TRUE(InOrder(seen, {"w_main_menu+w_notice", "w_main_menu"})) << ::testing::PrintToString(seen);
}

// Every secure value failing at once is the wrong secret, not tampering: the values stay as
// they are and come back with the right secret.
TEST_F(AppRunTest, AWrongSecretLeavesTheProfileForTheRightOne) {
    const std::string seed = "--headless --frames 2 --profile " + Profile() +
                             " --set-pref co=5295 --set-pref c0=1 --set-pref c0hp=45 --set-pref h0=1";
    ASSERT_EQ(Run(seed, "ROTTEN_ROAD_SECRET=right ").exit_code, 0);
    const fs::path db = fs::path(Profile()) / "profile.db";
    auto read = [&] {
        engine::KeyValueStore store;
        EXPECT_TRUE(store.Open(db));
        std::vector<std::string> entries;
        for (const auto& e : store.All()) entries.push_back(e.key + "=" + e.value);
        return entries;
    };
    const auto sealed = read();

    const AppResult wrong =
        Run("--headless --frames 120 --profile " + Profile(), "ROTTEN_ROAD_SECRET=wrong ");
    EXPECT_EQ(wrong.exit_code, 0) << Said(wrong);
    EXPECT_NE(Said(wrong).find("secure values all fail their check"), std::string::npos) << Said(wrong);
    EXPECT_EQ(read(), sealed) << "nothing was reset or resealed";
    // The run played on defaults in memory.
    EXPECT_EQ(wrong.report["profile"]["co"]["value"], 0);

    const AppResult right =
        Run("--headless --frames 120 --profile " + Profile(), "ROTTEN_ROAD_SECRET=right ");
    EXPECT_EQ(right.exit_code, 0) << Said(right);
    EXPECT_EQ(Said(right).find("fail their check"), std::string::npos) << Said(right);
    EXPECT_EQ(right.report["profile"]["co"]["value"], 5295);
}

// A profile an older build resealed without any secret (its content's secret was missing): the
// values are the player's, so they are sealed again with the secret rather than reset.
TEST_F(AppRunTest, ValuesSealedWithoutTheSecretAreSealedAgain) {
    const fs::path db = fs::path(Profile()) / "profile.db";
    {
        fs::create_directories(Profile());
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(db));
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, int>>{{"co", 265}, {"c0", 1}, {"h0", 1}}) {
            ASSERT_TRUE(store.SetInt(key, value));
            ASSERT_TRUE(store.SetString(key + "_hash", game::Main::CalculateFastHash(std::to_string(value))));
        }
    }
    const AppResult r = Run("--headless --frames 60 --profile " + Profile(), "ROTTEN_ROAD_SECRET=right ");
    EXPECT_EQ(r.exit_code, 0) << Said(r);
    EXPECT_NE(Said(r).find("sealed without the game secret"), std::string::npos) << Said(r);
    EXPECT_EQ(r.report["profile"]["co"]["value"], 265);
    EXPECT_EQ(r.report["profile"]["co_hash"]["value"], game::Main::CalculateFastHash("265right"));
}

// A name stored by another tool with bytes that are not UTF-8: the run goes on and its report
// is valid JSON with the bytes replaced.
TEST_F(AppRunTest, ANameThatIsNotUtf8IsCleanedAndTheReportWritten) {
    const AppResult r = Run("--headless --frames 30 --profile " + Profile() +
                            " --set-pref \"player_name=$(printf 'Ro\\377sa')\"");
    EXPECT_EQ(r.exit_code, 0) << Said(r);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_EQ(r.report["profile"]["player_name"]["value"], "Ro\xEF\xBF\xBDsa");
}

}  // namespace
}  // namespace app::test
