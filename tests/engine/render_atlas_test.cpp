// The glyph atlas and the quads text is drawn with: packing that never overlaps, glyphs kept
// once, and laid-out text that agrees with how TextMesh measures it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine {
namespace {

// Checks that the glyph atlas keeps its boxes apart and inside the texture, and that text laid out
// from it has the right quads, colours and extents. The packing tests call Reserve directly and
// need no font; the others go through LayOutText and are skipped when the default font cannot be
// had. Visible glyphs come out in text order with six vertices each, which is why the tests index
// the vertices in multiples of six.
struct Box {
    int x, y, w, h;
};

bool Overlap(const Box& a, const Box& b) {
    // Boxes that only share an edge do not overlap: one ending at x = 10 and one starting there
    // are both fine.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(RenderGlyphAtlas, ShelvesNeverOverlapAndStayInside) {
    GlyphAtlas atlas(64, 16);
    std::vector<Box> boxes;
    const int sizes[][2] = {{10, 12}, {20, 5}, {30, 9},  {7, 14}, {15, 15},
                            {40, 3},  {9, 9},  {25, 11}, {5, 20}};
    for (auto [w, h] : sizes) {
        auto at = atlas.Reserve(w, h);
        ASSERT_TRUE(at) << w << "x" << h;
        Box b{at->first, at->second, w, h};
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + w, 64);
        EXPECT_LE(b.y + h, 64);
        // Comparing each new box with all earlier ones covers every pair by the end of the loop.
        for (const Box& other : boxes) EXPECT_FALSE(Overlap(b, other)) << w << "x" << h;
        boxes.push_back(b);
    }
}

TEST(RenderGlyphAtlas, AFullAtlasRefusesInsteadOfOverwriting) {
    GlyphAtlas atlas(32, 16);
    EXPECT_FALSE(atlas.Reserve(32, 4));  // the padding texel does not fit
    int placed = 0;
    while (atlas.Reserve(7, 7)) ++placed;
    EXPECT_EQ(placed, 16);  // 8x8 cells with their padding, four by four
    EXPECT_FALSE(atlas.Reserve(1, 1));
}

class RenderTextQuads : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        // Skipping in SetUp keeps the test body from running, so the bodies may dereference font_
        // without checking it.
        if (!font_) GTEST_SKIP() << "DejaVuSans is not installed";
    }

    struct Extent {
        // The limits start inside out so that the first vertex replaces all of them.
        float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    };
    static Extent ExtentOf(const std::vector<TextVertex>& v) {
        Extent e;
        for (const TextVertex& t : v) {
            e.min_x = std::min(e.min_x, t.x);
            e.max_x = std::max(e.max_x, t.x);
            e.min_y = std::min(e.min_y, t.y);
            e.max_y = std::max(e.max_y, t.y);
        }
        return e;
    }

    std::shared_ptr<Font> font_;
};

TEST_F(RenderTextQuads, EachVisibleGlyphIsTwoTrianglesAndRepeatsShareTheAtlas) {
    GlyphAtlas atlas;
    auto quads = LayOutText(atlas, *font_, "AB A", TextStyle{});
    EXPECT_EQ(quads.size(), 3u * 6u);  // the space draws nothing
    // Both letters are in the atlas by now, so a text made only of A and B must leave the version
    // alone.
    const int version = atlas.version();
    LayOutText(atlas, *font_, "BAAB", TextStyle{});
    EXPECT_EQ(atlas.version(), version) << "known glyphs must not be rasterised again";
    const AtlasGlyph* a = atlas.Get(*font_, U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, atlas.Get(*font_, U'A'));
    // The pixels are stored row by row, atlas.size() to a row. Counting those above 128 shows that
    // the glyph was really drawn into its box, not just given a place.
    int covered = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            covered += atlas.pixels()[(a->y + y) * atlas.size() + a->x + x] > 128;
    EXPECT_GT(covered, 0);
}

TEST_F(RenderTextQuads, ColourTagsColourTheirRunOnly) {
    GlyphAtlas atlas;
    TextStyle style;
    style.color = Color(1, 1, 1, 1);
    auto quads = LayOutText(atlas, *font_, "a<color=#FF000080>b</color>c", style);
    // The tags themselves make no quads: a starts at vertex 0, b at 6 and c at 12. The last two
    // hex digits are the alpha, 0x80 = 128 of 255.
    ASSERT_EQ(quads.size(), 18u);
    EXPECT_FLOAT_EQ(quads[0].g, 1);
    EXPECT_FLOAT_EQ(quads[6].r, 1);
    EXPECT_FLOAT_EQ(quads[6].g, 0);
    EXPECT_NEAR(quads[6].a, 128.0f / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(quads[12].g, 1);
}

TEST_F(RenderTextQuads, LayoutAgreesWithTheMeasuredBox) {
    GlyphAtlas atlas;
    const std::string text = "Race 12\nGo";
    TextStyle style;
    style.characterSize = 0.5f;
    TextMetrics m = Measure(*font_, text, style.characterSize);
    struct AnchorCase {
        TextAnchor anchor;
        float box_left, box_top;  // where the measured box sits relative to the object
    };
    // With y pointing up, the box hangs down from its top: anchored at the upper left it runs from
    // 0 to −height, at the lower right from height to 0.
    const AnchorCase cases[] = {{TextAnchor::UpperLeft, 0, 0},
                                {TextAnchor::MiddleCenter, -m.width / 2, m.height / 2},
                                {TextAnchor::LowerRight, -m.width, m.height}};
    for (const AnchorCase& c : cases) {
        style.anchor = c.anchor;
        Extent e = ExtentOf(LayOutText(atlas, *font_, text, style));
        const float slack = 0.1f * style.characterSize;  // glyph bearings inside the advances
        EXPECT_NEAR(e.min_x, c.box_left, slack) << static_cast<int>(c.anchor);
        EXPECT_NEAR(e.max_x, c.box_left + m.width, slack) << static_cast<int>(c.anchor);
        // Vertically the text only has to stay inside the box, since its ink need not reach the
        // top or bottom of the lines.
        EXPECT_LE(e.max_y, c.box_top + 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_GE(e.min_y, c.box_top - m.height - 1e-4f) << static_cast<int>(c.anchor);
    }
}

TEST_F(RenderTextQuads, AlignmentMovesTheShorterLine) {
    GlyphAtlas atlas;
    TextStyle style;
    style.anchor = TextAnchor::UpperLeft;
    auto left_of_second_line = [&](TextAlignment alignment) {
        style.alignment = alignment;
        auto quads = LayOutText(atlas, *font_, "WWWW\nI", style);
        return quads.back().x;  // the last quad is the lone I
    };
    float left = left_of_second_line(TextAlignment::Left);
    float centre = left_of_second_line(TextAlignment::Center);
    float right = left_of_second_line(TextAlignment::Right);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
    // Centring moves the short line by half the spare width and right alignment by all of it, so
    // the two steps are equal.
    EXPECT_NEAR(centre - left, right - centre, 1e-4);
}

}  // namespace
}  // namespace engine
