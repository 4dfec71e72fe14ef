// A new player's first session, played by the program itself: taps and window waits alone lead
// from the title menu through the tutorial, the first intro, the garage and level 1 back to the
// map, headless and in a real window; the back key, the quit dialog and the script's window waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppRun.h"

namespace app::test {
namespace {

// The races of the walk are driven by a script: a fixed seed keeps them the same every run.
const std::string kWalk = std::string(RR_SOURCE_DIR) + "/tests/scripts/walkthrough.txt";

int ProfileInt(const engine::Json& report, const std::string& key) {
    const auto& p = report["profile"];
    return p.contains(key) ? p[key]["value"].get<int>() : -1;
}

const std::vector<std::string> kFirstSession = {
    "w_main_menu", "w_map",     "w_gameplay", "w_complete", "w_intro_1", "w_loader",      "w_map", "w_garage",
    "w_loader",    "w_intro_2", "w_gameplay", "w_complete", "w_loader",  "w_rate_me_old", "w_map"};

void ExpectFirstSession(const AppResult& r) {
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_TRUE(InOrder(Windows(r.report), kFirstSession));
    EXPECT_EQ(r.report["scenes"],
              (engine::Json{"loader", "garage", "level_0", "garage", "level_1", "garage"}));
    const auto& races = r.report["races"];
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[0]["level"], "0");
    EXPECT_EQ(races[0]["car"], 9) << "the tutorial car drives the tutorial";
    EXPECT_EQ(races[0]["end"], "finish");
    EXPECT_EQ(races[1]["level"], "1");
    EXPECT_EQ(races[1]["car"], 0) << "the Veteran, bought in the garage, drives level 1";
    EXPECT_EQ(races[1]["end"], "finish");
    EXPECT_EQ(ProfileInt(r.report, "c0"), 1);
    EXPECT_GT(ProfileInt(r.report, "l0"), 0);
    EXPECT_GT(ProfileInt(r.report, "l1"), 0);
    // The Veteran is claimed for nothing: the coins are what the two races paid.
    EXPECT_EQ(ProfileInt(r.report, "co"),
              races[0]["final_coins"].get<int>() + races[1]["final_coins"].get<int>());
    // Level 1 spent a unit of fuel from a full pool and its first finish refunded some.
    EXPECT_EQ(r.report["global_fuel"]["units"], 24);
}

class MenuWalkTest : public AppRunTest {};

TEST_F(MenuWalkTest, AFreshProfileWalksFromTheTitleMenuThroughTwoRacesBackToTheMap) {
    AppResult r = Run("--headless --seed 3 --profile " + Profile() + " --script " + kWalk);
    ExpectFirstSession(r);
}

TEST_F(MenuWalkTest, TheSameWalkPlaysInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // On the virtual clock the window draws the same frames the headless run computes, however
    // busy the machine is.
    AppResult r = Run("--fixed-step --seed 3 --profile " + Profile() + " --script " + kWalk,
                      "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ");
    if (r.report.is_null() || r.stderr_text.find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << r.stderr_text;
    ExpectFirstSession(r);
}

// A window on the virtual clock computes the very frames of the headless run: the same seed and
// script give the same race and the same world, drawn.
TEST_F(MenuWalkTest, AFixedStepWindowRacesExactlyAsTheHeadlessRunDoes) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string race = " --seed 5 --level 0 --seconds 50 --script " + std::string(RR_SOURCE_DIR) +
                             "/tests/scripts/level_0.txt";
    AppResult headless = Run("--headless --profile " + Profile() + "-h" + race);
    AppResult window = Run("--fixed-step --profile " + Profile() + "-w" + race,
                           "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ");
    if (window.report.is_null() || window.stderr_text.find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << window.stderr_text;
    ASSERT_EQ(headless.exit_code, 0) << headless.stderr_text;
    ASSERT_EQ(window.exit_code, 0) << window.stderr_text;
    EXPECT_EQ(window.report["frames"], headless.report["frames"]);
    EXPECT_EQ(window.report["world_hash"], headless.report["world_hash"]);
    for (const char* key : {"end", "points", "distance", "zombies_kill", "total_flips", "race_time"})
        EXPECT_EQ(window.report["race"][key], headless.report["race"][key]) << key;
}

TEST_F(MenuWalkTest, BackOnTheTitleMenuAsksToQuitAndTheAnswerEndsTheProgramWell) {
    AppResult r = Run("--headless --profile " + Profile() + " --script " + Script(R"(0 window w_main_menu
1 key escape
0 window w_exit
1 tap exit_cancel
0 window w_main_menu
1 key escape
0 window w_exit
1 tap exit_ok
30 quit
)"));
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_LT(r.report["sim_seconds"].get<double>(), 10) << "exit_ok ended the run, not the script's quit";
    EXPECT_TRUE(InOrder(Windows(r.report), {"w_main_menu", "w_exit", "w_main_menu", "w_exit"}));
}

// The back key in the garage scene, window by window: each leads where the player came from, the
// map first drops the chosen level, the title menu asks to quit.
TEST_F(MenuWalkTest, TheBackKeyLeadsBackWindowByWindow) {
    AppResult r = Run("--headless --profile " + Profile() + " --set-pref l0=100 --script " +
                      Script(R"(0 window w_main_menu
1 tap main_settings
0 window w_settings
1 key escape
0 window w_main_menu
1 tap main_credits
0 window w_about
1 key escape
0 window w_main_menu
1 tap main_play
0 window w_map
1 tap level_1/lvl_1
2 key escape
3 key escape
0 window w_main_menu
1 tap main_play
0 window w_map
1 tap level_1/lvl_1
2 tap map_go
0 window w_garage
1 key escape
0 window w_map
1 key escape
2 key escape
0 window w_main_menu
2 quit
)"));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    // Back on the map with a level chosen only drops the level: the map stays.
    const std::vector<std::string> seen = Windows(r.report);
    EXPECT_TRUE(InOrder(seen, {"w_main_menu", "w_settings", "w_main_menu", "w_about", "w_main_menu", "w_map",
                               "w_main_menu", "w_map", "w_garage", "w_map", "w_main_menu"}));
}

// The back key in a race: it pauses a running race and resumes a paused one, declines the revive
// offer (the race ends as a wreck) and leaves the results for the garage.
TEST_F(MenuWalkTest, TheBackKeyInARacePausesResumesDeclinesTheReviveAndLeavesTheResults) {
    struct Case {
        const char* name;
        const char* args;
        const char* script;
        std::vector<std::string> timeline;  // in this order
        std::vector<std::string> windows;   // in this order
        const char* end;
        const char* last_scene;
    };
    const Case cases[] = {
        {"pause and resume",
         "--level test_flat",
         "0 scene test_flat\n1 press butt_accel\n3 key escape\n4 key escape\n6 quit\n",
         {"race_start", "pause", "resume"},
         {"w_gameplay", "w_pause", "w_gameplay"},
         "none",
         "test_flat"},
        {"revive declined",
         "--level test_bomb --ads ready",
         "0 scene test_bomb\n0.5 press butt_accel\n0 window w_revive\n1 key escape\n0 window w_complete\n1 "
         "quit\n",
         {"race_start", "race_over"},
         {"w_gameplay", "w_revive", "w_complete"},
         "crash",
         "test_bomb"},
        {"results left",
         "--level test_flat",
         "0 scene test_flat\n1 press butt_accel\n0 window w_complete\n2 key escape\n0 scene garage\n1 quit\n",
         {"race_start", "race_over"},
         {"w_gameplay", "w_complete", "w_loader"},
         "finish",
         "garage"},
    };
    for (const Case& c : cases) {
        AppResult r = Run(std::string("--headless --seed 3 --profile ") + Profile() + "-" + c.name[0] + " " +
                          c.args + " --script " + Script(c.script));
        ASSERT_EQ(r.exit_code, 0) << c.name << ": " << r.stderr_text;
        std::vector<std::string> events;
        for (const auto& e : r.report["timeline"]) events.push_back(e["event"].get<std::string>());
        EXPECT_TRUE(InOrder(events, c.timeline)) << c.name;
        EXPECT_TRUE(InOrder(Windows(r.report), c.windows)) << c.name;
        EXPECT_EQ(r.report["race"]["end"], c.end) << c.name;
        EXPECT_EQ(r.report["scenes"].back(), c.last_scene) << c.name;
    }
}

TEST_F(MenuWalkTest, AWindowWaitForANameThatIsNoWindowFailsNamingItsLine) {
    AppResult r = Run("--headless --profile " + Profile() + " --script " +
                      Script("0 window w_main_menu\n1 window w_nowhere\n5 quit\n"));
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.stderr_text.find("script line 2"), std::string::npos) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("w_nowhere"), std::string::npos) << r.stderr_text;
}

TEST_F(MenuWalkTest, AWindowWaitStillOpenWhenTheRunEndsFailsNamingItsLine) {
    AppResult r = Run("--headless --profile " + Profile() + " --seconds 3 --script " +
                      Script("0 window w_main_menu\n0.5 window w_exit\n"));
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.stderr_text.find("script line 2"), std::string::npos) << r.stderr_text;
}

}  // namespace
}  // namespace app::test
