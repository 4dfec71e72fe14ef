// The star prompt's review text box on the real loader scene: it takes the stars' place once
// fewer than five are chosen, takes typed text, and SEND waits for more than two characters.
#include <gtest/gtest.h>

#include "LoadedGameTest.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/online/BridgePHP.h"
#include "game/online/RateMe.h"
#include "game/online/RateMeTextBox.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game::test {
namespace {

class RateMeTextBoxTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest<>::SetUp();
        Frames(10);
        prompt = RateMe::OfMenu();
        ASSERT_NE(prompt, nullptr);
        prompt->ShowRateMeWindow();
        box = Menu::I->w_rate_me->gameObject()->GetComponentInChildren<RateMeTextBox>(true);
        ASSERT_NE(box, nullptr);
        stars = Menu::I->w_rate_me->transform()->Find("rate_me_stars_block");
        ASSERT_NE(stars, nullptr);
    }
    RateMe* prompt = nullptr;
    RateMeTextBox* box = nullptr;
    engine::Transform* stars = nullptr;
};

TEST_F(RateMeTextBoxTest, FewerThanFiveStarsOpenTheBoxInTheStarsPlace) {
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(stars->gameObject()->activeSelf());
    prompt->ButtonRateMeSelectStars(3);
    prompt->ButtonRateMeNow();
    EXPECT_TRUE(prompt->text_screen());
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(stars->gameObject()->activeSelf());
    EXPECT_TRUE(box->focused());
    EXPECT_EQ(prompt->button_key(), "SEND");
    EXPECT_EQ(box->text(), "");
}

TEST_F(RateMeTextBoxTest, SendWaitsForMoreThanTwoCharactersAndTheTextIsTheReview) {
    prompt->ButtonRateMeSelectStars(2);
    prompt->ButtonRateMeNow();
    box->Insert("ok");
    Frames(1);
    EXPECT_FALSE(prompt->button_enabled());
    box->Insert("!\n\t\x01 Ñice");  // control characters are dropped, letters of any script kept
    Frames(1);
    EXPECT_EQ(box->text(), "ok! Ñice");
    EXPECT_TRUE(prompt->button_enabled());
    // While the review is on its way (one still in flight: its answer has not come) the box is
    // read-only.
    if (!BridgePHP::I) Menu::I->gameObject()->AddComponent<BridgePHP>();
    BridgePHP::is_loading_rate_me = true;
    prompt->ButtonRateMeNow();
    EXPECT_FALSE(box->editable());
    box->Focus(true);
    EXPECT_FALSE(box->focused());
}

// The main button shows the state: dim and deaf to taps until stars are chosen, lit and
// pressable after; the thanks layout is the lower, shorter panel.
TEST_F(RateMeTextBoxTest, TheMainButtonIsDimUntilStarsAreChosenAndTheThanksLayoutIsSmaller) {
    engine::Transform* button = Menu::I->w_rate_me->transform()->Find("rate_me_now");
    ASSERT_NE(button, nullptr);
    auto* collider = button->gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    auto plate_alpha = [&] {
        auto* r = button->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
        return r->activeMaterial()->data.color.a;
    };
    Frames(1);
    EXPECT_FALSE(collider->enabled());
    EXPECT_NEAR(plate_alpha(), 0.4f, 1e-4f);
    prompt->ButtonRateMeSelectStars(4);
    Frames(1);
    EXPECT_TRUE(collider->enabled());
    EXPECT_NEAR(plate_alpha(), 1.0f, 1e-4f);

    engine::Transform* panel = Menu::I->w_rate_me->transform()->Find("panel");
    ASSERT_NE(panel, nullptr);
    Frames(40);  // the window's slide is over
    const float large = panel->localScale().y;
    const float rest = Menu::I->w_rate_me->transform()->localPosition().y;
    prompt->ResizeWindow(true);
    EXPECT_NEAR(panel->localScale().y, large * 3.4f / 6.07f, 1e-3f);
    EXPECT_NEAR(Menu::I->w_rate_me->transform()->localPosition().y, rest - 1.08f, 1e-3f);
    prompt->ResizeWindow(false);
    EXPECT_NEAR(panel->localScale().y, large, 1e-3f);
    EXPECT_NEAR(Menu::I->w_rate_me->transform()->localPosition().y, rest, 1e-3f);
}

TEST_F(RateMeTextBoxTest, TheBoxHoldsAtMostItsLengthAndBrokenBytesAreDropped) {
    prompt->ButtonRateMeSelectStars(1);
    prompt->ButtonRateMeNow();
    box->Insert(std::string(500, 'a'));
    EXPECT_EQ(box->text().size(), RateMeTextBox::kMaxLength);
    box->Clear();
    box->Insert("a\xFF\xC3");  // a stray byte and a sequence cut off at the end
    EXPECT_EQ(box->text(), "a");
}

}  // namespace
}  // namespace game::test
