// The loading screen's hint: drawn at random among the hints the build can back up, written
// word-wrapped to ten units, and its panel sized to the lines (4 per line and 2 of margin).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Random.h"
#include "game/core/Translate.h"
#include "game/ui/HintsInLoading.h"
#include "game/world/Fuel.h"

namespace game::test {
namespace {

class HintsInLoadingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject::Create("services")->AddComponent<Translate>();
        for (int i = 1; i <= 13; ++i)
            Translate::words["HINT_" + std::to_string(i)] = "Hint" + std::to_string(i);
        engine::Random::InitState(1234);
    }

    HintsInLoading* MakeHints() {
        auto* go = engine::GameObject::Create("hints");
        go->SetActive(false);
        auto* hints = go->AddComponent<HintsInLoading>();
        label_ = MakeTextMesh("hint_label");
        hints->label = label_;
        bg_ = engine::GameObject::Create("hint_bg")->transform();
        bg_->set_localScale(engine::Vector3(3, 1, 1));
        hints->bg_container = bg_;
        return hints;
    }

    // The hint number the label shows ("HintN").
    int Shown() const {
        std::string t = label_->text();
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t.rfind("Hint", 0) == 0 ? std::stoi(t.substr(4)) : 0;
    }

    engine::TextMesh* label_ = nullptr;
    engine::Transform* bg_ = nullptr;
};

TEST_F(HintsInLoadingTest, EachShowingDrawsAnyOfTheThirteenHints) {
    HintsInLoading* hints = MakeHints();
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        hints->gameObject()->SetActive(true);
        seen[Shown()]++;
        hints->gameObject()->SetActive(false);
    }
    ASSERT_EQ(seen.size(), 13u) << "every hint comes up";
    for (const auto& [hint, count] : seen) {
        EXPECT_GE(hint, 1);
        EXPECT_LE(hint, 13);
        EXPECT_GT(count, 10) << "hint " << hint << " is drawn about 1 in 13 times";
    }
}

// A build without the nickname change or with unlimited fuel never shows their hints (6 and
// 12), and a removed hint stays removed even when asked with other flags later.
TEST_F(HintsInLoadingTest, ARemovedHintIsNeverPicked) {
    HintsInLoading* hints = MakeHints();
    hints->RemoveUnavailable(false, false);
    hints->RemoveUnavailable(true, true);
    hints->RemoveUnavailable(true, false);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(hints->ShowRandomHint());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13}));
}

TEST_F(HintsInLoadingTest, UnlimitedFuelDropsTheFuelHintWhenTheScreenShows) {
    Fuel::is_unlimit = true;
    HintsInLoading* hints = MakeHints();
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        hints->gameObject()->SetActive(true);
        seen.insert(Shown());
        hints->gameObject()->SetActive(false);
    }
    EXPECT_FALSE(seen.count(12));
    EXPECT_TRUE(seen.count(6)) << "this build lets players rename themselves";
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(HintsInLoadingTest, ThePanelGrowsWithTheLines) {
    HintsInLoading* hints = MakeHints();
    hints->hintList = {3};
    Translate::words["HINT_3"] = "Short";
    hints->gameObject()->SetActive(true);
    EXPECT_EQ(label_->text(), "Short ");
    EXPECT_FLOAT_EQ(bg_->localScale().y, 6) << "one line";
    EXPECT_FLOAT_EQ(bg_->localScale().x, 3) << "the width is the panel's own";
    hints->gameObject()->SetActive(false);

    engine::TextMesh* probe = MakeTextMesh("probe");
    probe->set_text("zombie ");
    const int per_line = static_cast<int>(HintsInLoading::kWrapWidth / probe->width());
    std::string longer;
    for (int i = 0; i < 3 * per_line + 1; ++i) longer += "zombie ";
    Translate::words["HINT_3"] = longer;
    hints->gameObject()->SetActive(true);
    const std::string shown = label_->text();
    const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    ASSERT_GE(lines, 3) << "three lines' worth of words and one more";
    EXPECT_LE(label_->width(), HintsInLoading::kWrapWidth);
    EXPECT_FLOAT_EQ(bg_->localScale().y, 4.0f * lines + 2);
}

TEST_F(HintsInLoadingTest, WithoutTheLanguageNothingIsWritten) {
    engine::Destroy(Translate::I->gameObject());
    engine::World::Get().Frame();
    ASSERT_FALSE(Translate::I);
    HintsInLoading* hints = MakeHints();
    label_->set_text("before");
    hints->gameObject()->SetActive(true);
    EXPECT_EQ(label_->text(), "before");
    EXPECT_FLOAT_EQ(bg_->localScale().y, 1);
}

}  // namespace
}  // namespace game::test
