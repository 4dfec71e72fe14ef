// The script reader: what a line may say, and the clear refusal, naming the line, of anything
// else; the typed text reaches the input as a field would get it.
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace app {
namespace {

TEST(InputScriptTest, MalformedLinesAreRefusedNamingTheLineAndWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"1 fly away\n", "unknown verb"},
        {"1 tap\n", "needs an argument"},
        {"1 tap butt_go extra\n", "too many words"},
        {"1 quit now\n", "too many words"},
        {"-1 tap butt_go\n", "bad time"},
        {"1s tap butt_go\n", "bad time"},
        {"abc quit\n", "bad time"},
        {"1 tilt left\n", "tilt needs a number"},
        {"1 tilt 0.5x\n", "tilt needs a number"},
        {"1 scene level_1 0\n", "scene count"},
        {"1 scene level_1 two\n", "scene count"},
        {"1 window\n", "needs an argument"},
        {"1 type\n", "needs an argument"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        const std::string text = std::string("# a comment\n0 quit\n") + c.text;
        EXPECT_FALSE(script.Parse(text, &error)) << c.text;
        EXPECT_NE(error.find("script line 3"), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScriptTest, EveryVerbWithItsArgumentsIsAccepted) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(
        script.Parse("0 scene test_flat\n0.5 press butt_accel   # held\n1 release butt_accel\n"
                     "1.25 tap w_pause/pause_cancel\n2 tilt -0.3\n2 key escape\n3 scene garage 2\n"
                     "4 window w_map\n5 type Mad Max 2\n\n   \n6 quit\n",
                     &error))
        << error;
    EXPECT_TRUE(script.HasQuitLine());
}

TEST(InputScriptTest, TypedTextReachesTheInputForOneFrameWithItsSpaces) {
    engine::Time::Reset();
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 type Mad  Max\n", &error)) << error;
    engine::RawInput raw;
    script.Poll(raw);
    EXPECT_EQ(raw.text, "Mad  Max");
    script.Poll(raw);
    EXPECT_EQ(raw.text, "") << "typed once, not again the next frame";
}

}  // namespace
}  // namespace app
