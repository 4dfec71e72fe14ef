// The whole interface without a pointer: a game controller alone, and the keyboard's arrows with
// Return, walk from the title menu through the map, the garage and a race to its results and back
// to the garage, headless and in a real window (where the pad is SDL's virtual controller, read
// back through SDL's game-controller layer as a plugged-in one would be).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppRun.h"

namespace app::test {
namespace {

const std::string kScripts = std::string(RR_SOURCE_DIR) + "/tests/scripts/";
const std::string kXvfb = "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' ";

const std::vector<std::string> kWalk = {"w_main_menu", "w_map",    "w_garage",      "w_loader", "w_intro_2",
                                        "w_complete",  "w_loader", "w_rate_me_old", "w_map",    "w_garage"};

bool Logged(const engine::Json& report, const std::string& text) {
    for (const auto& line : report["log"])
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

class GamepadWalkTest : public AppRunTest, public ::testing::WithParamInterface<const char*> {
protected:
    AppResult Walk(const std::string& script, bool window) {
        const std::string args = std::string(window ? "--fixed-step" : "--headless") +
                                 " --seed 3 --profile " + Profile() + " --set-pref l0=1 --script " +
                                 kScripts + script;
        return Run(args, window ? kXvfb : "");
    }

    static void ExpectWalk(const AppResult& r) {
        ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
        EXPECT_TRUE(InOrder(Windows(r.report), kWalk));
        EXPECT_EQ(r.report["scenes"], (engine::Json{"loader", "garage", "level_1", "garage"}));
        const auto& races = r.report["races"];
        ASSERT_EQ(races.size(), 1u);
        EXPECT_EQ(races[0]["level"], "1");
        EXPECT_EQ(races[0]["car"], 0) << "the Veteran, claimed in the garage by the pad or the keys";
        EXPECT_EQ(races[0]["end"], "finish");
        EXPECT_EQ(r.report["profile"]["c0"]["value"], 1);
    }
};

TEST_P(GamepadWalkTest, TheWalkNeedsNoPointerHeadless) {
    AppResult r = Walk(GetParam(), false);
    ExpectWalk(r);
}

TEST_P(GamepadWalkTest, TheWalkNeedsNoPointerInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    AppResult r = Walk(GetParam(), true);
    if (r.report.is_null() || r.stderr_text.find("no window could open") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display: " << r.stderr_text;
    ExpectWalk(r);
    // The pad's walk went through SDL's controller layer, not around it.
    if (std::string(GetParam()) == "pad_walk.txt") {
        EXPECT_TRUE(Logged(r.report, "Game controller connected"));
    }
}

INSTANTIATE_TEST_SUITE_P(PadAndKeys, GamepadWalkTest, ::testing::Values("pad_walk.txt", "keys_walk.txt"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3); });

class GamepadModeTest : public AppRunTest {};

// The mode follows the last input at once: a touch after the pad gives the pointer back, the
// pad's A takes the highlight again.
TEST_F(GamepadModeTest, APointerAfterThePadSwitchesTheModeAndThePadSwitchesItBack) {
    AppResult r = Run("--headless --profile " + Profile() + " --script " + Script(R"(0 window w_main_menu
1 pad a
2 tap main_settings
0 window w_settings
1 pad b
0 window w_main_menu
1 quit
)"));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    std::vector<std::string> modes;
    for (const auto& line : r.report["log"]) {
        const std::string text = line["text"];
        if (text.find("IsGamePadInput:") != std::string::npos) modes.push_back(text);
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"isControllerInput. IsGamePadInput: True",
                                               "isMouseKeyboard. IsGamePadInput: False",
                                               "isControllerInput. IsGamePadInput: True"}));
    EXPECT_TRUE(InOrder(Windows(r.report), {"w_main_menu", "w_settings", "w_main_menu"}));
}

// The pad's B is the back key: window by window, and on the title menu the quit question, whose
// highlighted answer is the harmless one.
TEST_F(GamepadModeTest, BLeadsBackAndTheQuitQuestionStartsOnCancel) {
    AppResult r = Run("--headless --profile " + Profile() + " --set-pref l0=1 --script " +
                      Script(R"(0 window w_main_menu
1 pad b
0 window w_exit
1 pad a
0 window w_main_menu
1 pad a
0 window w_map
1 pad b
0 window w_main_menu
1 quit
)"));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_TRUE(InOrder(Windows(r.report), {"w_main_menu", "w_exit", "w_main_menu", "w_map", "w_main_menu"}));
}

}  // namespace
}  // namespace app::test
