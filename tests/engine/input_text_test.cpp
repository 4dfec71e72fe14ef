// Text entry: the text of a frame reaches the game only while a field has asked for it, lasts
// one frame, and the editing keys count every press of the frame, the keyboard's repeats too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// A source that hands out one prepared frame after another, then nothing.
class QueuedSource : public InputSource {
public:
    std::vector<RawInput> frames;
    size_t next = 0;
    void Poll(RawInput& raw) override {
        if (next < frames.size()) {
            const RawInput& f = frames[next++];
            if (!f.text.empty()) raw.text = f.text;
            raw.keys = f.keys;
            raw.key_presses = f.key_presses;
        }
    }
};

class InputTextTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::SetSource(nullptr);
        Input::Reset();
    }
};

TEST_F(InputTextTest, TextReachesTheGameOnlyWhileAFieldAsksForIt) {
    RawInput raw;
    raw.text = "Zoë";
    Input::Feed(raw);
    EXPECT_EQ(Input::inputString(), "") << "no field has the keyboard";
    Input::SetTextInput(true);
    EXPECT_TRUE(Input::textInputActive());
    EXPECT_EQ(Input::inputString(), "Zoë");
    Input::SetTextInput(false);
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTextTest, TextLastsOneFrame) {
    QueuedSource source;
    RawInput typed;
    typed.text = "ab";
    source.frames = {typed, RawInput{}};
    Input::SetSource(&source);
    Input::SetTextInput(true);
    Input::Update();
    EXPECT_EQ(Input::inputString(), "ab");
    Input::Update();
    EXPECT_EQ(Input::inputString(), "") << "the next frame starts empty even if its source writes nothing";
}

TEST_F(InputTextTest, KeyPressesCountRepeatsAndASourceWithoutThemStillGivesTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> held_before;  // keys held in the frame before
        std::vector<std::string> held;
        std::vector<std::string> presses;
        int expected;
    };
    const Case cases[] = {
        {"down, with its press listed", {}, {"backspace"}, {"backspace"}, 1},
        {"down and two repeats", {}, {"backspace"}, {"backspace", "backspace", "backspace"}, 3},
        {"held, repeating", {"backspace"}, {"backspace"}, {"backspace"}, 1},
        {"held, no repeat this frame", {"backspace"}, {"backspace"}, {}, 0},
        {"down from a source without presses", {}, {"backspace"}, {}, 1},
        {"tapped within the frame (already up)", {}, {}, {"backspace"}, 1},
        {"another key", {}, {"delete"}, {"delete"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        RawInput before;
        before.keys.insert(c.held_before.begin(), c.held_before.end());
        Input::Feed(before);
        RawInput now;
        now.keys.insert(c.held.begin(), c.held.end());
        now.key_presses = c.presses;
        Input::Feed(now);
        EXPECT_EQ(Input::GetKeyPresses("backspace"), c.expected);
    }
}

// Typing a name must not reach the game's shortcuts ("f" full screen, "p" pause, space).
TEST_F(InputTextTest, WhileAFieldHasTheKeyboardTheTypingKeysAreItsOwn) {
    Input::SetTextInput(true);
    RawInput raw;
    raw.keys = {"f", "p", "space", "escape", "backspace", "left", "gamepad a"};
    Input::Feed(raw);
    for (const char* typed : {"f", "p", "space"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(Input::GetKeyDown(typed));
        EXPECT_FALSE(Input::GetKey(typed));
    }
    for (const char* control : {"escape", "backspace", "left", "gamepad a"}) {
        SCOPED_TRACE(control);
        EXPECT_TRUE(Input::GetKeyDown(control));
    }
    RawInput only_typing;
    only_typing.keys = {"q"};
    Input::Feed(RawInput{});
    Input::Feed(only_typing);
    EXPECT_FALSE(Input::anyKeyDown());

    Input::SetTextInput(false);
    EXPECT_TRUE(Input::GetKey("q")) << "the key is the game's again once the field lets go";
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTextTest, ResetGivesTheKeyboardBack) {
    Input::SetTextInput(true);
    Input::Reset();
    EXPECT_FALSE(Input::textInputActive());
}

}  // namespace
}  // namespace engine
