// Game time on the virtual clock: exact ticks, the clamp, the physics-step view and time scale.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Hands out scripted frame lengths in ticks.
class ScriptedClock : public Clock {
public:
    explicit ScriptedClock(std::vector<int64_t> deltas) : deltas_(std::move(deltas)) {}
    // Once the script is used up it returns 0, so further frames take no time. A negative entry is
    // passed on as it is, leaving Time to deal with it.
    int64_t AdvanceFrame() override {
        int64_t d = next_ < deltas_.size() ? deltas_[next_++] : 0;
        total_ += d;
        return d;
    }
    // The plain sum of the entries handed out, without any clamp: 200 ticks at 300 a second read
    // as 2/3 s.
    double Realtime() const override { return static_cast<double>(total_) / kTicksPerSecond; }

private:
    std::vector<int64_t> deltas_;
    // Index of the next entry; it stops at the end of deltas_.
    size_t next_ = 0;
    int64_t total_ = 0;
};

// Time is global state, so it is reset on both sides: no test inherits a clock or scale, and none
// leaves one behind.
class CoreTime : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // One frame as the world runs it; returns how many physics steps it took.
    static int Frame(std::vector<float>* step_times = nullptr) {
        // The order matters: BeginFrame adds the frame's time, NextFixedStep takes one step from
        // it until too little is left, and EndFixedSteps turns time() and deltaTime() back from
        // the step's view to the frame's.
        Time::BeginFrame();
        int steps = 0;
        while (Time::NextFixedStep()) {
            steps++;
            if (step_times) step_times->push_back(Time::time());
            EXPECT_TRUE(Time::inFixedTimeStep());
            EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        }
        Time::EndFixedSteps();
        EXPECT_FALSE(Time::inFixedTimeStep());
        return steps;
    }
};

TEST_F(CoreTime, SixtyVirtualFramesAreExactlyOneSecond) {
    // Counted as a difference, so the check does not rest on where the frame count starts.
    const int start = Time::frameCount();
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += Frame();
    // Exact equality holds because time is kept in whole ticks, 60 * 5 = 300 to the second. Adding
    // up 1/60 as a float would drift.
    EXPECT_EQ(Time::time(), 1.0f);
    EXPECT_EQ(Time::timeAsDouble(), 1.0);
    EXPECT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_EQ(Time::frameCount() - start, 60);
    EXPECT_EQ(steps, 50) << "1 s of 0.02 s steps";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);

    for (int i = 0; i < 3540; ++i) steps += Frame();
    EXPECT_EQ(Time::time(), 60.0f) << "a minute does not drift";
    // 3600 frames of 5 ticks are 18000 ticks, or 3000 steps of 6.
    EXPECT_EQ(steps, 3000);
}

TEST_F(CoreTime, TheDefaultsAreTheFixedStepAndTheClamp) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

// A step is 6 ticks. With 5 a frame the first frame has too little, the second has 10 and leaves
// 4, then 9 leaves 3, 8 leaves 2, 7 leaves 1 and 6 leaves 0, after which the pattern starts again.
TEST_F(CoreTime, StepsFollowTheAccumulatedTimeAndCarryTheRemainder) {
    struct Case {
        int64_t ticks_per_frame;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {5, {0, 1, 1, 1, 1, 1, 0}},  // 1/60 s frames: five steps every six frames
        {6, {1, 1, 1}},
        {20, {3, 3, 4, 3}},  // 20 = 18 + 2, 22 = 18 + 4, 24 = 24 + 0
        {3, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Time::Reset();
        // Must follow Reset, which installs a default clock of its own.
        Time::SetClock(std::make_unique<VirtualClock>(c.ticks_per_frame));
        std::vector<int> steps;
        for (size_t i = 0; i < c.steps.size(); ++i) steps.push_back(Frame());
        EXPECT_EQ(steps, c.steps) << c.ticks_per_frame << " ticks a frame";
    }
}

TEST_F(CoreTime, InsideAStepTimeIsThatStepsEnd) {
    // With 1/60 s frames a step's time runs behind the frame's: it must never be ahead of it
    // and must advance by exactly one step each time.
    std::vector<float> step_times;
    for (int i = 0; i < 12; ++i) {
        std::vector<float> these;
        Frame(&these);
        for (float t : these) EXPECT_LE(t, Time::time());
        step_times.insert(step_times.end(), these.begin(), these.end());
    }
    // 12 frames of 5 ticks are 60 ticks, or ten steps. The loop below relies on the count.
    ASSERT_EQ(step_times.size(), 10u);
    // The first step ends at 0.02 s, not 0, hence i + 1.
    for (size_t i = 0; i < step_times.size(); ++i) EXPECT_FLOAT_EQ(step_times[i], 0.02f * (i + 1)) << i;
}

TEST_F(CoreTime, ALongFrameIsClampedForGameTimeButNotForUnscaledTime) {
    Time::SetClock(std::make_unique<ScriptedClock>(std::vector<int64_t>{200, 5}));
    // 200 ticks are clamped to 100, which is 16 steps of 6 with 4 over. The excess is dropped for
    // good: the next frame has just 4 + 5 = 9 ticks, so one step.
    EXPECT_EQ(Frame(), 16) << "1/3 s of steps, 4 ticks left";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f / 3.0f);
    EXPECT_EQ(Frame(), 1) << "4 + 5 ticks";
}

// The -10 counts as 0 and is not taken off later frames: game time goes 0.1, 0.1, 0.2 s.
TEST_F(CoreTime, AClockThatGoesBackwardsCountsAsNoTime) {
    Time::SetClock(std::make_unique<ScriptedClock>(std::vector<int64_t>{30, -10, 30}));
    Frame();
    Frame();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    Frame();
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
}

// The scale changes how many steps fit, not how long one is: 300 ticks become 150 at half speed
// and give 25 steps, 600 at double speed and give 100.
TEST_F(CoreTime, TimeScaleMovesGameTimeAndStepsButNotUnscaledTime) {
    struct Case {
        float scale;
        float game_after_a_second;
        int steps_in_a_second;
    };
    const Case cases[] = {{0.0f, 0.0f, 0}, {0.5f, 0.5f, 25}, {1.0f, 1.0f, 50}, {2.0f, 2.0f, 100}};
    for (const Case& c : cases) {
        Time::Reset();
        // Set after Reset, which puts the scale back to 1.
        Time::SetTimeScale(c.scale);
        int steps = 0;
        for (int i = 0; i < 60; ++i) steps += Frame();
        EXPECT_FLOAT_EQ(Time::time(), c.game_after_a_second) << c.scale;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.scale / 60.0f) << c.scale;
        EXPECT_EQ(steps, c.steps_in_a_second) << c.scale;
        EXPECT_EQ(Time::unscaledTime(), 1.0f) << c.scale;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f) << c.scale;
    }
}

TEST_F(CoreTime, ANegativeScaleIsZero) {
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frame();
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(CoreTime, PausingMidRunKeepsGameTimeWhereItWas) {
    for (int i = 0; i < 30; ++i) Frame();
    Time::SetTimeScale(0);
    // 30 frames are 150 ticks, exactly 25 steps, and a paused frame adds nothing that could make
    // up another.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Frame(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    Time::SetTimeScale(1);
    Frame();
    // Just one frame more than before the pause: the half second spent paused is not caught up.
    EXPECT_FLOAT_EQ(Time::time(), 0.5f + 1.0f / 60.0f);
}

TEST_F(CoreTime, ResetStartsAFreshVirtualClock) {
    Time::SetClock(std::make_unique<VirtualClock>(50));
    Time::SetTimeScale(0.5f);
    Frame();
    Time::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frame();
    // Back to 5 ticks a frame, so Reset replaced the 50-tick clock and did not merely zero the
    // counters.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace engine
