// Word wrap by rendered width, and the easing curves of the interface.
#include <cmath>
#include <string>

#include "GameTestSupport.h"
#include "engine/render/TextMesh.h"
#include "game/core/Main.h"

namespace game::test {
namespace {

// Checks two independent helpers of Main: the word wrap that fills a text mesh, and the easing
// curves that map a progress value onto a range. The wrap tests measure sample strings on a
// separate mesh and derive the limit from that, so they don't depend on the font's actual widths.
// The easing tests need no game objects and compare with computed values.
class MainSetTextTest : public GameTest {
protected:
    // Measures on its own mesh, so the one under test is left alone. Callers include the trailing
    // space, because SetText puts one after each word and it counts towards the width.
    float WidthOf(const std::string& text) {
        engine::TextMesh* probe = MakeTextMesh("probe");
        probe->set_text(text);
        return probe->width();
    }
};

TEST_F(MainSetTextTest, AWideLimitGivesOneLineWithATrailingSpace) {
    engine::TextMesh* tm = MakeTextMesh();
    // Old text that must be replaced and not added to.
    tm->set_text("left over from before");
    EXPECT_EQ(Main::SetText(tm, "crush the zombies", 1000.0f), 1);
    EXPECT_EQ(tm->text(), "crush the zombies ");
}

TEST_F(MainSetTextTest, ANarrowLimitWrapsBetweenWords) {
    // The small margin keeps float rounding from rejecting an exact fit.
    const float limit = WidthOf("ab ab ") + 0.001f;
    ASSERT_GT(WidthOf("ab ab ab "), limit);
    engine::TextMesh* tm = MakeTextMesh();
    // Two words fit on a line, so five words need 2 + 2 + 1, which is three lines. The space
    // before a break is dropped, and only the last line keeps its own.
    EXPECT_EQ(Main::SetText(tm, "ab ab ab ab ab", limit), 3);
    EXPECT_EQ(tm->text(), "ab ab\nab ab\nab ");
}

TEST_F(MainSetTextTest, AFirstWordWiderThanTheLimitLeavesALeadingLineBreak) {
    const float limit = WidthOf("tiny ") + 0.001f;
    ASSERT_GT(WidthOf("enormous "), limit);
    engine::TextMesh* tm = MakeTextMesh();
    // The break is put before the word that does not fit, even if the line is still empty. The
    // blank first line counts, which makes three.
    EXPECT_EQ(Main::SetText(tm, "enormous tiny", limit), 3);
    EXPECT_EQ(tm->text(), "\nenormous\ntiny ");
}

TEST_F(MainSetTextTest, TheWidthIsMeasuredWithTheMeshScale) {
    const float limit = WidthOf("ab ab ") + 0.001f;
    engine::TextMesh* tm = MakeTextMesh();
    // The limit comes from a mesh at full size and has room for two words. At half scale three
    // words take the width of one and a half.
    tm->transform()->set_localScale(engine::Vector3(0.5f, 0.5f, 1));
    // At half size the whole text fits where it would wrap at full size.
    EXPECT_EQ(Main::SetText(tm, "ab ab ab", limit), 1);
    EXPECT_EQ(tm->text(), "ab ab ab ");
}

struct EaseCase {
    float start, end, value, expected;
};

TEST(MainEasingTest, EaseOutExpo) {
    // The curve is start + (end - start) x (1 - 2^(-10 x value)). From 10 to 0 at 0.5 that is 10 -
    // 10 x 0.96875 = 0.3125, so a falling range works the same way.
    const EaseCase cases[] = {
        {0, 10, 0, 0},
        {0, 10, 0.5f, 9.6875f},    // 1 - 2^-5
        {0, 10, 1, 9.990234375f},  // 1 - 2^-10: the curve never quite lands
        {10, 0, 0.5f, 0.3125f},
        {-2, 2, 0.1f, -2 + 4 * 0.5f},      // 1 - 2^-1
        {0, 1, 2, 1 - 0.00000095367432f},  // not clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Main::easeOutExpo(c.start, c.end, c.value), c.expected, 1e-5f)
            << c.start << " -> " << c.end << " at " << c.value;
}

TEST(MainEasingTest, BerpOvershootsThenSettles) {
    // The result is a share of the range added to the start. At 0.5 the share is 1.0510158, so 10
    // to 20 gives 10 + 10.510158. Code that uses the curve must accept values beyond the end.
    const EaseCase cases[] = {
        {0, 1, 0, 0},
        {0, 1, 0.25f, 0.6633367f},
        {0, 1, 0.5f, 1.0510158f},  // past the end: the spring overshoots
        {0, 1, 1, 1},
        {10, 20, 0.5f, 20.510158f},
        {5, 1, 1, 1},
        // Clamped to 0..1.
        {0, 1, -3, 0},
        {0, 1, 7, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Main::Berp(c.start, c.end, c.value), c.expected, 1e-5f)
            << c.start << " -> " << c.end << " at " << c.value;
}

}  // namespace
}  // namespace game::test
