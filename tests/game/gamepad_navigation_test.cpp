// The pad's directional search: which button the highlight jumps to when the stick is pushed,
// and the pulse it then shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui/GamepadNavigation.h"

namespace game {
namespace {

using engine::Vector3;

NavCandidate At(float x, float y, float z = 0) {
    NavCandidate c;
    c.position = Vector3(x, y, z);
    return c;
}

NavCandidate Box(float cx, float cy, float w, float h) {
    NavCandidate c = At(cx, cy);
    c.has_bounds = true;
    c.bounds = engine::Bounds(Vector3(cx, cy, 0), Vector3(w, h, 0.1f));
    return c;
}

const Vector3 kRight(1, 0, 0), kLeft(-1, 0, 0), kUp(0, 1, 0), kDown(0, -1, 0);
const float kCos60 = 0.5f, kSin60 = std::sqrt(3.0f) / 2;

struct SearchCase {
    const char* name;
    Vector3 direction;
    std::vector<NavCandidate> candidates;
    int expected;
};

TEST(GamepadNavigationTest, ThePushedDirectionChoosesTheBestPlacedButton) {
    const SearchCase cases[] = {
        {"nearer straight ahead beats farther straight ahead", kRight, {At(2, 0), At(1, 0)}, 1},
        // 1 unit at 60 degrees scores cos 60 / 1 = 0.5, as does 2 units straight: the first listed wins.
        {"a tie goes to the first listed (60 degrees off first)", kRight, {At(kCos60, kSin60), At(2, 0)}, 0},
        {"a tie goes to the first listed (straight first)", kRight, {At(2, 0), At(kCos60, kSin60)}, 0},
        {"a button behind is never chosen", kRight, {At(-1, 0), At(-0.1f, 0)}, -1},
        {"a button exactly beside is never chosen", kUp, {At(3, 0), At(-3, 0)}, -1},
        {"behind is skipped for one ahead however far", kLeft, {At(0.5f, 0), At(-9, 0)}, 1},
        {"down picks the row below, not the one above", kDown, {At(0, 1.5f), At(0.2f, -1.5f)}, 1},
        {"nothing to choose from", kRight, {}, -1},
        // The target is the box's point nearest the origin: a wide button whose edge is close
        // beats a small one whose centre is nearer.
        {"the near edge of a wide box counts, not its centre", kRight, {At(1.5f, 0), Box(3, 0, 5, 1)}, 1},
        {"a box the origin's column passes through still lies ahead", kUp, {Box(0, 2, 6, 1), At(0, 2.2f)}, 0},
        // Depth is no distance on the screen: a dialog's button stands in front of its window.
        {"depth does not push a button away", kRight, {At(1.2f, 0, 0), At(1, 0, -5)}, 1},
        // Diagonal pushes take the button along the diagonal over one straight to the side.
        {"a diagonal push", Vector3(0.7071f, 0.7071f, 0), {At(1, 0), At(0.8f, 0.8f)}, 1},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(ChooseInDirection(Vector3(0, 0, 0), c.direction, c.candidates), c.expected) << c.name;
}

TEST(GamepadNavigationTest, TheSearchMeasuresFromTheOriginGiven) {
    // The same buttons seen from the right-hand one: pushing left reaches the middle one first.
    const std::vector<NavCandidate> row = {At(-4, 1), At(0, 1), At(4, 1)};
    EXPECT_EQ(ChooseInDirection(Vector3(4, 1, 0), kLeft, row), 1);
    EXPECT_EQ(ChooseInDirection(Vector3(0, 1, 0), kLeft, row), 0);
    EXPECT_EQ(ChooseInDirection(Vector3(-4, 1, 0), kLeft, row), -1)
        << "the left end has nothing further left";
}

TEST(GamepadNavigationTest, TheHighlightPulsesBetweenItsTwoColoursAndStartsPartWay) {
    struct Case {
        float seconds;
        float expected;
    };
    // t = (s + 0.3) * 1.75, p = 1 - |t mod 2 - 1|
    const Case cases[] = {{0, 0.525f},
                          {0.4f, 0.775f},
                          {-0.3f, 0},
                          {1.0f / 1.75f - 0.3f, 1},
                          {2.0f / 1.75f - 0.3f, 0},
                          {3.0f / 1.75f - 0.3f, 1}};
    for (const Case& c : cases) EXPECT_NEAR(HighlightPulse(c.seconds), c.expected, 1e-4f) << c.seconds;
}

TEST(GamepadNavigationTest, WideCarArrowAndUpgradeButtonsSwellByTheirOwnAmounts) {
    struct Case {
        const char* name;
        float scale_x;
        bool in_upgrades;
        float expected;
    };
    const Case cases[] = {
        {"butt_go", 3.3f, false, 0.07f},     // wide buttons barely swell
        {"car_next", 1, false, 0.2f},        // small arrows swell most
        {"help_page_prev", 1, false, 0.2f},  //
        {"fuel_buy", 1, true, 0.15f},        // inside the upgrades panel
        {"butt_paint_or_upgrades", 1, false, 0.15f},
        {"main_play", 3.0f, false, 0.1f},  // exactly 3 is not wide
        {"car_prev", 3.5f, false, 0.07f},  // width decides first
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HighlightAmplitude(c.name, c.scale_x, c.in_upgrades), c.expected) << c.name;
}

}  // namespace
}  // namespace game
