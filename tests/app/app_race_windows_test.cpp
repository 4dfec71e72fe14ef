// The race's own windows, tapped by a script exactly as a finger taps them: the pause window's
// buttons, its help and the way back, the results' restart and garage buttons; the report's race
// figures stop with the race; GO without fuel or without a scene leaves the player where they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRun.h"

namespace app::test {
namespace {

bool Logged(const engine::Json& report, const std::string& part) {
    for (const auto& line : report["log"])
        if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

class RaceWindowsTest : public AppRunTest {};

TEST_F(RaceWindowsTest, ThePauseWindowsButtonsAnswerTapsAndItsHelpLeadsBackToIt) {
    AppResult r = Run("--headless --seed 3 --profile " + Profile() + " --level test_flat --script " +
                      Script(R"(0 scene test_flat
1 press butt_accel
2 release butt_accel
2.5 tap butt_pause
0 window w_pause
1 tap pause_cancel
0 window w_gameplay
1 tap butt_pause
0 window w_pause
1 tap w_pause/help
0 window w_help
1 tap help_close
0 window w_pause
1 tap pause_to_garage
0 scene garage
1 quit
)"));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const std::vector<std::string> want = {"w_gameplay", "w_pause", "w_gameplay", "w_pause",
                                           "w_help",     "w_pause", "w_loader"};
    EXPECT_TRUE(InOrder(Windows(r.report, true), want));
    EXPECT_EQ(r.report["scenes"].back(), "garage");
}

// After the finish the car rolls off the road's end: neither its speed nor its distance count any
// more. The results' restart runs the level again, with the car the log names.
TEST_F(RaceWindowsTest, TheRaceFiguresStopAtTheFinishAndTheRestartRunsTheLevelAgain) {
    AppResult r = Run("--headless --seed 3 --profile " + Profile() +
                      " --set-pref l0=100 --level test_flat --car 0 --script " + Script(R"(0 scene test_flat
1 press butt_accel
0 window w_complete
1 release butt_accel
8 tap restart_with_fuel
0 scene test_flat
2 quit
)"));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const auto& races = r.report["races"];
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[0]["end"], "finish");
    EXPECT_LT(races[0]["max_speed_kmh"].get<double>(), 200) << "no speed counted in the fall past the end";
    EXPECT_LE(races[0]["distance"].get<double>(), 310);
    EXPECT_EQ(races[1]["level"], "test_flat");
    EXPECT_TRUE(Logged(r.report, "Race: level test_flat with car 0"));
}

TEST_F(RaceWindowsTest, GoWithoutFuelOpensTheNoFuelWindowAndSpendsNothing) {
    AppResult r =
        Run("--headless --seed 3 --profile " + Profile() +
            " --set-pref l0=100 --set-pref c0=1 --set-pref gf=0 --set-pref fuel_time=now --script " +
            Script(R"(0 window w_main_menu
1 tap main_play
0 window w_map
1 tap level_1/lvl_1
2 tap map_go
0 window w_garage
1 tap butt_go
0 window w_fuel_low
1 tap fuel_low_cancel
0 window w_garage
1 quit
)"));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["scenes"], (engine::Json{"loader", "garage"})) << "no race started";
    EXPECT_EQ(r.report["global_fuel"]["units"], 0);
}

// A level whose scene is not part of the build (here level 4's, taken out of a copy of the
// content's scene list): GO logs why, spends no fuel, shows no loading screen and leaves the
// garage answering.
TEST_F(RaceWindowsTest, GoOnALevelWithoutASceneSpendsNothingAndLeavesTheGarageAnswering) {
    const std::filesystem::path content = dir_ / "content";
    std::filesystem::copy(RR_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::string list = Read(content / "build.json");
    const size_t at = list.find("\"level_4\", ");
    ASSERT_NE(at, std::string::npos);
    list.erase(at, std::string("\"level_4\", ").size());
    std::ofstream(content / "build.json", std::ios::trunc) << list;
    AppResult r = Run("--headless --seed 3 --profile " + Profile() + " --content " + content.string() +
                      " --set-pref l0=100 --set-pref l3=100 --level 4 --seconds 4");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_TRUE(Logged(r.report, "cannot be loaded")) << r.stderr_text;
    EXPECT_EQ(r.report["global_fuel"]["units"], 24) << "the unit of fuel stays in the pool";
    for (const auto& w : Windows(r.report, true)) EXPECT_NE(w, "w_loader");
    EXPECT_EQ(r.report["scenes"], (engine::Json{"loader", "garage"}));
}

// Back from a race the map's back leads to the title menu: the loading screen is no window to
// go back to.
TEST_F(RaceWindowsTest, BackOnTheMapAfterARaceLeadsToTheTitleMenu) {
    AppResult r = Run("--headless --seed 3 --profile " + Profile() +
                      " --set-pref l0=100 --set-pref c0=1 --level 1 --script " + Script(R"(0 scene level_1
1 tap intro_2_go
2 press butt_accel
0 window w_complete
1 release butt_accel
2 tap complete_to_garage
0 window w_rate_me_old
1 tap w_rate_me_old/rate_me_later
0 window w_map
1 key escape
0 window w_main_menu
1 quit
)"));
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

// The revive offer's video: watched to its end it brings the wreck back and the race drives on;
// closed early it pays nothing and leaves the offer up, its countdown stopped, for the player to
// take again or decline. The race stands still while the video plays.
TEST_F(RaceWindowsTest, TheReviveVideoBringsTheWreckBackOnlyWhenWatchedToTheEnd) {
    const std::string to_video =
        "0 scene test_bomb\n0.5 press butt_accel\n0 window w_revive\n0.5 release butt_accel\n"
        "1 tap rewarded_revive\n0 window w_rewarded_video\n";
    struct Case {
        const char* what;
        const char* after;
        const char* end;
        bool gameover;
    };
    const Case cases[] = {
        {"watched", "6 press butt_accel\n10 quit\n", "none", false},
        {"closed",
         "1 tap rewarded_video_close\n0 window w_revive\n8 tap revive_cancel\n0 window w_complete\n1 quit\n",
         "crash", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Profile());
        AppResult r = Run("--headless --seed 3 --ads ready --profile " + Profile() +
                          " --level test_bomb --script " + Script(to_video + c.after));
        ASSERT_EQ(r.exit_code, 0) << c.what << ": " << r.stderr_text;
        EXPECT_EQ(r.report["race"]["end"], c.end) << c.what;
        EXPECT_EQ(r.report["race"]["gameover"], c.gameover) << c.what;
    }
}

}  // namespace
}  // namespace app::test
