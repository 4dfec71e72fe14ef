/*
 * Fixes the meaning of Quaternion rotations: angles are in degrees, Euler turns by z, then x, then
 * y, and products apply the right-hand factor first. Later tests lean on those basics, using Euler
 * to build inputs and Quaternion::Angle, through SameRotation, to judge results. Since q and -q
 * are the same turn, comparisons go through rotations or rotated vectors unless the components
 * themselves matter. The interpolation tests share a fixture with two constant rotations and the
 * angle between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// One bound covers the combined error of x, y and z, not each of them separately.
MATCHER_P2(IsNear, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected)) {
    return Vector3::Distance(arg, expected) <= tolerance;
}

// Same rotation (q or -q) within tolerance degrees.
MATCHER_P2(SameRotation, expected, degrees, "is the rotation " + ::testing::PrintToString(expected)) {
    // Angle gives 0 for q against -q, so the sign of the quaternion drops out here.
    // AngleIsTheShortestTurnBetween checks that property directly.
    const float angle = Quaternion::Angle(arg, expected);
    *result_listener << "which is " << angle << " degrees away";
    // With degrees = 0 the match passes when Angle returns exactly 0. A NaN angle fails the
    // comparison.
    return angle <= degrees;
}

// Each read-back angle is in 0 <= a < 360 and within tolerance of the expected one, going round.
MATCHER_P(AnglesNear, expected, "are the angles " + ::testing::PrintToString(expected)) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated range so that NaN is rejected too; testing for a < 0 or a >= 360
        // would let it through.
        if (!(arg[i] >= 0.0f && arg[i] < 360.0f)) return false;
        // DeltaAngle measures round the circle, so a read-back of 359.9999 still matches an
        // expected 0.
        if (std::fabs(Mathf::DeltaAngle(arg[i], expected[i])) > 1e-3f) return false;
    }
    return true;
}

// Rotating before by rotation must give after. The name is printed on failure to tell the table
// rows apart.
struct TurnCase {
    std::string name;
    Quaternion rotation;
    Vector3 before, after;
};

// With x right, y up and z forward, positive yaw turns right, positive pitch turns down, and
// positive roll takes right towards up. For the order, Euler(0, 90, 90) on up rolls it to left and
// then yaws left to forward; yaw first would leave up alone and end at left.
TEST(QuaternionTest, RotatesBasisVectorsByOurConvention) {
    const std::vector<TurnCase> cases = {
        {"yaw right", Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
        {"yaw right, right", Quaternion::Euler(0, 90, 0), Vector3::right, Vector3::back},
        {"yaw left", Quaternion::Euler(0, -90, 0), Vector3::forward, Vector3::left},
        {"pitch down", Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
        {"pitch, up", Quaternion::Euler(90, 0, 0), Vector3::up, Vector3::forward},
        {"roll", Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
        {"roll, up", Quaternion::Euler(0, 0, 90), Vector3::up, Vector3::left},
        {"half turn", Quaternion::Euler(0, 180, 0), Vector3::forward, Vector3::back},
        {"axis yaw", Quaternion::AngleAxis(90, Vector3::up), Vector3::forward, Vector3::right},
        {"axis long", Quaternion::AngleAxis(90, Vector3{0, 5, 0}), Vector3::forward, Vector3::right},
        {"axis pitch", Quaternion::AngleAxis(90, Vector3::right), Vector3::forward, Vector3::down},
        {"identity", Quaternion::identity, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        {"default", Quaternion{}, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        // Order: z first, then x, then y. Any other order lands elsewhere.
        {"pitch then yaw", Quaternion::Euler(90, 90, 0), Vector3::forward, Vector3::down},
        {"pitch then yaw, right", Quaternion::Euler(90, 90, 0), Vector3::right, Vector3::back},
        {"roll then yaw", Quaternion::Euler(0, 90, 90), Vector3::up, Vector3::forward},
        {"roll then pitch", Quaternion::Euler(90, 0, 90), Vector3::up, Vector3::left},
        {"roll then pitch, right", Quaternion::Euler(90, 0, 90), Vector3::right, Vector3::forward},
    };
    for (const TurnCase& c : cases) {
        EXPECT_THAT(c.rotation * c.before, IsNear(c.after, 1e-5f)) << c.name;
    }
}

// Written as a product, z stands rightmost because it acts first. Angles beyond a full turn, such
// as -400, are included to show that inputs need not be wrapped beforehand.
TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    const std::vector<Vector3> angles = {{10, 20, 30}, {-45, 135, 60}, {80, -170, 5}, {200, 300, -400}};
    for (const Vector3& a : angles) {
        const Quaternion composed =
            Quaternion::Euler(0, a.y, 0) * Quaternion::Euler(a.x, 0, 0) * Quaternion::Euler(0, 0, a.z);
        EXPECT_THAT(Quaternion::Euler(a), SameRotation(composed, 1e-3f)) << a;
        EXPECT_THAT(Quaternion::Euler(a), SameRotation(Quaternion::AngleAxis(a.y, Vector3::up) *
                                                           Quaternion::AngleAxis(a.x, Vector3::right) *
                                                           Quaternion::AngleAxis(a.z, Vector3::forward),
                                                       1e-3f))
            << a;
    }
}

// Degrees passed to Euler, and the triple eulerAngles must return for them. The two often differ,
// since several triples describe one rotation.
struct ReadBackCase {
    Vector3 in, out;
};

// Worked rows: (100, 30, 40) passes the pole, so x is 180 - 100 = 80, y is 30 + 180 = 210 and z is
// 40 + 180 = 220. At x = 90, (90, 0, 30) has y - z = -30, which reads back as y = 330 and z = 0.
// At x = -90, (-90, 20, 10) has y + z = 30.
TEST(QuaternionEulerTest, ReadsBackIn0To360WithXFromTheArcsineBranch) {
    const std::vector<ReadBackCase> cases = {
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 360}, {0, 0, 0}},
        {{10, 370, -5}, {10, 10, 355}},
        {{270, 0, 0}, {270, 0, 0}},
        {{-89, 10, 20}, {271, 10, 20}},
        // x past the pole comes back as 180 - x with y and z turned half round.
        {{100, 0, 0}, {80, 180, 180}},
        {{100, 30, 40}, {80, 210, 220}},
        {{180, 0, 0}, {0, 180, 180}},
        {{-100, 0, 0}, {280, 180, 180}},
        // At the poles only y - z (x = 90) or y + z (x = -90) is defined: y takes it all.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 0, 30}, {90, 330, 0}},
        {{-90, 20, 10}, {270, 30, 0}},
    };
    for (const ReadBackCase& c : cases) {
        EXPECT_THAT(Quaternion::Euler(c.in).eulerAngles(), AnglesNear(c.out)) << "Euler" << c.in;
    }
}

// Runs 14 * 7 * 6 = 588 combinations. Individual angles cannot be compared with the inputs,
// because (100, 30, 40) legitimately reads back as (80, 210, 220); the rebuilt rotation is
// compared instead.
TEST(QuaternionEulerTest, ReadBackRebuildsTheSameRotation) {
    // Includes the poles and angles just off them, where the read-back is at its weakest.
    const std::vector<float> xs = {-270,  -180,   -135, -90,    -45, 0,   30,
                                   89.9f, 89.99f, 90,   90.01f, 135, 180, 270};
    const std::vector<float> ys = {-200, -90, 0, 45, 90, 180, 359};
    const std::vector<float> zs = {-60, 0, 15, 90, 180, 300};
    for (float x : xs) {
        for (float y : ys) {
            for (float z : zs) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                // Adds the input and the read-back angles to a failure inside this iteration,
                // which would otherwise not say which combination broke.
                SCOPED_TRACE(::testing::Message()
                             << "Euler(" << x << ", " << y << ", " << z << ") read " << e);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
                // An arcsine yields -90 to 90, and after wrapping the negative half becomes 270 to
                // 360. An x between 90 and 270 would mean another branch was taken.
                EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
                EXPECT_THAT(Quaternion::Euler(e), SameRotation(q, 0.01f));
            }
        }
    }
}

TEST(QuaternionTest, ComposesRightToLeft) {
    const Quaternion a = Quaternion::Euler(10, 50, -20), b = Quaternion::Euler(-70, 5, 33);
    const Vector3 v{1, -2, 0.5f};
    EXPECT_THAT((a * b) * v, IsNear(a * (b * v), 1e-5f));
    // Not commutative: the order matters.
    EXPECT_GT(Vector3::Distance((a * b) * v, (b * a) * v), 0.1f);
    // Pitch down, then yaw right: forward ends pointing down, not right-and-down.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // Pitch acts first and takes forward to down, which lies on the yaw axis and so stays put. In
    // the swapped product yaw takes forward to right, which lies on the pitch axis.
    EXPECT_THAT((yaw * pitch) * Vector3::forward, IsNear(Vector3::down, 1e-5f));
    EXPECT_THAT((pitch * yaw) * Vector3::forward, IsNear(Vector3::right, 1e-5f));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(33, -71, 140);
    const Vector3 v{4, 5, 6};
    EXPECT_THAT(Quaternion::Inverse(q) * (q * v), IsNear(v, 1e-4f));
    EXPECT_THAT(q * Quaternion::Inverse(q), SameRotation(Quaternion::identity, 1e-3f));
    // A quaternion that is not unit length still inverts as a rotation.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    // Multiplying all four components by 3 changes the length but not the axis or angle, so both
    // inverses must describe the same turn.
    EXPECT_THAT(Quaternion::Inverse(scaled), SameRotation(Quaternion::Inverse(q), 1e-3f));
}

struct QuatAngleCase {
    Quaternion a, b;
    float degrees;
};

// A yaw of 270 is the same turn as -90, so the answer is 90. For 0.01 degrees the cosine of the
// half angle rounds to 1 in float, and a plain arccosine would return 0, outside the 1e-3
// tolerance. In the last row the extra factor alone sets the answer, whatever q is.
TEST(QuaternionTest, AngleIsTheShortestTurnBetween) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    const std::vector<QuatAngleCase> cases = {
        {Quaternion::identity, Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::identity, Quaternion::Euler(0, 270, 0), 90},
        {Quaternion::identity, Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::identity, Quaternion::Euler(0.01f, 0, 0), 0.01f},  // small angles stay exact
        {q, q, 0},
        {q, Quaternion{-q.x, -q.y, -q.z, -q.w}, 0},
        {q, q * Quaternion::AngleAxis(25, Vector3{1, 1, 0}), 25},
    };
    for (const QuatAngleCase& c : cases) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-3f) << c.a << " to " << c.b;
    }
}

// Moving z by 0.0001 degrees shifts the components by less than 1e-6, which counts as rounding. A
// whole degree shifts them by several thousandths.
TEST(QuaternionTest, EqualityMeansSameComponentsWithinRounding) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_TRUE(q == Quaternion::Euler(20, 30, 40.0001f));
    EXPECT_FALSE(q == Quaternion::Euler(20, 30, 41));
    // -q turns the same way but is a different quaternion; Angle() is the rotation comparison.
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

// The axis (0, 0, -2) reads back as unit length (0, 0, -1) with the angle still positive. A zero
// axis has no direction to normalize, so the result has to be the identity instead of NaN.
TEST(QuaternionTest, AngleAxisRoundTripsAndZeroAxisIsIdentity) {
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3{0, 0, -2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-3f);
    EXPECT_THAT(axis, IsNear(Vector3::back, 1e-5f));
    EXPECT_THAT(Quaternion::AngleAxis(45, Vector3::zero), SameRotation(Quaternion::identity, 0));
}

// Neither vector has to be unit length, nor up perpendicular to forward. They must not be
// parallel, or the checks on right and up below lose their meaning.
struct LookCase {
    Vector3 forward, up;
};

TEST(QuaternionLookTest, PointsForwardAlongTheGivenDirectionWithUpKeptUp) {
    const std::vector<LookCase> cases = {
        {Vector3::forward, Vector3::up},    {Vector3::right, Vector3::up},    {Vector3::back, Vector3::up},
        {{1, 1, 1}, Vector3::up},           {{0, -3, 1}, Vector3::up},        {{-2, 0.5f, -1}, Vector3::up},
        {Vector3::forward, Vector3::right}, {{1, 0, 1}, Vector3{0, 2, 0.3f}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "LookRotation(" << c.forward << ", " << c.up << ")");
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_THAT(q * Vector3::forward, IsNear(c.forward.normalized(), 1e-5f));
        // Our right stays level with respect to the asked-for up, and our up leans towards it.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, c.up.normalized()), 0.0f, 1e-5f);
        // A level right vector alone would also allow the upside-down solution; the positive dot
        // product rules that out.
        EXPECT_GT(Vector3::Dot(q * Vector3::up, c.up), 0.0f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(QuaternionLookTest, MatchesTheEquivalentEulerAngles) {
    EXPECT_THAT(Quaternion::LookRotation(Vector3::forward), SameRotation(Quaternion::identity, 1e-3f));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::right), SameRotation(Quaternion::Euler(0, 90, 0), 1e-3f));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::back), SameRotation(Quaternion::Euler(0, 180, 0), 1e-3f));
    // Euler(90, 0, 0) takes up to world forward, so the test fixes the heading as well as the
    // downward direction.
    EXPECT_THAT(Quaternion::LookRotation(Vector3::down), SameRotation(Quaternion::Euler(90, 0, 0), 1e-3f));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::forward, Vector3::left),
                SameRotation(Quaternion::Euler(0, 0, 90), 1e-3f));
}

// When up is parallel to forward the roll is undetermined, so the test asks just for the right
// direction and unit length and does not pin down a particular roll.
TEST(QuaternionLookTest, DegenerateInputsStillGiveAValidRotation) {
    EXPECT_THAT(Quaternion::LookRotation(Vector3::zero), SameRotation(Quaternion::identity, 0));
    const Quaternion q = Quaternion::LookRotation(Vector3::up, Vector3::up);  // up parallel to forward
    EXPECT_THAT(q * Vector3::forward, IsNear(Vector3::up, 1e-5f));
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
}

struct FromToCase {
    Vector3 from, to;
};

// Opposite pairs have a zero cross product, so the axis must be picked some other way. The uneven
// lengths show that direction alone counts.
TEST(QuaternionTest, FromToRotationTurnsTheShortestWay) {
    const std::vector<FromToCase> cases = {
        {Vector3::forward, Vector3::right},   {Vector3::up, Vector3{1, 1, 0}},   {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::forward, Vector3::forward}, {Vector3::forward, Vector3::back}, {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},      {{0, 0, 2}, {0, 0, -5}},           {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const FromToCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_THAT(q * c.from.normalized(), IsNear(c.to.normalized(), 1e-5f));
        // Landing on the target is not enough, since an extra roll about it would land there too.
        // The total turn equals the angle between the vectors just for the shortest rotation.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

// Members are initialized in declaration order, so apart has to stay below a and b, which it
// reads. It comes to about 112 degrees.
class QuaternionInterpolationTest : public ::testing::Test {
protected:
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(40, 100, -20);
    const float apart = Quaternion::Angle(a, b);
};

// Values of t outside 0 to 1 must behave like the nearest end.
TEST_F(QuaternionInterpolationTest, SlerpHitsEndpointsAndClampsT) {
    EXPECT_THAT(Quaternion::Slerp(a, b, 0), SameRotation(a, 1e-3f));
    EXPECT_THAT(Quaternion::Slerp(a, b, 1), SameRotation(b, 1e-3f));
    EXPECT_THAT(Quaternion::Slerp(a, b, -1), SameRotation(a, 1e-3f));
    EXPECT_THAT(Quaternion::Slerp(a, b, 2), SameRotation(b, 1e-3f));
}

// The angle from a has to grow in proportion to t: at 0.25 it is a quarter of 112, about 28
// degrees. Checking the distance to b as well proves the path does not wander off the arc.
TEST_F(QuaternionInterpolationTest, SlerpTurnsAtAnEvenRate) {
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        const Quaternion q = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(Quaternion::Angle(a, q), apart * t, 1e-2f) << t;
        EXPECT_NEAR(Quaternion::Angle(q, b), apart * (1 - t), 1e-2f) << t;
    }
    // Unclamped keeps going along the same arc.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), apart * 1.5f, 1e-2f);
}

// The dot product of a and b is positive, so that of a and minus_b is negative. Without flipping
// one sign, the halfway point would lie about 124 degrees from a instead of 56.
TEST_F(QuaternionInterpolationTest, InterpolationTakesTheShortWay) {
    const Quaternion minus_b{-b.x, -b.y, -b.z, -b.w};
    EXPECT_THAT(Quaternion::Slerp(a, minus_b, 0.5f), SameRotation(Quaternion::Slerp(a, b, 0.5f), 1e-3f));
    EXPECT_THAT(Quaternion::Lerp(a, minus_b, 0.5f), SameRotation(Quaternion::Lerp(a, b, 0.5f), 1e-3f));
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, minus_b, 0.5f)), apart / 2, 1e-2f);
}

TEST_F(QuaternionInterpolationTest, LerpIsNormalisedAndHitsEndpoints) {
    EXPECT_THAT(Quaternion::Lerp(a, b, 0), SameRotation(a, 1e-3f));
    EXPECT_THAT(Quaternion::Lerp(a, b, 3), SameRotation(b, 1e-3f));
    // The plain average of a and b is about 0.88 long, so the unit length check below fails if the
    // normalizing step is dropped.
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(a, mid), apart / 2, 1e-2f);  // symmetric at the midpoint
}

// For a 1e-4 degree gap the cosine rounds to 1, and the usual slerp weights would divide zero by
// zero.
TEST_F(QuaternionInterpolationTest, SlerpOfNearlyEqualRotationsIsFinite) {
    const Quaternion c = a * Quaternion::AngleAxis(1e-4f, Vector3::up);
    const Quaternion q = Quaternion::Slerp(a, c, 0.5f);
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_THAT(q, SameRotation(a, 1e-3f));
}

TEST_F(QuaternionInterpolationTest, RotateTowardsStepsByMaxDegreesAndStops) {
    const Quaternion step = Quaternion::RotateTowards(a, b, 10);
    EXPECT_NEAR(Quaternion::Angle(a, step), 10, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, b), apart - 10, 1e-2f);
    EXPECT_THAT(Quaternion::RotateTowards(a, b, apart + 50), SameRotation(b, 1e-3f));
    EXPECT_THAT(Quaternion::RotateTowards(a, b, 0), SameRotation(a, 1e-3f));
    // With no angle left to cover, dividing the step by the remaining angle would be 0 / 0; the
    // target must come back instead.
    EXPECT_THAT(Quaternion::RotateTowards(b, b, 5), SameRotation(b, 1e-3f));
}

// The components (0, 3, 0, 4) have length 5, giving y = 0.6 and w = 0.8. The static form returns a
// result, while the member form changes the object itself, and zero length falls back to w = 1.
TEST(QuaternionTest, NormalizeGivesUnitLengthAndZeroBecomesIdentity) {
    const Quaternion q = Quaternion::Normalize({0, 3, 0, 4});
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    Quaternion zero{0, 0, 0, 0};
    zero.Normalize();
    EXPECT_EQ(zero.w, 1.0f);
    EXPECT_EQ(zero.x, 0.0f);
}

}  // namespace
}  // namespace engine
