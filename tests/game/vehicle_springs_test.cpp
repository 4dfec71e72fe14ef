// The springs behind the car's plane keeping, yaw keeping and body shake: tuning, the step maths
// against hand-worked numbers, the time step they read, settling with and without overshoot,
// impulses, disabling, body-driven use, the short way round for angles and the direction pull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"
#include "game/vehicle/Springs.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Time;
using engine::Vector3;
using engine::Mathf::Deg2Rad;
using ReadySprings::SpringAngVec3;
using ReadySprings::SpringDirVec3;
using ReadySprings::SpringFloat;
using ReadySprings::SpringVec3;

// Every Update until the next call sees a frame of `ticks` (1/300 s each) at time scale `scale`.
void FrameOf(int ticks, float scale = 1) {
    // Reset comes first so that the clock and scale of an earlier call cannot carry over. The
    // length is ticks / 300 * scale: 5 ticks give 1/60 s, 12 ticks give 0.04 s, and 12 ticks at
    // scale 0.5 give 0.02 s.
    Time::Reset();
    Time::SetClock(std::make_unique<engine::VirtualClock>(ticks));
    Time::SetTimeScale(scale);
    Time::BeginFrame();
}

// Inside a physics step of a 0.04 s frame: the spring must see the 0.02 s step, not the frame.
void InPhysicsStep() {
    // The step is left open on purpose. Nothing moves the clock afterwards, so a test that goes on
    // to call Update 600 times integrates 0.02 s each time.
    FrameOf(12);
    ASSERT_TRUE(Time::NextFixedStep());
}

// The components are compared one by one, but each failure prints both whole vectors, so a swapped
// axis can be read from a single message.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "got " << actual << ", want " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "got " << actual << ", want " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "got " << actual << ", want " << expected;
}

// Time is global state, so the fixture gives each test a known frame and resets it afterwards;
// otherwise a clock set here would still be in place for whatever test runs next.
class VehicleSprings : public ::testing::Test {
protected:
    void SetUp() override { FrameOf(5); }  // 1/60 s unless a test says otherwise
    void TearDown() override { Time::Reset(); }
};

// --- tuning ---------------------------------------------------------------------------------

TEST_F(VehicleSprings, FreshSpringKeepsItsDampingWhenTheRatioStaysZero) {
    SpringFloat s;
    EXPECT_EQ(s.force, 100);
    EXPECT_EQ(s.damping, 25);
    EXPECT_EQ(s.dampingRatio(), 0);
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.isInit);

    // The stored ratio is already 0, so passing 0 counts as no change: the force moves to 300
    // while the damping stays at 25.
    s.SetParams(SpringParams(300, 0));
    EXPECT_EQ(s.force, 300);
    EXPECT_EQ(s.damping, 25) << "the ratio did not change, so damping is not recomputed";
}

// The expected damping is 2 * sqrt(force) * ratio, clamped at zero and computed only when a call
// changes the ratio. The calls are a list because the outcome depends on what the previous call
// left behind.
struct ParamsCase {
    std::string name;
    std::vector<SpringParams> calls;  // SetParams in this order on a fresh spring
    float force;
    float damping;

    // GoogleTest finds this by argument lookup and prints the case name in failure output instead
    // of the raw bytes of the struct.
    friend void PrintTo(const ParamsCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleSpringsSetParams : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(VehicleSpringsSetParams, GivesForceAndDamping) {
    const ParamsCase& c = GetParam();
    SpringVec3 s;
    // Order matters here: each call compares its ratio with the one stored by the call before it.
    for (const SpringParams& p : c.calls) s.SetParams(p);
    EXPECT_FLOAT_EQ(s.force, c.force);
    EXPECT_NEAR(s.damping, c.damping, 1e-4f);
}

// PlaneKeeping works out as 2 * sqrt(300) * 0.6 = 20.78. In the repeated-ratio case the first call
// gives 2 * 20 * 0.5 = 20 and the second leaves it there, although force 100 would give 10.
// Changing the ratio to 0.8 as well does recompute: 2 * 10 * 0.8 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleSpringsSetParams,
    ::testing::Values(ParamsCase{"PlaneKeeping", {{300, 0.6f}}, 300, 20.7846097f},
                      ParamsCase{"YawKeeping", {{300, 0.7f}}, 300, 24.2487113f},
                      // 2 * sqrt(400) with the new force, not 2 * sqrt(100) with the fresh one.
                      ParamsCase{"CriticalUsesTheNewForce", {{400, 1}}, 400, 40},
                      ParamsCase{"NegativeRatioGivesNoDamping", {{300, -0.5f}}, 300, 0},
                      ParamsCase{"ZeroForceGivesNoDamping", {{0, 1}}, 0, 0},
                      ParamsCase{"SameRatioAgainKeepsTheOldDamping", {{400, 0.5f}, {100, 0.5f}}, 100, 20},
                      ParamsCase{"NewRatioAfterANewForce", {{400, 0.5f}, {100, 0.8f}}, 100, 16}),
    [](const auto& info) { return info.param.name; });

TEST_F(VehicleSprings, DampingRatioSetterRecomputesOnlyOnAChange) {
    SpringFloat s;
    // From the fresh ratio of 0 this is a change, so the damping becomes 2 * sqrt(100) * 0.5 = 10.
    s.set_dampingRatio(0.5f);
    EXPECT_FLOAT_EQ(s.damping, 10);

    s.damping = 7;  // tuned by hand
    // The same ratio again is no change, which is what lets a hand-set damping survive repeated
    // tuning calls.
    s.set_dampingRatio(0.5f);
    EXPECT_EQ(s.damping, 7);

    // Unclamped this would be 2 * 10 * -1 = -20, which would feed energy into the swing instead of
    // taking it out.
    s.set_dampingRatio(-1);
    EXPECT_EQ(s.damping, 0);
    EXPECT_EQ(s.dampingRatio(), -1) << "the ratio is kept as given; only damping is clamped";
}

// --- one step -------------------------------------------------------------------------------

TEST_F(VehicleSprings, SelfIntegratingStepsMatchHandWorkedNumbers) {
    SpringFloat s;  // force 100, damping 25
    s.desValue = 1;
    float x = 0;

    // a = (1 * 100 - 0 * 25) / 60; v = a; dx = v / 60.
    float dx = s.Update(x);
    EXPECT_NEAR(s.delta, 1, 1e-6f);
    // The field holds the velocity change of the step, with dt already multiplied in: 100 / 60,
    // not 100.
    EXPECT_NEAR(s.acceleration, 1.6666667f, 1e-5f);
    EXPECT_NEAR(s._currentVel, 1.6666667f, 1e-5f);
    EXPECT_NEAR(dx, 0.0277778f, 1e-6f);
    // The spring does not store the position. It returns a displacement, and the caller has to add
    // it before the next call for the delta to shrink.
    x += dx;

    // a = (0.9722222 * 100 - 1.6666667 * 25) / 60 = 0.9259259; v = 2.5925926.
    dx = s.Update(x);
    // The gap left after the first step is 1 - 0.0277778. The velocity is updated before it is
    // used, so the second displacement is 2.5925926 / 60 and not 1.6666667 / 60.
    EXPECT_NEAR(s.delta, 0.9722222f, 1e-6f);
    EXPECT_NEAR(s.acceleration, 0.9259259f, 1e-5f);
    EXPECT_NEAR(s._currentVel, 2.5925926f, 1e-5f);
    EXPECT_NEAR(dx, 0.0432099f, 1e-6f);
    EXPECT_TRUE(s.isInit);
}

struct TimeCase {
    std::string name;
    int ticks;
    float scale;
    // When this is set, ticks and scale are not read, because InPhysicsStep chooses its own frame
    // of 12 ticks.
    bool physics_step;
    float dt;  // what the spring must integrate with

    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
};

// There is no SetUp because each case picks its own clock in the test body; only the reset is
// shared.
class VehicleSpringsTimeStep : public ::testing::TestWithParam<TimeCase> {
protected:
    void TearDown() override { Time::Reset(); }
};

// From rest, one unit away: v = force * dt, so the step moves force * dt * dt.
TEST_P(VehicleSpringsTimeStep, StepUsesTheEngineTimeOfTheCall) {
    const TimeCase& c = GetParam();
    if (c.physics_step) {
        InPhysicsStep();
    } else {
        FrameOf(c.ticks, c.scale);
    }
    SpringFloat s;
    s.desValue = 1;
    // Damping plays no part in a first step, since the velocity it multiplies is still zero. With
    // dt 0.02 the step moves 100 * 0.0004 = 0.04 and leaves a velocity of 2; with dt 0.04 it moves
    // 0.16 and leaves 4.
    EXPECT_NEAR(s.Update(0), 100 * c.dt * c.dt, 1e-6f);
    EXPECT_NEAR(s._currentVel, 100 * c.dt, 1e-5f);
}

// Two cases start from a 0.04 s frame and must both arrive at 0.02 s, one through the physics step
// and one through the time scale. The paused case expects no movement and no velocity.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleSpringsTimeStep,
                         ::testing::Values(TimeCase{"Frame60", 5, 1, false, 1.0f / 60},
                                           TimeCase{"LongFrame", 12, 1, false, 0.04f},
                                           TimeCase{"PhysicsStepNotFrame", 12, 1, true, 0.02f},
                                           TimeCase{"SlowMotion", 12, 0.5f, false, 0.02f},
                                           TimeCase{"Paused", 5, 0, false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VehicleSprings, PausedStepMovesNothingAndKeepsTheVelocity) {
    SpringFloat s;
    s.desValue = 1;
    float x = 0;
    // Run for a few frames first, so that there is a velocity the pause could lose.
    for (int i = 0; i < 10; ++i) x += s.Update(x);
    const float vel = s._currentVel;
    ASSERT_GT(vel, 0);

    FrameOf(5, 0);
    // Copied before the impulse is added, so the twin has the same velocity but never sees the
    // kick.
    SpringFloat twin = s;
    s.AddImpulse(5);
    EXPECT_EQ(s.Update(x), 0);
    EXPECT_EQ(s._currentVel, vel);
    // An impulse is spent by the next update whatever its time step, so a paused one eats it.
    EXPECT_EQ(s.impulseSum, 0);

    // The twin takes its paused update too. Both springs then have the same history apart from the
    // impulse, and the exact match after the pause shows that the impulse left no trace.
    twin.Update(x);
    FrameOf(5);
    EXPECT_EQ(s.Update(x), twin.Update(x));
}

// --- settling -------------------------------------------------------------------------------

struct SettleCase {
    std::string name;
    SpringParams params;
    bool physics_step;  // else 1/60 s frames
    float start;
    float target;
    // Expected for damping ratios below 1; at 1 and above the spring has to arrive without passing
    // the target.
    bool overshoots;

    friend void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleSpringsSettle : public ::testing::TestWithParam<SettleCase> {
protected:
    void TearDown() override { Time::Reset(); }
};

TEST_P(VehicleSpringsSettle, ReachesTheTargetOvershootingOnlyWhenUnderDamped) {
    const SettleCase& c = GetParam();
    if (c.physics_step) {
        InPhysicsStep();
    } else {
        FrameOf(5);
    }
    SpringFloat s;
    s.SetParams(c.params);
    s.desValue = c.target;
    // Makes the overshoot positive whichever way the spring travels: going from 3 to -2, a
    // position of -2.1 gives (-2.1 + 2) * -1 = 0.1.
    const float dir = c.target > c.start ? 1.0f : -1.0f;

    float x = c.start;
    float overshoot = 0;  // furthest past the target, in the direction of travel
    // 600 updates are 12 s in physics steps and 10 s in 1/60 s frames.
    for (int i = 0; i < 600; ++i) {
        x += s.Update(x);
        overshoot = std::max(overshoot, (x - c.target) * dir);
    }
    EXPECT_NEAR(x, c.target, 1e-3f);
    EXPECT_NEAR(s._currentVel, 0, 1e-2f);
    if (c.overshoots) {
        // The bound scales with the distance travelled: 0.005 for the plane spring starting 0.5
        // away, 0.04 for the shake going to -4.
        EXPECT_GT(overshoot, 0.01f * std::abs(c.target - c.start));
    } else {
        // The small allowance is for float rounding around the target, not for a real overshoot.
        EXPECT_LE(overshoot, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleSpringsSettle,
                         ::testing::Values(SettleCase{"Critical", {300, 1}, true, 0, 1, false},
                                           SettleCase{"CriticalDownwards", {300, 1}, true, 3, -2, false},
                                           SettleCase{"CriticalInFrames", {100, 1}, false, 0, 1, false},
                                           SettleCase{"OverDamped", {300, 2}, true, 0, 1, false},
                                           SettleCase{"PlaneKeeping", {300, 0.6f}, true, 0.5f, 0, true},
                                           SettleCase{"YawKeeping", {300, 0.7f}, true, 0, 1, true},
                                           SettleCase{"Shake", {100, 0.2f}, false, 0, -4, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VehicleSprings, WithoutDampingItNeverSettles) {
    InPhysicsStep();
    // The two ratios reach zero damping by different routes: 0 is no change from a fresh spring,
    // so the damping must be cleared by hand, while -0.5 is clamped by SetParams.
    for (float ratio : {0.0f, -0.5f}) {
        SpringFloat s;
        s.SetParams(SpringParams(300, ratio));
        if (ratio == 0) s.damping = 0;  // a ratio of 0 keeps the fresh 25, so undamp it by hand
        ASSERT_EQ(s.damping, 0);
        s.desValue = 1;
        float x = 0;
        float late_peak = -1;
        for (int i = 0; i < 600; ++i) {
            x += s.Update(x);
            // The early swing proves nothing, so only the steps from 500 on are looked at, 10 s
            // in. One swing at force 300 takes about 0.36 s, or 18 steps, so the last 100 steps
            // are sure to hold several peaks.
            if (i >= 500) late_peak = std::max(late_peak, x);
        }
        EXPECT_GT(late_peak, 1.9f) << "ratio " << ratio << ": still swinging a full unit past the target";
    }
}

// --- impulses, disabling, external velocity -----------------------------------------------------

TEST_F(VehicleSprings, ImpulsesAddUpAndShiftOnlyTheNextUpdate) {
    SpringFloat s;
    SpringFloat twin;  // takes the summed impulse as a moved target instead
    s.desValue = 1;
    // An impulse of 2 on a target of 1 must act like a target of 3, so from 0.25 both springs see
    // a delta of 2.75.
    twin.desValue = 1 + 0.5f + 1.5f;

    s.AddImpulse(0.5f);
    s.AddImpulse(1.5f);
    EXPECT_EQ(s.impulseSum, 2);
    EXPECT_FLOAT_EQ(s.Update(0.25f), twin.Update(0.25f));
    EXPECT_FLOAT_EQ(s.delta, 2.75f);
    EXPECT_EQ(s.impulseSum, 0);

    // With the twin's target back at 1 the two springs agree again only if the impulse was
    // cleared. The position stays 0.25 because the returned displacement is not applied, hence the
    // delta of 0.75.
    twin.desValue = 1;
    EXPECT_FLOAT_EQ(s.Update(0.25f), twin.Update(0.25f)) << "the impulse must be spent";
    EXPECT_FLOAT_EQ(s.delta, 0.75f);
}

TEST_F(VehicleSprings, DisabledSpringReturnsZeroAndChangesNothing) {
    SpringVec3 s;
    s.desValue = Vector3(1, 2, 3);
    // Disabled before the first update, so the zeros checked below are the fresh values: even
    // delta and acceleration are not computed, although the target is away from the current value.
    s.enabled = false;
    ExpectVec(s.Update(Vector3::zero), Vector3::zero);
    EXPECT_TRUE(s.isInit) << "the first update initialises even while disabled";
    ExpectVec(s._currentVel, Vector3::zero);
    ExpectVec(s.delta, Vector3::zero);
    ExpectVec(s.acceleration, Vector3::zero);
}

TEST_F(VehicleSprings, DisabledSpringHoldsItsVelocity) {
    SpringFloat s;
    s.desValue = 1;
    float x = 0;
    for (int i = 0; i < 5; ++i) x += s.Update(x);
    // The twin takes the moving state before the switch-off and is not updated until the end, so
    // it stands for a spring that was never disabled.
    SpringFloat twin = s;

    s.enabled = false;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Update(x), 0);
    s.enabled = true;
    // The comparison is exact on purpose: five disabled updates must leave no mark, and equal
    // state run through the same arithmetic gives equal floats.
    EXPECT_EQ(s.Update(x), twin.Update(x));
    EXPECT_EQ(s._currentVel, twin._currentVel);
}

TEST_F(VehicleSprings, ImpulseAndVelocityGivenWhileDisabledWaitForTheNextEnabledUpdate) {
    SpringFloat s;
    SpringFloat twin;
    s.desValue = twin.desValue = 1;

    s.enabled = false;
    s.AddImpulse(3);
    s.set_currentVel(2);
    // Updated twice to show that neither a first nor a repeated disabled update uses up the
    // impulse or the written velocity.
    s.Update(0);
    s.Update(0);
    EXPECT_EQ(s.impulseSum, 3);
    EXPECT_TRUE(s.externalVelUsed);

    s.enabled = true;
    twin.AddImpulse(3);
    twin.set_currentVel(2);
    // A velocity was written, so this returns a velocity change and not a displacement. The
    // impulse lifts the target to 1 + 3 = 4, which gives 350 / 60.
    const float got = s.Update(0);
    EXPECT_EQ(got, twin.Update(0));
    // (4 * 100 - 2 * 25) / 60: the velocity change, with the impulse in the target.
    EXPECT_NEAR(got, 5.8333333f, 1e-5f);
    EXPECT_EQ(s.impulseSum, 0);
    EXPECT_FALSE(s.externalVelUsed);
}

TEST_F(VehicleSprings, ExternalVelocityReturnsTheVelocityChangeTimesDtOnce) {
    // Two frame lengths show that the result scales with the time step: 25 / 60 = 0.4167 for 5
    // ticks and 25 / 30 = 0.8333 for 10.
    for (int ticks : {5, 10}) {
        FrameOf(ticks);
        const float dt = ticks / 300.0f;
        SpringFloat s;
        s.desValue = 1;
        // Writing the velocity also raises externalVelUsed, which switches the next enabled update
        // to returning a velocity change; that update lowers it again.
        s.set_currentVel(1);
        // (0.5 * 100 - 1 * 25) * dt
        EXPECT_NEAR(s.Update(0.5f), 25 * dt, 1e-5f) << ticks << " ticks";
        EXPECT_EQ(s._currentVel, 1) << "the body owns the velocity; the spring leaves it as written";
        EXPECT_FALSE(s.externalVelUsed);

        // Not written again: the next update integrates from the written velocity itself.
        const float next = s.Update(0.5f);
        // Position and velocity are as before, so the same change of 25 * dt applies, but now it
        // is kept and integrated. At 5 ticks the velocity becomes 1.4167 and the displacement
        // 1.4167 / 60 = 0.0236.
        EXPECT_NEAR(s._currentVel, 1 + 25 * dt, 1e-5f);
        EXPECT_NEAR(next, (1 + 25 * dt) * dt, 1e-6f);
    }
}

// --- vectors and angles -----------------------------------------------------------------------

TEST_F(VehicleSprings, VectorSpringPullsEachComponentOnItsOwn) {
    InPhysicsStep();
    SpringVec3 s;
    s.SetParams(SpringParams(300, 1));
    s.desValue = Vector3(1, -2, 0);
    // The components have to travel up, down and down from 5 to 0, so any mixing between the axes
    // would leave one of them off its target.
    Vector3 v(0, 0, 5);
    for (int i = 0; i < 600; ++i) v += s.Update(v);
    ExpectVec(v, Vector3(1, -2, 0), 1e-3f);
}

struct AngleCase {
    float cur;
    float des;
    // The signed turn from cur to des, folded into the range above -180 up to and including 180.
    float expected;  // degrees

    friend void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.cur << " -> " << c.des; }
};

class VehicleSpringsAngleDelta : public ::testing::TestWithParam<AngleCase> {};

TEST_P(VehicleSpringsAngleDelta, TakesTheShortWayRound) {
    const AngleCase& c = GetParam();
    SpringAngVec3 s;
    // The desired angle is the first argument and the current one the second; swapping them flips
    // the sign of the pull.
    const Vector3 d = s.GetDelta(Vector3(c.des, 0, 0), Vector3(c.cur, 0, 0));
    EXPECT_NEAR(d.x, c.expected, 1e-4f) << c.cur << " towards " << c.des;
    // The range is open at -180 and closed at 180, so a half turn has one answer whichever side it
    // is approached from.
    EXPECT_GT(d.x, -180);
    EXPECT_LE(d.x, 180);

    // The conversion applies to the folded angle, so -20 degrees comes out as -0.349 radians.
    s.radianOutput = true;
    EXPECT_NEAR(s.GetDelta(Vector3(c.des, 0, 0), Vector3(c.cur, 0, 0)).x, c.expected * Deg2Rad, 1e-6f);
}

// 10 to 350 is 340, less 360 gives -20. Inputs several turns out must fold as well: 720 to 30 is
// -690, plus 720 gives 30, and 0 to -540 plus 720 gives 180.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleSpringsAngleDelta,
                         ::testing::Values(AngleCase{10, 350, -20}, AngleCase{350, 10, 20},
                                           AngleCase{359, 1, 2}, AngleCase{1, 359, -2},
                                           AngleCase{0, 180, 180},
                                           AngleCase{180, 0, 180},  // -180 folds to +180
                                           AngleCase{-90, 90, 180}, AngleCase{0, 181, -179},
                                           AngleCase{0, 179, 179}, AngleCase{30, 30, 0},
                                           AngleCase{720, 30, 30}, AngleCase{-10, 10, 20},
                                           AngleCase{0, -540, 180}, AngleCase{45, 400, -5}));

TEST_F(VehicleSprings, AngleDeltaWorksPerComponent) {
    SpringAngVec3 s;
    // Each axis folds separately: 340 becomes -20, 180 stays, and 1 - 359 = -358 becomes 2.
    ExpectVec(s.GetDelta(Vector3(350, 180, 1), Vector3(10, 0, 359)), Vector3(-20, 180, 2));
    s.radianOutput = true;
    ExpectVec(s.GetDelta(Vector3(350, 0, 0), Vector3(10, 0, 0)), Vector3(-0.3490659f, 0, 0), 1e-6f);
}

TEST_F(VehicleSprings, AngleSpringCrossesZeroInsteadOfGoingTheLongWay) {
    InPhysicsStep();
    SpringAngVec3 s;
    s.SetParams(SpringParams(300, 1));
    // x has to go up through 360, y down through 0, and z must not move, because 720 is the same
    // angle as 0.
    s.desValue = Vector3(10, 350, 720);
    Vector3 a(350, 10, 0);
    float lowest_x = a.x;
    float highest_y = a.y;
    for (int i = 0; i < 600; ++i) {
        // The angles are accumulated without wrapping, which is why x ends at 370 and y at -10,
        // and why the lowest and highest values reveal the direction taken.
        a += s.Update(a);
        lowest_x = std::min(lowest_x, a.x);
        highest_y = std::max(highest_y, a.y);
    }
    ExpectVec(a, Vector3(370, -10, 0), 1e-3f);  // 370 is 10, -10 is 350
    EXPECT_GE(lowest_x, 350) << "x went back through 180";
    EXPECT_LE(highest_y, 10) << "y went forward through 180";
}

TEST_F(VehicleSprings, ShakeKickSwingsAwayAndSettlesBackToRest) {
    SpringAngVec3 s;  // the body shake: 1/60 s frames, rest at zero
    s.SetParams(SpringParams(100, 0.2f));
    Vector3 a = Vector3::zero;
    // For one update the target is -7 degrees: the velocity becomes -7 * 100 / 60 = -11.67 and the
    // first step about -0.194. After that the spring pulls back to zero.
    s.AddImpulse(Vector3(-7, 0, 0));
    a += s.Update(a);
    EXPECT_LT(a.x, 0) << "the kick pulls towards the impulse";

    float furthest = a.x;
    // 900 frames are 15 s, long enough for the lightly damped swing to die out.
    for (int i = 0; i < 900; ++i) {
        a += s.Update(a);
        furthest = std::min(furthest, a.x);
    }
    EXPECT_LT(furthest, -0.1f);
    ExpectVec(a, Vector3::zero, 1e-3f);
}

// --- directions -----------------------------------------------------------------------------

struct DirCase {
    std::string name;
    Vector3 cur;
    Vector3 des;
    // The values match the cross product of cur and des: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which
    // is down.
    Vector3 expected;

    friend void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleSpringsDirDelta : public ::testing::TestWithParam<DirCase> {};

TEST_P(VehicleSpringsDirDelta, IsTheAxisTurningCurrentTowardsDesired) {
    const DirCase& c = GetParam();
    SpringDirVec3 s;
    const Vector3 d = s.GetDelta(c.des, c.cur);
    ExpectVec(d, c.expected);
    // Equal and opposite directions give a zero delta, which has no axis to normalise, so the
    // turning check is skipped for them.
    if (d.sqrMagnitude() > 1e-8f) {
        // A small turn about the delta, as an angular velocity would make, closes the gap.
        const Vector3 turned = Quaternion::AngleAxis(1, d.normalized()) * c.cur;
        // One degree is far less than the smallest gap tested here, 30 degrees, so the turn cannot
        // pass the target and widen the angle again.
        EXPECT_LT(Vector3::Angle(turned, c.des), Vector3::Angle(c.cur, c.des));
    }
}

const float kSin30 = 0.5f;
const float kCos30 = std::sqrt(3.0f) / 2;

// The sine is zero at 180 degrees as well as at 0, so a direction pointing exactly the wrong way
// gets no pull at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleSpringsDirDelta,
    ::testing::Values(
        DirCase{"Equal", Vector3::right, Vector3::right, Vector3::zero},
        DirCase{"Opposite", Vector3::right, Vector3::left, Vector3::zero},
        DirCase{"OppositeOblique", Vector3(0.6f, 0.8f, 0), Vector3(-0.6f, -0.8f, 0), Vector3::zero},
        DirCase{"RightTowardsForward", Vector3::right, Vector3::forward, Vector3::down},
        DirCase{"ForwardTowardsRight", Vector3::forward, Vector3::right, Vector3::up},
        DirCase{"RightTowardsUp", Vector3::right, Vector3::up, Vector3::forward},
        // The length is the sine of the angle: 30 degrees pull half as hard as 90.
        DirCase{"ThirtyDegrees", Vector3::right, Vector3(kCos30, 0, kSin30), Vector3(0, -0.5f, 0)},
        DirCase{"ThirtyDegreesBack", Vector3(kCos30, 0, -kSin30), Vector3::right, Vector3(0, -0.5f, 0)}),
    [](const auto& info) { return info.param.name; });

// The parameter is the starting yaw in degrees.
class VehicleSpringsYawKeeping : public ::testing::TestWithParam<float> {
protected:
    void TearDown() override { Time::Reset(); }
};

// The car's use: the body's angular velocity goes in, the velocity change comes out, and the
// body turns its right axis by the angular velocity each physics step.
TEST_P(VehicleSpringsYawKeeping, TurnsTheRightAxisBackOntoTheWorldRight) {
    InPhysicsStep();
    const float dt = Time::fixedDeltaTime();
    SpringDirVec3 s;
    s.SetParams(SpringParams(300, 0.7f));
    s.desValue = Vector3::right;

    Vector3 right = Quaternion::AngleAxis(GetParam(), Vector3::up) * Vector3::right;
    Vector3 angular = Vector3::zero;
    for (int i = 0; i < 500; ++i) {
        // Needed before each update, because an update clears the flag. Without it the next call
        // would return a displacement, and adding that to the angular velocity would be wrong.
        s.set_currentVel(angular);
        angular += s.Update(right);
        // A zero angular velocity has no axis to turn about, so the rotation is skipped.
        if (angular.sqrMagnitude() > 0)
            right = Quaternion::AngleAxis(angular.magnitude() * dt * engine::Mathf::Rad2Deg,
                                          angular.normalized()) *
                    right;
    }
    EXPECT_LT(Vector3::Angle(right, Vector3::right), 0.05f) << "from " << GetParam() << " degrees";
    EXPECT_LT(angular.magnitude(), 1e-2f);
    // The last velocity written was the one before the final change was added, so taking that
    // change off again must give what the spring holds.
    EXPECT_NEAR(s._currentVel.y, angular.y - s.acceleration.y, 1e-6f)
        << "the spring kept the written velocity";
}

// Both signs are covered, and 120 lies past the quarter turn where the pull is strongest: it
// starts as hard as 60 would, since both sines are 0.866.
INSTANTIATE_TEST_SUITE_P(StartYaw, VehicleSpringsYawKeeping, ::testing::Values(40.0f, -60.0f, 120.0f, 5.0f));

// --- authored data --------------------------------------------------------------------------

TEST(VehicleSpringsFields, ParamsAndSceneSpringReadByTheirNames) {
    engine::LoadContext ctx("car.json");
    SpringParams p;
    engine::FieldCodec<SpringParams>::Read(engine::Json::parse(R"({"force": 300, "dampingRatio": 0.6})"), p,
                                           ctx);
    EXPECT_TRUE(ctx.ok());
    EXPECT_FLOAT_EQ(p.force, 300);
    EXPECT_FLOAT_EQ(p.dampingRatio, 0.6f);

    // Spelled out in full because the plain name SpringDirVec3 means the ReadySprings one in this
    // file.
    SerializableSprings::SpringDirVec3 stab;
    engine::FieldCodec<SerializableSprings::SpringDirVec3>::Read(
        engine::Json::parse(R"({"force": 200, "damping": 9, "enabled": false, "desValue": [1, 0, 0],
                                "_dampingRatio": 0.7})"),
        stab, ctx);
    EXPECT_TRUE(ctx.ok());
    EXPECT_FLOAT_EQ(stab.force, 200);
    // Recomputing from force 200 and ratio 0.7 would give about 19.8, so 9 shows that reading the
    // fields does not go through the tuning setters.
    EXPECT_FLOAT_EQ(stab.damping, 9) << "authored damping is taken as it is";
    EXPECT_FALSE(stab.enabled);
    ExpectVec(stab.desValue, Vector3::right);
    EXPECT_FLOAT_EQ(stab.dampingRatio(), 0.7f);

    // This read comes last because it makes the shared context report failure, which would spoil
    // the earlier ok checks.
    engine::FieldCodec<SpringParams>::Read(engine::Json::parse(R"({"ratio": 1})"), p, ctx);
    EXPECT_FALSE(ctx.ok()) << "an unknown name is an error, not silently dropped";
}

// Cloning a car copies its scene spring through the field list: every field has to come back.
TEST(VehicleSpringsFields, SceneSpringSurvivesAWriteAndReadBack) {
    // The values are chosen so that mistakes show: the vectors differ in axis or length, and the
    // flags are the opposite of those on a fresh spring.
    SerializableSprings::SpringDirVec3 stab;
    stab.force = 300;
    // Deliberately not the 24.2487 that force 300 and ratio 0.7 would give, so a recomputed
    // damping would be noticed.
    stab.damping = 24;
    stab.enabled = false;
    stab.desValue = Vector3(1, 0, 0);
    stab._currentVel = Vector3(0, 2, 0);
    stab.impulseSum = Vector3(0, 0, 3);
    stab.externalVelUsed = true;
    // Written to the field directly, since set_dampingRatio would overwrite the damping chosen
    // above.
    stab._dampingRatio = 0.7f;
    stab.isInit = true;
    stab.zero = Vector3(4, 0, 0);  // never non-zero in play; here a swapped field would show
    stab.delta = Vector3(0, 5, 0);
    stab.acceleration = Vector3(0, 0, 6);

    engine::SaveContext save;
    const engine::Json j = engine::FieldCodec<SerializableSprings::SpringDirVec3>::Write(stab, save);
    // Starts as a fresh spring, so a field missing from the list would come back with its default
    // and fail below.
    SerializableSprings::SpringDirVec3 back;
    engine::LoadContext ctx("clone");
    engine::FieldCodec<SerializableSprings::SpringDirVec3>::Read(j, back, ctx);
    ASSERT_TRUE(ctx.ok()) << j.dump();

    EXPECT_EQ(back.force, 300);
    EXPECT_EQ(back.damping, 24);
    EXPECT_FALSE(back.enabled);
    ExpectVec(back.desValue, stab.desValue);
    ExpectVec(back._currentVel, stab._currentVel);
    ExpectVec(back.impulseSum, stab.impulseSum);
    EXPECT_TRUE(back.externalVelUsed);
    EXPECT_FLOAT_EQ(back.dampingRatio(), 0.7f);
    EXPECT_TRUE(back.isInit);
    ExpectVec(back.zero, stab.zero);
    ExpectVec(back.delta, stab.delta);
    ExpectVec(back.acceleration, stab.acceleration);
}

}  // namespace
}  // namespace game
