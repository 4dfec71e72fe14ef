// The language-dependent parts of the title menu and the settings: the language's own name and
// flag, the version label, and the social links and store badges of this build.
#include <gtest/gtest.h>

#include "LoadedGameTest.h"
#include "engine/render/TextMesh.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/Translate.h"

namespace game::test {
namespace {

class TranslateGuiTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest<>::SetUp();
        Menu& m = *Menu::I;
        m.setting_lang_text_mesh = engine::GameObject::Create("lang_name")->AddComponent<engine::TextMesh>();
        auto* flag = engine::GameObject::Create("lang_flag")->AddComponent<engine::MeshRenderer>();
        // The flag is shown as the main texture of the renderer's material, so the renderer needs
        // one before the language is switched.
        flag->sharedMaterial = std::make_shared<engine::Material>();
        m.setting_lang_flag = flag;
        m.about_version_label = engine::GameObject::Create("version")->AddComponent<engine::TextMesh>();
        m.main_social_panel = engine::GameObject::Create("social");
        m.main_social_panel_alt = engine::GameObject::Create("social_alt");
        m.main_store_badges = engine::GameObject::Create("badges");
    }
};

TEST_F(TranslateGuiTest, SwitchingTheLanguageShowsItsNameFlagAndTheVersion) {
    Translate& t = *Translate::I;
    ASSERT_EQ(Translate::lang_id, 0);
    t.UpdateGUI(true);
    EXPECT_EQ(Menu::I->setting_lang_text_mesh->text(), t.languages[0].native_name);
    EXPECT_EQ(Menu::I->about_version_label->text(), std::string("Version ") + kGameVersion);
    // No UpdateGUI call follows: SwitchLang has to move to the next language and refresh the
    // labels and flag itself.
    t.SwitchLang();
    ASSERT_EQ(Translate::lang_id, 1);
    EXPECT_EQ(Menu::I->setting_lang_text_mesh->text(), t.languages[1].native_name);
    EXPECT_EQ(Menu::I->setting_lang_flag->material()->data.mainTexture, t.languages[1].flag);
    EXPECT_EQ(Menu::I->about_version_label->text(), t.DoTranslate("VERSION") + " " + kGameVersion);
}

TEST_F(TranslateGuiTest, ThisBuildKeepsTheSocialLinksUnlessAPadIsInUse) {
    Menu& m = *Menu::I;
    // The panel starts off and the badges on, the opposite of what a plain show or hide would
    // leave. A panel still off proves it was not touched, and badges now off prove they were
    // hidden.
    m.main_social_panel->SetActive(false);
    m.main_store_badges->SetActive(true);
    Translate::I->UpdateGUI(false);
    EXPECT_FALSE(m.main_social_panel->activeSelf()) << "kept as it was";
    EXPECT_TRUE(m.main_social_panel_alt->activeSelf()) << "untouched while the panel is kept";
    EXPECT_FALSE(m.main_store_badges->activeSelf());
    EXPECT_EQ(m.about_version_label->text(), "") << "only a full update writes the version";

    // Turned on again, because a panel that is already off could not show that the pad hides it.
    m.main_social_panel->SetActive(true);
    Main::isJoystick = true;
    Translate::I->UpdateGUI(false);
    EXPECT_FALSE(m.main_social_panel->activeSelf());
    EXPECT_FALSE(m.main_social_panel_alt->activeSelf());
}

}  // namespace
}  // namespace game::test
