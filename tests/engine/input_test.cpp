// Input phases and edges worked out from the raw state frame by frame.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// The input state is reached through static calls and shared by the whole test binary, so it is
// reset on both sides of a test; otherwise a finger or key left down here would change the next
// test's phases.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame(const RawInput& raw) { Input::Feed(raw); }
};

TEST_F(InputTest, ATouchBeginsMovesStaysAndEndsOnce) {
    RawInput raw;
    raw.fingers[3] = Vector2(100, 50);
    Frame(raw);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frame(raw);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    raw.fingers[3] = Vector2(110, 50);
    Frame(raw);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 10);
    raw.fingers.clear();
    // The finger is gone from the raw state, yet it is still listed for one frame as Ended at its
    // last position, 110. The following frame drops it.
    Frame(raw);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 110);
    Frame(raw);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysHaveADownAndAnUpFrame) {
    RawInput raw;
    raw.keys.insert("escape");
    Frame(raw);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    // Feeding the same state again is a new frame: the key is still held, but its down edge has
    // passed.
    Frame(raw);
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    raw.keys.clear();
    Frame(raw);
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
}

struct ScriptedTilt : InputSource {
    float x = 0;
    void Poll(RawInput& raw) override { raw.acceleration = Vector3(x, 0, 0); }
};

TEST_F(InputTest, ASourceIsPolledEachFrame) {
    ScriptedTilt tilt;
    Input::SetSource(&tilt);
    tilt.x = 0.3f;
    Input::Update();
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
    tilt.x = -0.2f;
    Input::Update();
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.2f);
    // The source is a local handed over by address, so it is detached before it goes out of scope.
    Input::SetSource(nullptr);
}

}  // namespace
}  // namespace engine
