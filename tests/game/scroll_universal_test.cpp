// The scroll list: a finger or the mouse drags it, a quick flick throws it, the wheel steps it,
// an allowed overscroll springs back once let go, and the thumb follows. The list is six units
// longer than its window (content bottom at -10, window bottom at -4), its thumb runs from 3
// at the top to the window's bottom, -4, in the bar's space.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ui/ScrollUniversal.h"

namespace game::test {
namespace {

constexpr float kRange = 6;
constexpr float kThumbTop = 3;
constexpr float kThumbBottom = -4;

class ScrollUniversalTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Input::Reset();
        Main::isTouch = true;
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    ScrollUniversal* MakeList(float offset, bool with_thumb = true) {
        auto* window_bottom = engine::GameObject::Create("bottom_limit_point");
        window_bottom->transform()->set_position(engine::Vector3(0, -4, 0));
        auto* list = engine::GameObject::Create("list");
        auto* content_bottom = engine::GameObject::Create("container_bottom_point");
        content_bottom->transform()->SetParent(list->transform(), false);
        content_bottom->transform()->set_localPosition(engine::Vector3(0, -10, 0));
        list->SetActive(false);  // authored first, enabled after, as a scene load does
        auto* scroll = list->AddComponent<ScrollUniversal>();
        scroll->bottom_limit_point = window_bottom->transform();
        scroll->container_bottom_point = content_bottom->transform();
        scroll->offset = offset;
        if (with_thumb) {
            auto* bar = engine::GameObject::Create("bar");
            bar->transform()->set_position(engine::Vector3(5, 0, 0));
            thumb_ = engine::GameObject::Create("thumb")->transform();
            thumb_->SetParent(bar->transform(), false);
            thumb_->set_localPosition(engine::Vector3(0, kThumbTop, 0));
            scroll->scroll_point = thumb_;
        }
        list->SetActive(true);
        return scroll;
    }

    static float ListY(ScrollUniversal* s) { return s->transform()->localPosition().y; }

    // One finger, held at `y` pixels for a frame.
    static void Finger(float y) {
        engine::RawInput raw;
        raw.fingers[0] = engine::Vector2(400, y);
        engine::Input::Feed(raw);
        engine::World::Get().Frame();
    }
    static void Lift() {
        engine::Input::Feed(engine::RawInput{});
        engine::World::Get().Frame();
    }
    static void Wheel(float notches) {
        engine::RawInput raw;
        raw.scroll = engine::Vector2(0, notches);
        engine::Input::Feed(raw);
        engine::World::Get().Frame();
    }
    // A frame with nothing touched, as the input step of a real frame reports it.
    static void RunFrame() {
        engine::Input::Feed(engine::RawInput{});
        engine::World::Get().Frame();
    }

    engine::Transform* thumb_ = nullptr;
};

// A drag far past an end: held, the list goes no further than the allowance; let go, it eases
// back to the end it passed. Each case drags 600 px in 20 steps, up (past the bottom) or down
// (past the top).
struct Overscroll {
    const char* name;
    float offset;
    float step_px;   // per frame while held
    float held_at;   // where the list stops while held
    float rests_at;  // where it settles once let go
};

class ScrollOverscrollTest : public ScrollUniversalTest, public ::testing::WithParamInterface<Overscroll> {};

TEST_P(ScrollOverscrollTest, HeldAtTheAllowanceThenSpringsBack) {
    const Overscroll c = GetParam();
    ScrollUniversal* list = MakeList(c.offset);
    float y = 300;
    Finger(y);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 20; ++i) {
        y += c.step_px;
        Finger(y);
        lowest = std::min(lowest, ListY(list));
        highest = std::max(highest, ListY(list));
    }
    for (int i = 0; i < 60; ++i) Finger(y);  // held still: nothing springs while the finger is down
    EXPECT_NEAR(ListY(list), c.held_at, 1e-4f);
    EXPECT_GE(lowest, -c.offset - 1e-4f);
    EXPECT_LE(highest, kRange + c.offset + 1e-4f);

    Lift();
    for (int i = 0; i < 120; ++i) {
        RunFrame();
        lowest = std::min(lowest, ListY(list));
        highest = std::max(highest, ListY(list));
    }
    EXPECT_NEAR(ListY(list), c.rests_at, 0.01f) << "two seconds after letting go";
    EXPECT_GE(lowest, -c.offset - 1e-4f);
    EXPECT_LE(highest, kRange + c.offset + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScrollOverscrollTest,
                         ::testing::Values(Overscroll{"PastTheTop", 0.5f, -30, -0.5f, 0},
                                           Overscroll{"PastTheBottom", 0.5f, 30, kRange + 0.5f, kRange},
                                           Overscroll{"TopWithoutAllowance", 0, -30, 0, 0},
                                           Overscroll{"BottomWithoutAllowance", 0, 30, kRange, kRange}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drag moves the list the way the finger goes; let go, it glides on and comes to rest.
TEST_F(ScrollUniversalTest, ADragMovesTheListWithTheFingerAndItGlidesToRest) {
    ScrollUniversal* list = MakeList(0.5f);
    Finger(300);
    for (int i = 1; i <= 10; ++i) Finger(300 + 6.0f * i);  // slowly up: 60 px over a sixth of a second
    const float held = ListY(list);
    EXPECT_GT(held, 0.05f) << "the content follows the finger up";
    Lift();
    for (int i = 0; i < 180; ++i) RunFrame();
    const float rest = ListY(list);
    EXPECT_GT(rest, held + 0.05f) << "it glides on after the finger lifts";
    EXPECT_LT(rest, kRange);
    RunFrame();
    EXPECT_NEAR(ListY(list), rest, 1e-4f) << "and comes to rest";

    // Down again from there: the list goes down with the finger.
    Finger(500);
    for (int i = 1; i <= 10; ++i) Finger(500 - 6.0f * i);
    EXPECT_LT(ListY(list), rest - 0.05f);
}

// A flick of 200 px in a tenth of a second throws the list at 200/18 units per second, in the
// direction it was dragged; the frame that lets go already bleeds off 2/60 of it.
TEST_F(ScrollUniversalTest, AFastSwipeThrowsTheListByItsLength) {
    struct Case {
        float from, to;
        float velocity;
    };
    const float throw_speed = 200.0f / 18.0f * (1.0f - 2.0f / 60.0f);
    for (const Case& c : {Case{100, 300, throw_speed}, Case{300, 100, -throw_speed}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ScrollUniversal* list = MakeList(0.5f);
        if (c.velocity < 0) {
            list->new_y = 3;  // room to go up as well
        }
        Finger(c.from);
        for (int i = 1; i <= 5; ++i) Finger(c.from + (c.to - c.from) * i / 5.0f);
        Lift();
        EXPECT_NEAR(list->deltaY, c.velocity, 1e-3f);
        list->gameObject()->SetActive(false);
    }
}

TEST_F(ScrollUniversalTest, ShortOrSlowSwipesAreNoThrow) {
    // 40 px is under the 50 px a swipe needs; 200 px over half a second is too slow.
    struct Case {
        const char* name;
        float distance;
        int frames;
    };
    for (const Case& c : {Case{"short", 40, 3}, Case{"slow", 200, 30}}) {
        SCOPED_TRACE(c.name);
        ScrollUniversal* list = MakeList(0.5f);
        Finger(100);
        for (int i = 1; i <= c.frames; ++i) Finger(100 + c.distance * i / c.frames);
        const float before = list->deltaY;
        Lift();
        EXPECT_NEAR(list->deltaY, before * (1 - 2.0f / 60), 1e-4f)
            << "the release only decays the drag's speed";
        list->gameObject()->SetActive(false);
    }
}

// The wheel: a notch towards the player (-1) pushes the content up by 15 units per second of
// velocity, which moves the list 15 × 1.5 / 60 = 0.375 in its frame. It works during a pause.
// Both input paths read the wheel: the desktop build runs the touch path (its mouse is finger 0).
class ScrollWheelTest : public ScrollUniversalTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScrollWheelTest, TheWheelStepsTheListAlsoDuringAPause) {
    Main::isTouch = GetParam();
    ScrollUniversal* list = MakeList(0);
    engine::Time::SetTimeScale(0);
    Wheel(-1);
    EXPECT_NEAR(list->deltaY, 15, 1e-4f);
    EXPECT_NEAR(ListY(list), 0.375f, 1e-4f);
    RunFrame();  // no notch: the velocity decays by 4/60 and the list glides on
    EXPECT_NEAR(list->deltaY, 14, 1e-4f);
    EXPECT_NEAR(ListY(list), 0.375f + 14 * 1.5f / 60, 1e-4f);

    for (int i = 0; i < 20; ++i) Wheel(-1);
    for (int i = 0; i < 120; ++i) RunFrame();
    EXPECT_FLOAT_EQ(ListY(list), kRange) << "without an allowance the wheel stops at the end";

    for (int i = 0; i < 20; ++i) Wheel(1);
    for (int i = 0; i < 120; ++i) RunFrame();
    EXPECT_FLOAT_EQ(ListY(list), 0) << "and back at the top";
    engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Paths, ScrollWheelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

// The thumb travels from its authored height at the top to the window's bottom at the end, in
// proportion to how far the list has gone.
TEST_F(ScrollUniversalTest, TheThumbFollowsTheList) {
    Main::isTouch = false;
    ScrollUniversal* list = MakeList(0);
    RunFrame();
    EXPECT_FLOAT_EQ(thumb_->localPosition().y, kThumbTop);
    Wheel(-1);
    for (int i = 0; i < 4; ++i) RunFrame();
    const float y = ListY(list);
    ASSERT_GT(y, 0.5f);
    ASSERT_LT(y, kRange - 0.5f);
    EXPECT_NEAR(thumb_->localPosition().y, kThumbTop + (kThumbBottom - kThumbTop) * y / kRange, 1e-4f);
    EXPECT_FLOAT_EQ(thumb_->localPosition().x, 0) << "only its height changes";
    for (int i = 0; i < 20; ++i) Wheel(-1);
    for (int i = 0; i < 120; ++i) RunFrame();
    EXPECT_NEAR(thumb_->localPosition().y, kThumbBottom, 1e-4f);
}

TEST_F(ScrollUniversalTest, EnablingPutsTheListBackAtTheTop) {
    Main::isTouch = false;
    ScrollUniversal* list = MakeList(0);
    for (int i = 0; i < 5; ++i) Wheel(-1);
    ASSERT_GT(ListY(list), 1);
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(ListY(list), 0);
    EXPECT_FLOAT_EQ(list->deltaY, 0);
    RunFrame();
    EXPECT_FLOAT_EQ(ListY(list), 0) << "no speed is left over";
}

// Autoscroll drifts the list down its content while nobody touches it, and stops at the end.
TEST_F(ScrollUniversalTest, AutoscrollDriftsToTheEnd) {
    Main::isTouch = false;
    ScrollUniversal* list = MakeList(0);
    list->is_autoscroll = true;
    list->autoscroll_speed = 2;
    for (int i = 0; i < 60; ++i) RunFrame();
    EXPECT_GT(ListY(list), 1.5f) << "about 2 × 1.5 units a second once up to speed";
    EXPECT_LT(ListY(list), 3);
    for (int i = 0; i < 600; ++i) RunFrame();
    EXPECT_FLOAT_EQ(ListY(list), kRange);
}

TEST_F(ScrollUniversalTest, WithoutItsLimitPointsTheListStaysPut) {
    Main::isTouch = false;
    ScrollUniversal* list = MakeList(0);
    list->container_bottom_point.reset();
    Wheel(-1);
    EXPECT_FLOAT_EQ(ListY(list), 0);
}

}  // namespace
}  // namespace game::test
