/*
 * Checks an axis-aligned box and the ray that is tested against it: growing the box, containment,
 * overlap, closest point and the distance at which a ray enters. The Bounds tests start from the
 * same fixture box, built afresh for each test, so changes made in one do not reach another.
 * Tables with named cases cover the yes-or-no queries, and the name is printed on failure. The
 * last test pins the Ray behaviour that the hit distances rely on, a direction of length one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

// Compares by distance between the points, not per component. A tolerance of 0 demands equal
// vectors and is used where the values are small whole numbers that floats hold exactly.
MATCHER_P2(IsNear, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected)) {
    return Vector3::Distance(arg, expected) <= tolerance;
}

// A 4 x 2 x 6 box centred at (1, 2, 3): x -1..3, y 1..3, z 0..6.
class BoundsTest : public ::testing::Test {
protected:
    // The second argument is the full size, not the half size, so the extents are (2, 1, 3).
    Bounds box{{1, 2, 3}, {4, 2, 6}};
};

TEST_F(BoundsTest, SizeIsTwiceTheExtents) {
    EXPECT_THAT(box.extents, IsNear(Vector3(2, 1, 3), 0));
    EXPECT_THAT(box.size(), IsNear(Vector3(4, 2, 6), 0));
    EXPECT_THAT(box.min(), IsNear(Vector3(-1, 1, 0), 0));
    EXPECT_THAT(box.max(), IsNear(Vector3(3, 3, 6), 0));
    // SetMinMax replaces the box altogether: corners at 0 and (2, 4, 8) give a centre and extents
    // that are both (1, 2, 4).
    box.SetMinMax({0, 0, 0}, {2, 4, 8});
    EXPECT_THAT(box.center, IsNear(Vector3(1, 2, 4), 0));
    EXPECT_THAT(box.extents, IsNear(Vector3(1, 2, 4), 0));
}

// The three calls build on each other. The first point lies past x = 3 and below z = 0, so just
// those two sides move and y stays 1..3.
TEST_F(BoundsTest, EncapsulateGrowsJustEnough) {
    box.Encapsulate(Vector3{5, 2, -1});
    EXPECT_THAT(box.min(), IsNear(Vector3(-1, 1, -1), 1e-6f));
    EXPECT_THAT(box.max(), IsNear(Vector3(5, 3, 6), 1e-6f));
    box.Encapsulate(Vector3{0, 2, 2});  // already inside
    EXPECT_THAT(box.min(), IsNear(Vector3(-1, 1, -1), 1e-6f));
    EXPECT_THAT(box.max(), IsNear(Vector3(5, 3, 6), 1e-6f));
    // This box spans y 9..11 and lies within the x and z ranges already reached, so only the top
    // of y changes.
    box.Encapsulate(Bounds{{0, 10, 0}, {2, 2, 2}});
    EXPECT_THAT(box.min(), IsNear(Vector3(-1, 1, -1), 1e-6f));
    EXPECT_THAT(box.max(), IsNear(Vector3(5, 11, 6), 1e-6f));
}

// The amount is added to the full size, half on each side: 2 turns (4, 2, 6) into (6, 4, 8) and
// leaves the centre alone. The vector form works per axis, and a negative component shrinks that
// axis.
TEST_F(BoundsTest, ExpandGrowsTheSize) {
    box.Expand(2);
    EXPECT_THAT(box.size(), IsNear(Vector3(6, 4, 8), 1e-6f));
    EXPECT_THAT(box.center, IsNear(Vector3(1, 2, 3), 0));
    box.Expand(Vector3{0, 2, -2});
    EXPECT_THAT(box.size(), IsNear(Vector3(6, 6, 6), 1e-6f));
}

struct PointCase {
    std::string name;
    Vector3 point;
    bool inside;
};

// The range is closed on both ends, so faces and corners count. The points outside miss on one
// axis each, which makes a forgotten axis show up.
TEST_F(BoundsTest, ContainsCountsTheSurfaceAsInside) {
    const std::vector<PointCase> cases = {
        {"centre", {1, 2, 3}, true},
        {"min corner", {-1, 1, 0}, true},
        {"max corner", {3, 3, 6}, true},
        {"on a face", {3, 2, 3}, true},
        {"just past x", {3.001f, 2, 3}, false},
        {"just below y", {1, 0.999f, 3}, false},
        {"behind", {1, 2, -0.5f}, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(box.Contains(c.point), c.inside) << c.name;
}

struct OverlapCase {
    std::string name;
    Bounds other;
    bool intersects;
};

// The touching box starts at x = 3, exactly where the fixture box ends. Each "apart" box still
// overlaps on the other two axes, so skipping one axis in the check would report a hit. The
// swapped call requires the answer not to depend on which box asks.
TEST_F(BoundsTest, IntersectsIncludesTouchingAndNeedsOverlapOnEveryAxis) {
    const std::vector<OverlapCase> cases = {
        {"overlapping", {{3, 3, 3}, {2, 2, 2}}, true},
        {"touching a face", {{4, 2, 3}, {2, 2, 2}}, true},
        {"inside", {{1, 2, 3}, {0.5f, 0.5f, 0.5f}}, true},
        {"around", {{0, 0, 0}, {100, 100, 100}}, true},
        {"apart in x only", {{5, 2, 3}, {2, 2, 2}}, false},
        {"apart in y only", {{1, 5, 3}, {2, 2, 2}}, false},
        {"apart in z only", {{1, 2, -2}, {2, 2, 2}}, false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(box.Intersects(c.other), c.intersects) << c.name;
        EXPECT_EQ(c.other.Intersects(box), c.intersects) << c.name << " (swapped)";
    }
}

// The closest point is the input clamped to the box on each axis, so a point inside is returned
// unchanged and has distance 0. From (6, 7, 3) the gaps are 3 in x and 4 in y, giving 9 + 16.
TEST_F(BoundsTest, ClosestPointAndDistance) {
    EXPECT_THAT(box.ClosestPoint({10, 2, 3}), IsNear(Vector3(3, 2, 3), 0));
    EXPECT_THAT(box.ClosestPoint({1, 2, 3}), IsNear(Vector3(1, 2, 3), 0));
    EXPECT_FLOAT_EQ(box.SqrDistance({6, 7, 3}), 9 + 16);
    EXPECT_EQ(box.SqrDistance({0, 2, 1}), 0.0f);
}

// The distance matters only when hit is true; for misses the 0 is a filler that is not compared.
struct RayCase {
    std::string name;
    Ray ray;
    bool hit;
    float distance;
};

// Distances are in world units whatever the length of the direction passed in: from x = -6 to the
// face at -1 is 5, though the direction has length 2. The diagonal ray meets the min corner after
// one step of (1, 1, 1), hence the root of 3. A ray that starts inside reports 0. Along the face
// at x = 3 a plain slab division would be 0 / 0, and the ray must still hit.
TEST_F(BoundsTest, IntersectRayFindsTheEntryDistance) {
    const std::vector<RayCase> cases = {
        {"straight in", Ray({1, 2, -10}, Vector3::forward), true, 10},
        {"from the side", Ray({-6, 2, 3}, Vector3{2, 0, 0}), true, 5},
        {"diagonal", Ray({-2, 0, -1}, Vector3{1, 1, 1}), true, std::sqrt(3.0f)},
        {"from inside", Ray({1, 2, 3}, Vector3::up), true, 0},
        {"pointing away", Ray({1, 2, -10}, Vector3::back), false, 0},
        {"passing by", Ray({10, 2, -10}, Vector3::forward), false, 0},
        {"parallel outside", Ray({1, 5, -10}, Vector3::forward), false, 0},
        {"parallel along a face", Ray({3, 2, -10}, Vector3::forward), true, 10},
    };
    for (const RayCase& c : cases) {
        // Starts at -1 so that a hit which leaves the distance unwritten cannot pass for the
        // expected 0 of the ray from inside.
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, &distance), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
        }
    }
}

TEST(RayTest, DirectionIsNormalisedSoDistancesAreWorldUnits) {
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_THAT(ray.direction(), IsNear(Vector3::forward, 1e-6f));
    EXPECT_THAT(ray.GetPoint(2), IsNear(Vector3(1, 2, 5), 1e-6f));
    EXPECT_THAT(ray.GetPoint(-1), IsNear(Vector3(1, 2, 2), 1e-6f));
    // SetDirection normalises as well: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0), so 5
    // units along it add (3, 4, 0) to the origin.
    ray.SetDirection({3, 4, 0});
    EXPECT_THAT(ray.GetPoint(5), IsNear(Vector3(4, 6, 3), 1e-5f));
    // Moving the origin leaves the direction as it was.
    ray.origin = Vector3::zero;
    EXPECT_THAT(ray.GetPoint(10), IsNear(Vector3(6, 8, 0), 1e-5f));
}

}  // namespace
}  // namespace engine
