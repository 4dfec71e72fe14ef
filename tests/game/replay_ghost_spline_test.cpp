// The curve a ghost follows between its path's samples: through every sample at its time, on a
// Catmull-Rom curve between them (so evenly spaced samples of a parabola come back on it), held
// at either end, and turning the short way between 359 and 1 degree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/online/GhostSpline.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

Quaternion Pitch(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3(1, 0, 0));
}

// The pitch of a rotation about x, in -180..180 (nose down is positive, as the path writes it).
float PitchOf(const Quaternion& q) {
    const Vector3 f = q * Vector3(0, 0, 1);
    return std::atan2(-f.y, f.z) * 180.0f / 3.14159265f;
}

// z = (5t)^2 sampled every 0.2 s: nodes 0, 1, 4, 9, 16 with a height that climbs 1 a node.
GhostSpline Parabola() {
    GhostSpline s;
    for (int i = 0; i < 5; ++i)
        s.AddPoint(Vector3(0, static_cast<float>(i), static_cast<float>(i * i)), Pitch(10.0f * i), 0.2f * i);
    return s;
}

TEST(GhostSplineTest, PassesThroughEverySampleAtItsTime) {
    const GhostSpline s = Parabola();
    for (int i = 0; i < 5; ++i) {
        const GhostSpline::Pose p = s.Evaluate(0.2f * i);
        EXPECT_NEAR(p.position.z, i * i, 1e-4) << i;
        EXPECT_NEAR(p.position.y, i, 1e-4) << i;
        EXPECT_NEAR(PitchOf(p.rotation), 10.0f * i, 1e-2) << i;
    }
}

TEST(GhostSplineTest, BetweenInnerSamplesTheCurveKeepsToTheParabola) {
    const GhostSpline s = Parabola();
    // Halfway between nodes 1 and 2 (z 1 and 4): (-0 + 9 * 1 + 9 * 4 - 9) / 16 = 2.25 = 1.5^2, where
    // a straight line would give 2.5; a quarter of the way from node 2: 2.25^2.
    EXPECT_NEAR(s.Evaluate(0.3f).position.z, 2.25f, 1e-4);
    EXPECT_NEAR(s.Evaluate(0.45f).position.z, 5.0625f, 1e-4);
    // The height climbs evenly, so it stays on its line.
    EXPECT_NEAR(s.Evaluate(0.3f).position.y, 1.5f, 1e-4);
    // An even turn of 10 degrees a node turns evenly between them too.
    EXPECT_NEAR(PitchOf(s.Evaluate(0.3f).rotation), 15.0f, 0.05);
}

TEST(GhostSplineTest, IsHeldAtItsEndsAndOneNodeIsAPoint) {
    const GhostSpline s = Parabola();
    EXPECT_NEAR(s.Evaluate(-1).position.z, 0, 1e-6);
    EXPECT_NEAR(s.Evaluate(0.8f).position.z, 16, 1e-4);
    EXPECT_NEAR(s.Evaluate(5).position.z, 16, 1e-4);
    EXPECT_FLOAT_EQ(s.duration(), 0.8f);

    GhostSpline one;
    one.AddPoint(Vector3(0, 2, 3), Pitch(5), 0);
    EXPECT_NEAR(one.Evaluate(0.7f).position.z, 3, 1e-6);
    EXPECT_TRUE(GhostSpline().Evaluate(1).position == Vector3(0, 0, 0));
}

TEST(GhostSplineTest, ANodeNotLaterThanTheOneBeforeIsDropped) {
    GhostSpline s;
    s.AddPoint(Vector3(0, 0, 0), Pitch(0), 0);
    s.AddPoint(Vector3(0, 0, 5), Pitch(0), 0.2f);
    s.AddPoint(Vector3(0, 0, 99), Pitch(0), 0.2f);
    s.AddPoint(Vector3(0, 0, 99), Pitch(0), 0.1f);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_NEAR(s.Evaluate(0.2f).position.z, 5, 1e-5);
}

TEST(GhostSplineTest, TurnsTheShortWayAcrossZeroDegrees) {
    GhostSpline s;
    const float pitches[] = {357, 359, 1, 3};
    for (int i = 0; i < 4; ++i) s.AddPoint(Vector3(0, 0, static_cast<float>(i)), Pitch(pitches[i]), 0.2f * i);
    // Halfway between 359 and 1 the car is level, not turned over.
    EXPECT_NEAR(PitchOf(s.Evaluate(0.3f).rotation), 0.0f, 0.05);
    EXPECT_NEAR(PitchOf(s.Evaluate(0.25f).rotation), -0.5f, 0.05);
}

}  // namespace
}  // namespace game
