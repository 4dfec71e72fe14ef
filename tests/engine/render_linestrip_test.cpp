// Line strips: two edge vertices per point, turned to face the eye, widths by length, and the
// texture running along the line with the material's offset and scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineStrip.h"

namespace engine {
namespace {

TEST(RenderLineStrip, AStraightLineFacesTheEyeWithItsWidths) {
    const Vector3 eye(10, 0, 5);  // off to the side, level with the line
    LineStripStyle style{0.4f, 0.1f, {0, 0}, {1, 1}};
    auto strip = BuildLineStrip({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, eye, style);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->vertices.size(), 6u);
    EXPECT_EQ(strip->triangleCount(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        Vector3 a = strip->vertices[2 * i], b = strip->vertices[2 * i + 1];
        Vector3 across = b - a;
        // Seen from +x, the strip spreads up and down (y), flat towards the eye.
        EXPECT_NEAR(std::abs(across.x), 0, 1e-5) << i;
        EXPECT_NEAR(std::abs(across.z), 0, 1e-5) << i;
        EXPECT_NEAR(strip->normals[2 * i].x, (eye - Vector3(0, 0, 5.0f * i)).normalized().x, 1e-5);
    }
    EXPECT_NEAR((strip->vertices[1] - strip->vertices[0]).magnitude(), 0.4f, 1e-5);
    EXPECT_NEAR((strip->vertices[3] - strip->vertices[2]).magnitude(), 0.25f, 1e-5) << "halfway by length";
    EXPECT_NEAR((strip->vertices[5] - strip->vertices[4]).magnitude(), 0.1f, 1e-5);
}

TEST(RenderLineStrip, TheTextureRunsAlongTheLineWithOffsetAndScale) {
    LineStripStyle style{0.2f, 0.2f, {0.25f, 0.5f}, {3, 2}};
    // Uneven segments: u follows length, not the point count.
    auto strip = BuildLineStrip({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}}, Vector3(5, 0, 0), style);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->uv.size(), 6u);
    EXPECT_NEAR(strip->uv[0].x, 0.25f, 1e-5);
    EXPECT_NEAR(strip->uv[2].x, 0.25f + 3 * 0.25f, 1e-5);
    EXPECT_NEAR(strip->uv[4].x, 0.25f + 3, 1e-5);
    EXPECT_NEAR(strip->uv[0].y, 0.5f, 1e-5);
    EXPECT_NEAR(strip->uv[1].y, 2.5f, 1e-5);
}

TEST(RenderLineStrip, CornersTurnAndDegenerateLinesGiveNothing) {
    auto bent = BuildLineStrip({{0, 0, 0}, {0, 0, 5}, {0, 5, 5}}, Vector3(10, 2, 2), LineStripStyle{});
    ASSERT_TRUE(bent);
    // Along z the strip spreads in y; up the second leg it spreads in z.
    Vector3 first = bent->vertices[1] - bent->vertices[0], last = bent->vertices[5] - bent->vertices[4];
    EXPECT_GT(std::abs(first.y), std::abs(first.z));
    EXPECT_GT(std::abs(last.z), std::abs(last.y));
    EXPECT_EQ(BuildLineStrip({}, Vector3(1, 0, 0), LineStripStyle{}), nullptr);
    EXPECT_EQ(BuildLineStrip({{1, 2, 3}}, Vector3(1, 0, 0), LineStripStyle{}), nullptr);
    EXPECT_EQ(BuildLineStrip({{1, 2, 3}, {1, 2, 3}}, Vector3(0, 0, 0), LineStripStyle{}), nullptr);
    // Repeated points are dropped, not turned into zero-length segments.
    auto repeated = BuildLineStrip({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}, Vector3(4, 0, 1), LineStripStyle{});
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->vertices.size(), 4u);
    // Looking straight down the line, the strip still has a width.
    auto head_on = BuildLineStrip({{0, 0, 0}, {0, 0, 2}}, Vector3(0, 0, -5), LineStripStyle{});
    ASSERT_TRUE(head_on);
    EXPECT_NEAR((head_on->vertices[1] - head_on->vertices[0]).magnitude(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace engine
