// The race's own windows, tapped by a script exactly as a finger taps them: the pause window's
// buttons, its help and the way back, the results' restart and garage buttons; the report's race
// figures stop with the race; GO without fuel or without a scene leaves the player where they were.
#include <gtest/gtest.h>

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

// Levels 4, 9, 10 and 12 have no scene in this build: GO logs why, spends no fuel, shows no
// loading screen and leaves the garage answering.
TEST_F(RaceWindowsTest, GoOnALevelWithoutASceneSpendsNothingAndLeavesTheGarageAnswering) {
    AppResult r = Run("--headless --seed 3 --profile " + Profile() +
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
