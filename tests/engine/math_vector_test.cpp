/*
 * Checks Vector3 and Vector2 arithmetic against numbers that can be worked out by hand, many of
 * them built on the 3-4-5 triangle. Tables cover functions with several kinds of input, including
 * zero vectors and vectors that are not unit length, and single assertions cover the rest.
 * Directions use x right, y up and z forward, and angles are in degrees. The SmoothDamp tests
 * differ in feeding position and velocity from one simulated frame into the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Used with tolerance 0 below where a function should hand back an input or an exactly
// representable value. The Vector2 tests use == or single components instead.
MATCHER_P2(IsNear, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected)) {
    return Vector3::Distance(arg, expected) <= tolerance;
}

// The two sides put the tolerance between 1e-6, which must still be equal, and 1e-4, which must
// not. Multiplying 0.1, 0.2 and 0.3 by 10 brings in ordinary float rounding.
TEST(Vector3Test, EqualityToleratesRoundingButNotRealDifferences) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(v == Vector3(1.0f, 2.0f, 3.000001f));
    EXPECT_TRUE(v == Vector3(0.1f, 0.2f, 0.3f) * 10.0f);
    EXPECT_FALSE(v == Vector3(1.0f, 2.0f, 3.0001f));
    EXPECT_TRUE(v != Vector3(1.0f, 2.0001f, 3.0f));
    EXPECT_FALSE(v != v);
}

TEST(Vector3Test, IndexingReadsAndWritesEachComponent) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    // Assigning through the index has to reach the named member, so operator[] must return a
    // reference on a non-const vector.
    v[0] = 7.0f;
    v[2] = 9.0f;
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 9.0f);
    Vector2 w{4.0f, 5.0f};
    w[1] = 6.0f;
    EXPECT_EQ(w[0], 4.0f);
    EXPECT_EQ(w.y, 6.0f);
}

TEST(Vector3Test, NormalizedHasUnitLengthAndTinyVectorsBecomeZero) {
    const Vector3 v{3.0f, 4.0f, 0.0f};
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_THAT(v.normalized(), IsNear(Vector3(0.6f, 0.8f, 0.0f), 1e-6f));

    // A length of 1e-6 is below the cutoff for a usable direction. Dividing by it would give (1,
    // 0, 0), and dividing by a true zero would give NaN.
    const Vector3 tiny{1e-6f, 0.0f, 0.0f};
    EXPECT_EQ(tiny.normalized().x, 0.0f);  // exactly zero, not a made-up direction
    EXPECT_EQ(Vector3::zero.normalized().sqrMagnitude(), 0.0f);
    EXPECT_FALSE(std::isnan(Vector3::zero.normalized().x));

    Vector3 in_place{0.0f, 0.0f, -8.0f};
    in_place.Normalize();
    EXPECT_THAT(in_place, IsNear(Vector3::back, 1e-6f));
}

struct CrossCase {
    Vector3 a, b, cross;
};

// Going round right, up, forward in that order gives the next axis, and going backwards negates
// it. Scaled inputs multiply, as 2 * 3 = 6, and a vector crossed with itself is zero. Swapping the
// operands must flip the sign in each row.
TEST(Vector3Test, CrossOfBasisVectorsFollowsOurAxes) {
    const std::vector<CrossCase> cases = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3{2.0f, 0.0f, 0.0f}, Vector3{0.0f, 3.0f, 0.0f}, Vector3{0.0f, 0.0f, 6.0f}},
        {Vector3{1.0f, 2.0f, 3.0f}, Vector3{1.0f, 2.0f, 3.0f}, Vector3::zero},
    };
    for (const CrossCase& c : cases) {
        EXPECT_THAT(Vector3::Cross(c.a, c.b), IsNear(c.cross, 1e-6f)) << c.a << " x " << c.b;
        EXPECT_THAT(Vector3::Cross(c.b, c.a), IsNear(-c.cross, 1e-6f)) << c.b << " x " << c.a;
    }
}

struct AngleCase {
    Vector3 from, to;
    float degrees;
};

// The last row is atan(0.001), about 0.0572958 degrees. Its cosine is so close to 1 that float
// rounding would push an arccosine result past the 1e-4 tolerance. A zero vector has no direction
// and is defined to give 0.
TEST(Vector3Test, AngleIsUnsignedFromZeroTo180) {
    const std::vector<AngleCase> cases = {
        {Vector3::forward, Vector3::right, 90.0f},
        {Vector3::forward, Vector3::back, 180.0f},
        {Vector3::forward, Vector3::forward, 0.0f},
        {Vector3::forward, Vector3{1.0f, 0.0f, 1.0f}, 45.0f},
        {Vector3::forward, Vector3{0.0f, -1.0f, -1.0f}, 135.0f},
        {Vector3{2.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 5.0f}, 90.0f},  // lengths do not matter
        {Vector3::zero, Vector3::up, 0.0f},
        {Vector3{1.0f, 0.0f, 0.0f}, Vector3{1.0f, 1e-3f, 0.0f}, 0.0572958f},  // small angles stay exact
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f) << c.from << " to " << c.to;
    }
}

// The sign says whether the cross product of from and to points along the axis: forward x right is
// up, so the turn is positive about up and negative about down. For opposite vectors that product
// is zero, and the expected result is +180.
TEST(Vector3Test, SignedAngleIsPositiveForTurnsAboutTheAxis) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::down, Vector3::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::back, Vector3::up), 180.0f, 1e-4f);
}

// For a usable normal, project and on_plane add up to v, and reflect is v - 2 * dot(v, normal) *
// normal.
struct ProjectCase {
    Vector3 v, normal, project, on_plane, reflect;
};

// With normal (0, 4, 0) the dot product is 8, so Reflect gives y = 2 - 2 * 8 * 4 = -62, while the
// projections divide the length out again. A zero normal projects to zero and leaves v unchanged
// in the other two.
TEST(Vector3Test, ProjectProjectOnPlaneAndReflect) {
    const std::vector<ProjectCase> cases = {
        {{1.0f, 2.0f, 3.0f}, Vector3::up, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 3.0f}, {1.0f, -2.0f, 3.0f}},
        // A normal that is not unit length projects the same way; Reflect assumes a unit normal.
        {{1.0f, 2.0f, 3.0f},
         {0.0f, 4.0f, 0.0f},
         {0.0f, 2.0f, 0.0f},
         {1.0f, 0.0f, 3.0f},
         {1.0f, -62.0f, 3.0f}},
        {{1.0f, -1.0f, 0.0f}, Vector3::up, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}},
        {{2.0f, 0.0f, 0.0f},
         Vector3{1.0f, 1.0f, 0.0f}.normalized(),
         {1.0f, 1.0f, 0.0f},
         {1.0f, -1.0f, 0.0f},
         {0.0f, -2.0f, 0.0f}},
        {{1.0f, 2.0f, 3.0f}, Vector3::zero, Vector3::zero, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    };
    for (const ProjectCase& c : cases) {
        EXPECT_THAT(Vector3::Project(c.v, c.normal), IsNear(c.project, 1e-5f)) << c.v << " on " << c.normal;
        EXPECT_THAT(Vector3::ProjectOnPlane(c.v, c.normal), IsNear(c.on_plane, 1e-5f))
            << c.v << " on " << c.normal;
        EXPECT_THAT(Vector3::Reflect(c.v, c.normal), IsNear(c.reflect, 1e-5f)) << c.v << " off " << c.normal;
    }
}

// The distance is 5, so a step of 1 covers a fifth of it and reaches (0.6, 0.8, 0). A step equal
// to or beyond the distance must return the target exactly, as must starting on it, where there is
// no direction to step in.
TEST(Vector3Test, MoveTowardsStepsAtMostMaxDelta) {
    const Vector3 from{0.0f, 0.0f, 0.0f}, to{3.0f, 4.0f, 0.0f};
    EXPECT_THAT(Vector3::MoveTowards(from, to, 1.0f), IsNear(Vector3(0.6f, 0.8f, 0.0f), 1e-6f));
    EXPECT_THAT(Vector3::MoveTowards(from, to, 5.0f), IsNear(to, 0.0f));
    EXPECT_THAT(Vector3::MoveTowards(from, to, 100.0f), IsNear(to, 0.0f));
    EXPECT_THAT(Vector3::MoveTowards(to, to, 1.0f), IsNear(to, 0.0f));
}

// A length of 5 cut to 2 scales by 0.4, giving (1.2, 1.6, 0). Tolerance 0 on the short vector
// shows it is returned untouched, not rescaled.
TEST(Vector3Test, ClampMagnitudeShortensOnlyLongVectors) {
    EXPECT_THAT(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.0f), IsNear(Vector3(1.2f, 1.6f, 0.0f), 1e-6f));
    EXPECT_THAT(Vector3::ClampMagnitude({0.3f, 0.4f, 0.0f}, 2.0f), IsNear(Vector3(0.3f, 0.4f, 0.0f), 0.0f));
    EXPECT_THAT(Vector3::ClampMagnitude({0.0f, 0.0f, -9.0f}, 0.0f), IsNear(Vector3::zero, 0.0f));
}

// At t = 0.25, y goes from 10 towards 0 and reaches 7.5. Unclamped t = 2 goes as far again beyond
// b: y = 10 + 2 * (0 - 10) = -10.
TEST(Vector3Test, LerpClampsAndUnclampedExtrapolates) {
    const Vector3 a{0.0f, 10.0f, 0.0f}, b{10.0f, 0.0f, 20.0f};
    EXPECT_THAT(Vector3::Lerp(a, b, 0.25f), IsNear(Vector3(2.5f, 7.5f, 5.0f), 1e-6f));
    EXPECT_THAT(Vector3::Lerp(a, b, 2.0f), IsNear(b, 0.0f));
    EXPECT_THAT(Vector3::Lerp(a, b, -1.0f), IsNear(a, 0.0f));
    EXPECT_THAT(Vector3::LerpUnclamped(a, b, 2.0f), IsNear(Vector3(20.0f, -10.0f, 40.0f), 1e-5f));
}

TEST(Vector3Test, ComponentWiseHelpers) {
    const Vector3 a{1.0f, -2.0f, 3.0f}, b{-4.0f, 5.0f, 0.5f};
    EXPECT_THAT(Vector3::Scale(a, b), IsNear(Vector3(-4.0f, -10.0f, 1.5f), 0.0f));
    EXPECT_THAT(Vector3::Min(a, b), IsNear(Vector3(-4.0f, -2.0f, 0.5f), 0.0f));
    EXPECT_THAT(Vector3::Max(a, b), IsNear(Vector3(1.0f, 5.0f, 3.0f), 0.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), -4.0f - 10.0f + 1.5f);
}

TEST(Vector3Test, SmoothDampApproachesAlongTheLineWithoutOvershoot) {
    const Vector3 target{10.0f, 0.0f, -5.0f};
    // Starting at the origin makes the line test below simple: position lies on the line when its
    // cross product with target is zero. The same velocity object goes into every call, because
    // the damping carries its speed over between frames.
    Vector3 position = Vector3::zero, velocity = Vector3::zero;
    float last_distance = Vector3::Distance(position, target);
    // 240 steps of 1/60 second make 4 seconds, over 13 times the 0.3 smoothing time, which leaves
    // ample time to settle. Infinity means no speed limit.
    for (int i = 0; i < 240; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        // ASSERT stops at the first bad frame, so one error does not produce hundreds of messages.
        // Equality is allowed because the position may stop changing near the target.
        ASSERT_LE(distance, last_distance) << "frame " << i;
        // Stays on the straight line from the start to the target.
        ASSERT_NEAR(Vector3::Cross(position, target).magnitude(), 0.0f, 1e-3f) << "frame " << i;
        last_distance = distance;
    }
    EXPECT_THAT(position, IsNear(target, 1e-2f));
}

// Widening sets z to 0 and happens implicitly, which is what lets the mixed sum compile: (1, 1, 1)
// + (1, 2, 0) = (2, 3, 1). Narrowing drops z, here the 6.
TEST(Vector3Test, ConvertsToAndFromVector2) {
    const Vector3 widened = Vector2{1.0f, 2.0f};
    EXPECT_THAT(widened, IsNear(Vector3(1.0f, 2.0f, 0.0f), 0.0f));
    const Vector2 narrowed = static_cast<Vector2>(Vector3{4.0f, 5.0f, 6.0f});
    EXPECT_EQ(narrowed.x, 4.0f);
    EXPECT_EQ(narrowed.y, 5.0f);
    // Mixed arithmetic widens the 2D side.
    EXPECT_THAT(Vector3(1.0f, 1.0f, 1.0f) + Vector2(1.0f, 2.0f), IsNear(Vector3(2.0f, 3.0f, 1.0f), 0.0f));
}

// Perpendicular is a quarter turn in the positive direction, mapping (x, y) to (-y, x), so (2, 1)
// gives (-1, 2). The unsigned angle takes the shorter way: (-1, -1) is 225 degrees
// counter-clockwise from right but 135 clockwise.
TEST(Vector2Test, AnglesAreCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::left), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2{-1.0f, -1.0f}), 135.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2{1.0f, 0.0f}, Vector2{1.0f, 1e-3f}), 0.0572958f, 1e-5f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
    const Vector2 p = Vector2::Perpendicular({2.0f, 1.0f});
    EXPECT_EQ(p.x, -1.0f);
    EXPECT_EQ(p.y, 2.0f);
}

// The vector has length 5, so a step of 2.5 reaches the midpoint (1.5, 2) and a step of 6 stops at
// the end. The last line shows that == still tells 2 from 2.001.
TEST(Vector2Test, LengthHelpersMatchVector3) {
    const Vector2 v{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_TRUE(v.normalized() == Vector2(0.6f, 0.8f));
    EXPECT_TRUE(Vector2(1e-6f, 0.0f).normalized() == Vector2::zero);
    EXPECT_TRUE(Vector2::ClampMagnitude(v, 1.0f) == Vector2(0.6f, 0.8f));
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, v, 2.5f) == Vector2(1.5f, 2.0f));
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, v, 6.0f) == v);
    EXPECT_TRUE(Vector2::Reflect({1.0f, -1.0f}, Vector2::up) == Vector2(1.0f, 1.0f));
    EXPECT_TRUE(Vector2::Lerp(Vector2::zero, v, 3.0f) == v);
    EXPECT_FALSE(Vector2(1.0f, 2.0f) == Vector2(1.0f, 2.001f));
}

TEST(Vector2Test, SmoothDampSettlesOnTarget) {
    Vector2 position{0.0f, 0.0f}, velocity{0.0f, 0.0f};
    const Vector2 target{-3.0f, 4.0f};
    for (int i = 0; i < 240; ++i) {
        position = Vector2::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // The target is 5 units from the starting origin, so a distance above 5 means it was
        // passed. The extra 1e-4 absorbs rounding.
        ASSERT_LE(Vector2::Distance(position, Vector2::zero), 5.0f + 1e-4f) << "overshot at frame " << i;
    }
    EXPECT_NEAR(Vector2::Distance(position, target), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
