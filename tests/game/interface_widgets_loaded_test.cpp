// The interface widgets as the loader scene lays them out: the achievements list scrolls and
// springs back through the real interface camera's input, and the settings window's nickname
// field takes a tap and typing once the player has an id.
#include <gtest/gtest.h>

#include "LoadedGameTest.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/Translate.h"
#include "game/core/TranslationKeys.h"
#include "game/ui/HintsInLoading.h"
#include "game/ui/InputNickname.h"
#include "game/ui/PlayerIdentity.h"
#include "game/ui/ScrollUniversal.h"
#include "game/ui/WindowGUI.h"

namespace game::test {
namespace {

class InterfaceWidgetsLoadedTest : public LoadedGameTest<> {
protected:
    static void Step(const engine::RawInput& raw) {
        engine::Input::Feed(raw);
        Frames(1);
    }
    static void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Step(engine::RawInput{});
    }
    static engine::Vector2 ScreenOf(engine::Transform* t) {
        engine::Vector3 s = Menu::I->cam_menu->WorldToScreenPoint(t->position());
        return engine::Vector2(s.x, s.y);
    }
};

TEST_F(InterfaceWidgetsLoadedTest, TheAchievementsListIsPulledPastItsTopAndSpringsBack) {
    ASSERT_TRUE(Menu::I->w_achiements);
    Menu::I->w_achiements->Show(false);
    ScrollUniversal* list = nullptr;
    for (auto* s : engine::FindObjectsOfType<ScrollUniversal>())
        if (s->gameObject()->transform()->IsChildOf(Menu::I->w_achiements->transform())) list = s;
    ASSERT_TRUE(list) << "the achievements window holds a scroll list";
    ASSERT_TRUE(list->bottom_limit_point);
    ASSERT_TRUE(list->container_bottom_point);
    Idle(30);  // the window's slide is over
    const engine::Vector2 at = ScreenOf(list->transform());
    engine::RawInput finger;
    for (int i = 0; i <= 20; ++i) {
        finger.fingers[1] = at - engine::Vector2(0, 20.0f * i);  // downwards: past the top
        Step(finger);
    }
    EXPECT_NEAR(list->transform()->localPosition().y, -list->offset, 1e-4f);
    Idle(120);
    EXPECT_NEAR(list->transform()->localPosition().y, 0, 0.01f);
}

TEST_F(InterfaceWidgetsLoadedTest, TheNicknameFieldTakesATapAndTyping) {
    PlayerIdentity::player().name = "Driver";
    PlayerIdentity::player().id = 1001;
    ASSERT_TRUE(Menu::I->w_settings);
    ASSERT_TRUE(Menu::I->Canvas_InputField);
    Menu::I->w_settings->Show(false);
    // The window's show turns the text layer on where players may rename themselves; this
    // test is about the field, so it makes sure the layer is up.
    Menu::I->Canvas_InputField->SetActive(true);
    auto* nick = Menu::I->Canvas_InputField->GetComponent<InputNickname>();
    ASSERT_TRUE(nick);
    ASSERT_TRUE(nick->input);
    auto* label = nick->input->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Driver");
    Idle(30);

    engine::RawInput tap;
    tap.fingers[1] = ScreenOf(nick->transform());
    Step(tap);
    Step(engine::RawInput{});
    ASSERT_TRUE(nick->focused());
    engine::RawInput typed;
    typed.text = "_7!";
    Step(typed);
    EXPECT_EQ(nick->text(), "Driver_7");
    engine::RawInput enter;
    enter.keys.insert("return");
    Step(enter);
    EXPECT_TRUE(nick->is_end_edit);
    EXPECT_FALSE(engine::Input::textInputActive());
}

TEST_F(InterfaceWidgetsLoadedTest, TheLoadingScreenShowsATranslatedHintOnAPanelOfItsLines) {
    ASSERT_TRUE(Menu::I->w_loader);
    Menu::I->w_loader->Show(false);
    HintsInLoading* hints = nullptr;
    for (auto* h : engine::FindObjectsOfType<HintsInLoading>())
        if (h->transform()->IsChildOf(Menu::I->w_loader->transform())) hints = h;
    ASSERT_TRUE(hints);
    ASSERT_TRUE(hints->label);
    ASSERT_TRUE(hints->bg_container);
    ASSERT_GE(hints->last_hint, 1);
    ASSERT_LE(hints->last_hint, 13);
    const std::string words = Translate::I->DoTranslate(translation_keys::HintKey(hints->last_hint));
    ASSERT_NE(words, "error") << "every hint has its text";
    std::string shown = hints->label->text();
    const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown.substr(0, words.size()), words)
        << "the drawn hint is what the label shows; a translated-label component on the label itself "
           "would write its own key over it each time the screen shows";
    EXPECT_FLOAT_EQ(hints->bg_container->localScale().y, 4.0f * lines + 2);
}

}  // namespace
}  // namespace game::test
