// The pad's tips bar slides up from 1.2 below its place in half a second of real time and back
// down, easing as the windows do; its screen-anchored tips are frozen while it moves.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "game/core/Translate.h"
#include "game/ui/ConsoleTipsBottom.h"

namespace game::test {
namespace {

class ConsoleTipsBottomTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject::Create("services")->AddComponent<Translate>();
        Translate::words["BACK"] = "Back";
        Translate::words["START_RACE"] = "Start race";
    }

    ConsoleTipsBottom* MakeBar() {
        auto* go = engine::GameObject::Create("console_tips_bottom");
        go->SetActive(false);
        go->transform()->set_localPosition(engine::Vector3(0, -1.2f, 2));
        auto* bar = go->AddComponent<ConsoleTipsBottom>();
        back_ = MakeTextMesh("back_label");
        back_->transform()->SetParent(go->transform(), false);
        bar->backLabel = back_;
        auto* start = MakeTextMesh("start_race_label");
        start->transform()->SetParent(go->transform(), false);
        start_label_ = start;
        auto* translate = start->gameObject()->AddComponent<TranslateTextMesh>();
        translate->translate_key = "START_RACE";
        bar->startRaceLabel = translate;
        auto* tip = engine::GameObject::Create("tip_back");
        tip->transform()->SetParent(go->transform(), false);
        poser_ = tip->AddComponent<ScreenPoser>();
        bar->screenPosers.push_back(poser_);
        return bar;
    }

    static float Y(ConsoleTipsBottom* bar) { return bar->transform()->localPosition().y; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame();
    }

    engine::TextMesh* back_ = nullptr;
    engine::TextMesh* start_label_ = nullptr;
    ScreenPoser* poser_ = nullptr;
};

TEST_F(ConsoleTipsBottomTest, ShowingTranslatesItsLabels) {
    ConsoleTipsBottom* bar = MakeBar();
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(back_->text(), "Back");
    EXPECT_EQ(start_label_->text(), "Start race");
}

// Half-way through (0.25 s) the ease has covered 1 − 2^−5 of the way.
TEST_F(ConsoleTipsBottomTest, SlidesUpAndDownOnRealTime) {
    ConsoleTipsBottom* bar = MakeBar();
    engine::Time::SetTimeScale(0);  // the bar also slides over a paused race
    bar->AnimPanelVoid(true);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_TRUE(bar->isAnimInProgress);
    EXPECT_TRUE(bar->isShowAnimInProgress);
    EXPECT_FLOAT_EQ(Y(bar), -1.2f);
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().z, 2) << "only the height moves";
    EXPECT_TRUE(poser_->isSkipUpdatePosition) << "the tips ride along while it moves";
    Frames(15);
    EXPECT_NEAR(Y(bar), -1.2f + 1.2f * (1 - 1.0f / 32), 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(Y(bar), 0);
    EXPECT_FALSE(bar->isAnimInProgress);
    EXPECT_FALSE(bar->isShowAnimInProgress);
    EXPECT_FALSE(poser_->isSkipUpdatePosition);
    EXPECT_TRUE(bar->gameObject()->activeSelf());

    bar->AnimPanelVoid(false);
    EXPECT_TRUE(bar->isAnimInProgress);
    EXPECT_FALSE(bar->isShowAnimInProgress);
    Frames(15);
    EXPECT_NEAR(Y(bar), -1.2f * (1 - 1.0f / 32), 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(Y(bar), -1.2f);
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a hidden bar is switched off";
    EXPECT_FALSE(bar->isAnimInProgress);
    engine::Time::SetTimeScale(1);
}

TEST_F(ConsoleTipsBottomTest, ASecondShowDoesNotRestartARunningShow) {
    ConsoleTipsBottom* bar = MakeBar();
    bar->AnimPanelVoid(true);
    Frames(10);
    const float y = Y(bar);
    ASSERT_GT(y, -1);
    bar->AnimPanelVoid(true);
    EXPECT_FLOAT_EQ(Y(bar), y) << "not sent back down";
    Frames(20);
    EXPECT_FLOAT_EQ(Y(bar), 0) << "it ends when the first show ends";
}

TEST_F(ConsoleTipsBottomTest, AShowStillLowRestartsFromTheBottom) {
    ConsoleTipsBottom* bar = MakeBar();
    bar->AnimPanelVoid(true);
    ASSERT_LT(Y(bar), -1);  // its first step has not run yet
    bar->AnimPanelVoid(true);
    EXPECT_FLOAT_EQ(Y(bar), -1.2f);
    Frames(30);
    EXPECT_FLOAT_EQ(Y(bar), 0);
}

// Hiding in the middle of a show goes down from where the bar is.
TEST_F(ConsoleTipsBottomTest, AHideDuringAShowStartsWhereTheBarIs) {
    ConsoleTipsBottom* bar = MakeBar();
    bar->AnimPanelVoid(true);
    Frames(6);
    const float y = Y(bar);
    bar->AnimPanelVoid(false);
    EXPECT_FLOAT_EQ(Y(bar), y);
    Frames(15);
    EXPECT_NEAR(Y(bar), y + (-1.2f - y) * (1 - 1.0f / 32), 1e-4f);
    Frames(15);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::test
