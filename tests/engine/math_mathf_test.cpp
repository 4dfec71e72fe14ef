/*
 * Checks the scalar helpers: rounding to integers, interpolation, wrapping, angles in degrees,
 * stepping towards a target and SmoothDamp. Most are pure functions, tested with tables or single
 * calls. SmoothDamp also keeps a velocity between calls, so its tests use a fixture that holds
 * value and velocity and steps them frame by frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct RoundCase {
    float value;
    int nearest;
};

// Round and RoundToInt share one table so that they cannot drift apart. The comparison treats
// -0.0f and 0.0f as equal, so the sign of a zero result is not pinned.
TEST(MathfRoundingTest, HalvesGoToEven) {
    // std::round would give 1, 2, 3, -1, -2, -3, 4, -4 for the halves.
    const std::vector<RoundCase> cases = {
        {0.5f, 0}, {1.5f, 2},   {2.5f, 2},  {-0.5f, 0}, {-1.5f, -2},  {-2.5f, -2},
        {3.5f, 4}, {-3.5f, -4}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {7.0f, 7},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.nearest) << "RoundToInt(" << c.value << ")";
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.nearest)) << "Round(" << c.value << ")";
    }
}

// A cast to int cuts towards zero and would give -2 for the floor of -2.3, where -3 is wanted.
TEST(MathfRoundingTest, FloorAndCeilGoDownAndUpForNegativesToo) {
    struct Case {
        float value;
        int floor, ceil;
    };
    const std::vector<Case> cases = {
        {-0.5f, -1, 0}, {2.3f, 2, 3}, {-2.3f, -3, -2}, {1.0f, 1, 1}, {-1.0f, -1, -1}, {0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

// Casting a float that does not fit into an int is undefined in C++, so these inputs have to be
// handled before any cast.
TEST(MathfRoundingTest, OutOfRangeSaturatesAndNanIsZero) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, SignIsNeverZero) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(5.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

// Past the ends, Lerp stays on the nearer end, while LerpUnclamped carries on along the line: 10 +
// 1.5 * 10 = 25.
TEST(MathfTest, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -0.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -0.5f), 5.0f);
}

// The ends may come in falling order: for 20 to 10 the value 12 lies at (12 - 20) / (10 - 20) =
// 0.8. Equal ends would divide 0 by 0, so they need a case of their own.
TEST(MathfTest, InverseLerpClampsAndHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // not NaN
}

TEST(MathfTest, ClampOrdersBounds) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
}

// repeat and ping_pong are the results expected for the same t and length.
struct WrapCase {
    float t, length, repeat, ping_pong;
};

// Repeat stays in [0, length), so -0.5 with length 2 is 1.5, where fmod would return -0.5.
// PingPong runs up and back over twice the length: 370 with length 360 is 10 past the turn, giving
// 350. At t = length the two differ most, 0 against the full length.
TEST(MathfTest, RepeatAndPingPongWrapNegativeTimesToo) {
    const std::vector<WrapCase> cases = {
        {0.0f, 2.0f, 0.0f, 0.0f},        {1.0f, 2.0f, 1.0f, 1.0f},  {2.0f, 2.0f, 0.0f, 2.0f},
        {3.0f, 2.0f, 1.0f, 1.0f},        {4.0f, 2.0f, 0.0f, 0.0f},  {5.5f, 2.0f, 1.5f, 1.5f},
        {-1.0f, 2.0f, 1.0f, 1.0f},       {-0.5f, 2.0f, 1.5f, 0.5f}, {370.0f, 360.0f, 10.0f, 350.0f},
        {-10.0f, 360.0f, 350.0f, 10.0f},
    };
    for (const WrapCase& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f)
            << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.ping_pong, 1e-4f)
            << "PingPong(" << c.t << ", " << c.length << ")";
    }
}

struct AngleCase {
    float from, to, delta;
};

// Whole turns are removed first: 1000 to 10 is -990, and three turns more make 90. The result lies
// above -180 and up to 180, so an exact half turn comes out positive, even from 0 to 540.
TEST(MathfAngleTest, DeltaAngleIsTheShortWayRound) {
    const std::vector<AngleCase> cases = {
        {0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f},  {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f},  {720.0f, 0.0f, 0.0f},    {0.0f, 540.0f, 180.0f}, {-90.0f, 90.0f, 180.0f},
        {45.0f, -45.0f, -90.0f}, {1000.0f, 10.0f, 90.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-3f) << c.from << " -> " << c.to;
    }
}

// The result is the start plus a part of the short way and is not wrapped back: halfway from 350
// to 10 is 360, not 0.
TEST(MathfAngleTest, LerpAngleCrossesZeroInsteadOfGoingRound) {
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 2.0f), -90.0f, 1e-4f);  // t clamped
}

// When the step covers the remaining 20 degrees, the target itself is returned, 10 rather than the
// equivalent 370.
TEST(MathfAngleTest, MoveTowardsAngleStopsAtTarget) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
}

// The maximum step is positive in both directions; the sign comes from where the target lies, so
// 10 towards 0 gives 7.
TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 1.0f), 5.0f);
}

// The allowed gap grows with the values: 0.5 passes near a million, yet 0.001 is too much near 1.
// Next to zero the floor is tiny, so even 1e-30 counts as different.
TEST(MathfTest, ApproximatelyIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, -0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothStepEasesWithClampedT) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // At a quarter, 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way, against 0.25 for a linear
    // blend.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);  // 3t^2 - 2t^3, slower than linear
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(4.0f, 2.0f, 0.5f), 3.0f);
}

// Drives SmoothDamp at 60 frames a second, as a follow camera would.
class SmoothDampTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Runs for seconds; returns the largest speed seen and fails on any overshoot or reversal.
    float Run(float target, float smooth_time, float max_speed, float seconds) {
        // The target must lie above the starting value, because both checks in the loop assume a
        // rising motion.
        float fastest = 0.0f;
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            // SmoothDamp updates velocity through the reference, and the next frame needs that
            // result to go on smoothly.
            const float next = Mathf::SmoothDamp(value, target, velocity, smooth_time, max_speed, kDt);
            EXPECT_LE(next, target) << "overshot at frame " << i;
            EXPECT_GE(next, value) << "turned back at frame " << i;
            // The speed is taken from the distance actually moved, so it does not rely on the
            // velocity that SmoothDamp reports.
            fastest = Mathf::Max(fastest, (next - value) / kDt);
            value = next;
        }
        return fastest;
    }

    // Each test starts at rest at 0 unless it sets these itself. Run leaves its end state here for
    // the checks that follow it.
    float value = 0.0f;
    float velocity = 0.0f;
};

// Three seconds are ten smooth times, long enough for the remaining gap and speed to die away.
TEST_F(SmoothDampTest, SettlesOnTargetWithoutOvershoot) {
    Run(10.0f, 0.3f, Mathf::Infinity, 3.0f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

// The bounds are loose on purpose: after one smooth time the value is past halfway but has not yet
// settled.
TEST_F(SmoothDampTest, SmoothTimeIsRoughlyTheTimeToArrive) {
    Run(10.0f, 0.5f, Mathf::Infinity, 0.5f);
    EXPECT_GT(value, 5.0f);
    EXPECT_LT(value, 9.5f);
}

TEST_F(SmoothDampTest, MaxSpeedCapsTheSpeed) {
    const float fastest = Run(1000.0f, 0.3f, 5.0f, 10.0f);
    EXPECT_LE(fastest, 5.0f * 1.001f);
    EXPECT_GT(fastest, 4.5f);  // and it does get up to speed
    EXPECT_GT(value, 45.0f);
    EXPECT_LT(value, 50.0f);
}

// A speed of 1000 over 0.1 seconds would cover far more than the gap of 1. Landing exactly on the
// target is not enough: a velocity left over would push the value past it on the next call.
TEST_F(SmoothDampTest, LargeStepStopsAtTargetAndClearsVelocity) {
    value = 9.0f;
    velocity = 1000.0f;
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST_F(SmoothDampTest, AtRestOnTargetStaysPut) {
    value = 10.0f;
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, kDt);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A zero time step neither moves nor poisons the velocity.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    // With no time passed, a velocity worked out as distance over time would be 0 / 0, and a NaN
    // stored there would spread into all later frames.
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(std::isnan(velocity));
}

// From 350 the short way to 10 is 20 degrees upwards, so the value settles near 370 and is not
// wrapped to 10. The velocity thus stays continuous across the full turn. The 300 frames are five
// seconds, or 25 smooth times.
TEST_F(SmoothDampTest, AngleGoesTheShortWayRound) {
    value = 350.0f;
    for (int i = 0; i < 300; ++i)
        value = Mathf::SmoothDampAngle(value, 10.0f, velocity, 0.2f, Mathf::Infinity, kDt);
    EXPECT_NEAR(value, 370.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
