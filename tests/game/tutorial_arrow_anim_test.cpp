// The tutorial arrow slides back along its own right axis by up to 0.7 and returns, 1.2 units a
// second, from where it was authored in its parent, on real time from the moment it shows.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "game/ui/TutorialArrowAnim.h"

namespace game::test {
namespace {

class TutorialArrowAnimTest : public GameTest {
protected:
    TutorialArrowAnim* MakeArrow(const engine::Vector3& euler = engine::Vector3(0, 0, 0)) {
        parent_ = engine::GameObject::Create("map_tutorial_arrow")->transform();
        parent_->set_position(engine::Vector3(1, 2, 0));
        auto* go = engine::GameObject::Create("arrow");
        go->transform()->SetParent(parent_, false);
        go->transform()->set_localPosition(engine::Vector3(0.5f, 0, 0));
        go->transform()->set_localEulerAngles(euler);
        return go->AddComponent<TutorialArrowAnim>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame();
    }
    engine::Transform* parent_ = nullptr;
};

// Worked by hand: with u = 1.2 t folded into 0..1.4, the arrow stands back 0.7 − |u − 0.7|.
TEST_F(TutorialArrowAnimTest, SlidesOutAndBackOnATriangle) {
    struct Case {
        int frame;  // 1/60 s each
        float back;
    };
    const Case cases[] = {
        {15, 0.3f},  // 0.25 s: u 0.3
        {30, 0.6f},  // 0.5 s: u 0.6
        {35, 0.7f},  // 0.5833 s: the far end
        {45, 0.5f},  // 0.75 s: u 0.9, on the way back
        {60, 0.2f},  // 1 s: u 1.2
        {70, 0.0f},  // 1.1667 s: home again
        {85, 0.3f},  // the next round
    };
    TutorialArrowAnim* arrow = MakeArrow();
    EXPECT_NEAR(arrow->transform()->position().x, 1.5f, 1e-5f) << "placed at its start when it shows";
    engine::Time::SetTimeScale(0);  // the tutorial points while the race is paused
    int done = 0;
    for (const Case& c : cases) {
        Frames(c.frame - done);
        done = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(arrow->transform()->position().x, 1.5f - c.back, 1e-4f);
        EXPECT_NEAR(arrow->transform()->position().y, 2, 1e-5f);
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(TutorialArrowAnimTest, ShowingAgainRestartsFromTheStart) {
    TutorialArrowAnim* arrow = MakeArrow();
    Frames(30);
    ASSERT_GT(1.5f - arrow->transform()->position().x, 0.5f);
    arrow->gameObject()->SetActive(false);
    Frames(7);
    arrow->gameObject()->SetActive(true);
    EXPECT_NEAR(arrow->transform()->position().x, 1.5f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(arrow->transform()->position().x, 1.2f, 1e-4f);
}

// A turned arrow slides along its own right axis, and follows its parent when that moves.
TEST_F(TutorialArrowAnimTest, SlidesAlongItsOwnAxisFromItsParent) {
    TutorialArrowAnim* arrow = MakeArrow(engine::Vector3(0, 0, 90));
    const engine::Vector3 right = arrow->transform()->right();
    ASSERT_NEAR(std::abs(right.y), 1, 1e-5f) << "turned a quarter about z, its right axis is vertical";
    Frames(30);
    const engine::Vector3 start(1.5f, 2, 0);
    const engine::Vector3 p = arrow->transform()->position();
    EXPECT_NEAR(p.x, start.x, 1e-4f);
    EXPECT_NEAR(p.y, start.y - right.y * 0.6f, 1e-4f);

    parent_->set_position(engine::Vector3(-3, 0, 4));
    Frames(15);  // 0.75 s: 0.5 back
    const engine::Vector3 q = arrow->transform()->position();
    EXPECT_NEAR(q.x, -2.5f, 1e-4f);
    EXPECT_NEAR(q.y, -right.y * 0.5f, 1e-4f);
    EXPECT_NEAR(q.z, 4, 1e-4f);
}

}  // namespace
}  // namespace game::test
