// The small dressing components: constant rotation, the real-time pulse, an icon kept beside a
// text whose width changes, and a plate sized to a text's length.
#include <cmath>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/world/SceneAnimators.h"
#include "game/world/TextPlacement.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class DressingTest : public test::GameTest {};

TEST_F(DressingTest, RotateObjTurnsAboutItsOwnAxesAtItsRate) {
    GameObject* go = GameObject::Create("fan");
    go->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    go->AddComponent<RotateObj>()->vector = Vector3(0, 0, 90);
    RunFrames(60);  // one second
    // A quarter turn about its own forward axis, which points along world x after the yaw.
    const engine::Quaternion want = engine::Quaternion::Euler(0, 90, 0) * engine::Quaternion::Euler(0, 0, 90);
    EXPECT_LT(engine::Quaternion::Angle(go->transform()->rotation(), want), 0.5f);
}

TEST(ScaleAnimatorPulse, GoesOutAndBackEveryTwoSeconds) {
    const struct {
        float t, p;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {3, 1}, {4.25f, 0.25f}};
    for (const auto& c : cases) EXPECT_NEAR(ScaleAnimator::Pulse(c.t), c.p, 1e-5) << c.t;
}

TEST_F(DressingTest, ScaleAnimatorPulsesOnRealTimeEvenWhenTheGameIsPaused) {
    GameObject* go = GameObject::Create("button");
    go->transform()->set_localScale(Vector3(2, 1, 1));
    go->AddComponent<ScaleAnimator>()->scale_factor = 1.5f;
    engine::Time::SetTimeScale(0);
    RunFrames(1);
    const float t0 = engine::Time::realtimeSinceStartup();
    RunFrames(30);
    const float p = ScaleAnimator::Pulse(engine::Time::realtimeSinceStartup());
    const float t1 = engine::Time::realtimeSinceStartup();
    engine::Time::SetTimeScale(1);
    ASSERT_NE(t1, t0);
    EXPECT_NEAR(go->transform()->localScale().x, 2 + 1 * p, 1e-4);
    EXPECT_NEAR(go->transform()->localScale().y, 1 + 0.5f * p, 1e-4);
}

class TextPlacementTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseRepoContent();  // the real font, so the text has a width
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        GameTest::TearDown();
    }
    engine::TextMesh* Label(const std::string& text) {
        GameObject* go = GameObject::Create("label");
        go->transform()->set_position(Vector3(3, 1, 0));
        auto* tm = go->AddComponent<engine::TextMesh>();
        tm->set_text(text);
        return tm;
    }
};

TEST_F(TextPlacementTest, TheIconSitsBesideTheTextOnItsSideAndFollowsItsWidth) {
    engine::TextMesh* tm = Label("1250");
    GameObject* coin = GameObject::Create("coin");
    coin->transform()->set_position(Vector3(0, 7, 2));
    auto* c = tm->gameObject()->AddComponent<TextCentering>();
    c->icon = coin->transform();
    c->icon_offset = 0.2f;
    for (auto align : {TextCentering::IconAlign::Right, TextCentering::IconAlign::Left}) {
        c->icon_align = align;
        c->Centering();
        const engine::Bounds b = tm->bounds();
        ASSERT_GT(b.size().x, 0);
        const float want = align == TextCentering::IconAlign::Right ? b.max().x + 0.2f : b.min().x - 0.2f;
        EXPECT_NEAR(coin->transform()->position().x, want, 1e-4);
        EXPECT_EQ(coin->transform()->position().y, 7) << "only x moves";
        EXPECT_EQ(coin->transform()->position().z, 2);
    }
    c->icon_align = TextCentering::IconAlign::Right;
    c->Centering();
    const float narrow = coin->transform()->position().x;
    tm->set_text("1250000");
    c->Centering();
    EXPECT_GT(coin->transform()->position().x, narrow + 0.05f) << "a wider text pushes the icon out";
}

TEST_F(TextPlacementTest, WithoutAnIconNothingMoves) {
    engine::TextMesh* tm = Label("7");
    auto* c = tm->gameObject()->AddComponent<TextCentering>();
    c->Centering();  // no icon: a no-op, not a crash
    EXPECT_EQ(tm->transform()->position(), Vector3(3, 1, 0));
}

TEST(TextScalerLength, CountsSixteenBitUnits) {
    const struct {
        const char* text;
        int units;
    } cases[] = {{"", 0}, {"abc", 3}, {"Größe", 5}, {"Привет", 6}, {"\xF0\x9F\x98\x80!", 3}};
    for (const auto& c : cases) EXPECT_EQ(TextScaler::Utf16Length(c.text), c.units) << c.text;
}

TEST_F(TextPlacementTest, ThePlateTakesTheTextsLengthWhenEnabled) {
    engine::TextMesh* tm = Label("Größe");
    GameObject* plate = GameObject::Create("plate");
    plate->transform()->set_localScale(Vector3(1, 0.4f, 2));
    tm->gameObject()->SetActive(false);
    auto* s = tm->gameObject()->AddComponent<TextScaler>();
    s->bg_for_scale = plate->transform();
    s->scale_multiplier = 0.3f;
    tm->gameObject()->SetActive(true);
    EXPECT_NEAR(plate->transform()->localScale().x, 1.5f, 1e-5);
    EXPECT_EQ(plate->transform()->localScale().y, 0.4f);
    EXPECT_EQ(plate->transform()->localScale().z, 2);
}

}  // namespace
}  // namespace game
