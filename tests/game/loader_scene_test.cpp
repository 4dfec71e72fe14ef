// The game's real start: the loader scene from the content folder, run for a frame.
#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

using engine::SceneManager;

class LoaderSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseRepoContent();
        ASSERT_TRUE(SceneManager::LoadBuildSettings(RepoContent() / "build.json"));
        SceneManager::LoadSceneNow("loader");
        ASSERT_TRUE(Menu::I) << ErrorText();
        engine::World::Get().Frame();
    }
};

TEST_F(LoaderSceneTest, TheFirstFrameLoadsTheGarage) {
    EXPECT_EQ(SceneManager::GetActiveScene().name, "garage");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine::GameObject::Find("garage_room"), nullptr);
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

TEST_F(LoaderSceneTest, TheMenuSurvivesWithMainAsItsChild) {
    ASSERT_TRUE(Menu::I);
    EXPECT_TRUE(Menu::I->gameObject()->persistent());
    ASSERT_TRUE(Main::I);
    EXPECT_EQ(Main::I->transform()->parent(), Menu::I->transform());
    EXPECT_TRUE(Main::I->gameObject()->persistent());
    EXPECT_EQ(Main::I->cars.size(), 10u);
    EXPECT_FALSE(Main::secret_my.empty());
}

TEST_F(LoaderSceneTest, TheFirstGarageLoadShowsTheTitleMenu) {
    ASSERT_TRUE(Menu::I->w_main_menu);
    EXPECT_TRUE(Menu::I->w_main_menu->IsCurrent());
    EXPECT_FALSE(Menu::is_first_load_garage);
    EXPECT_TRUE(Menu::is_garage);
    EXPECT_FALSE(Main::isShowGDPR);
    EXPECT_TRUE(Main::isTouch);
}

TEST_F(LoaderSceneTest, TheTranslationLayerHasNineLanguages) {
    ASSERT_TRUE(Translate::I);
    ASSERT_EQ(Translate::I->languages.size(), 9u);
    EXPECT_EQ(Translate::I->languages[0].system_name, "English");
    // The fake device speaks English: the level names are translated.
    EXPECT_EQ(Translate::I->DoTranslate("LEVEL"), "Level");
}

TEST_F(LoaderSceneTest, EveryLevelSitsAtItsIdAndTheFamiliesAreLinked) {
    const auto& levels = Menu::I->levels;
    ASSERT_EQ(levels.size(), 34u);
    for (size_t j = 0; j < levels.size(); ++j) {
        ASSERT_TRUE(levels[j]) << j;
        EXPECT_EQ(levels[j]->id, static_cast<int>(j));
        if (!levels[j]->is_story()) {
            EXPECT_TRUE(levels[j]->unlocked_after_lvl) << "level " << j;
        }
    }
    // A road on level 0 would start a reveal that never completes.
    EXPECT_FALSE(levels[0]->road_renderer);
    for (size_t j = 1; j <= 8; ++j) EXPECT_TRUE(levels[j]->road_renderer) << j;
}

TEST_F(LoaderSceneTest, AFreshProfileOpensOnlyTheLevelsWithoutAPredecessor) {
    for (auto& level : Menu::I->levels) {
        const bool open = level->IsOpen();
        // Only the tutorial level is open from the start; the scrapyard waits for the last story level.
        const bool expected = level->id == 0;
        EXPECT_EQ(open, expected) << level->id;
    }
}

TEST_F(LoaderSceneTest, FinishingTheFirstLevelOpensAndRevealsTheSecond) {
    Level* zero = Menu::I->levels[0].get();
    Level* one = Menu::I->levels[1].get();
    zero->SetPoints(150);
    Level::last_finished = 0;
    // Back from the race the garage opens on the map, which refreshes every level.
    ASSERT_TRUE(Menu::I->w_map);
    Menu::I->w_map->Show();
    for (auto& level : Menu::I->levels) level->UpdateParams();
    EXPECT_TRUE(one->IsOpen());
    EXPECT_TRUE(one->road_reveal_running());
    EXPECT_FALSE(zero->road_reveal_running());
    for (int i = 0; i < 60; ++i) engine::World::Get().Frame();
    EXPECT_TRUE(one->is_already_animated());
    EXPECT_EQ(one->name_label->text(), "Level 1");
}

// Every window of the menu, where the back key leads from it, whether it opens over another
// window, and the buttons a player presses in it (each named by its command).
struct WindowRow {
    const char* name;
    bool child;
    const char* back;  // empty: the window it was opened from
    std::vector<const char*> buttons;
};

const std::vector<WindowRow>& WindowTable() {
    static const std::vector<WindowRow> rows = {
        {"w_main_menu",
         false,
         "",
         {"main_play", "main_settings", "main_rating", "main_achievements", "main_credits", "main_reset",
          "game_exit", "main_info", "main_youtube", "main_discord", "donate_button"}},
        {"w_map",
         false,
         "w_main_menu",
         {"map_go", "map_go_with_ghost", "map_back", "panel_hide", "replay_tab_all", "replay_tab_friends"}},
        {"w_garage",
         false,
         "w_map",
         {"car_prev", "car_next", "car_buy", "butt_go", "butt_back", "butt_paint_or_upgrades", "fuel", "gun",
          "nit", "arm", "wh", "d_0", "d_1", "d_2", "d_3", "d_empty", "hp_info_button", "take_photo"}},
        {"w_settings",
         false,
         "w_main_menu",
         {"main_sound", "main_music", "graphics_toggle", "fps_toggle", "tilt_toggle", "vibration_toggle",
          "lang_selector", "privacy_settings", "settings_close"}},
        {"w_about", false, "w_main_menu", {"about_back", "about_main_logo"}},
        {"w_achiements", false, "w_main_menu", {"achiev_back"}},
        {"w_rating",
         false,
         "w_main_menu",
         {"rating_tab", "rating_filter_local", "rating_filter_world", "rating_back"}},
        {"w_reset_profile", false, "w_main_menu", {"reset_ok", "reset_cancel"}},
        {"w_exit", false, "w_main_menu", {"exit_ok", "exit_cancel"}},
        {"w_fuel_low", true, "", {"rewarded_fuel", "fuel_low_cancel"}},
        {"w_bad_car", true, "", {"bad_car_go", "bad_car_cancel"}},
        {"w_hp_info", true, "", {"hp_info_cancel"}},
        {"w_donate", false, "", {"donate_coins_rewarded", "donate_cancel"}},
        {"w_garage_no_money", true, "", {"no_money_ok", "no_money_cancel"}},
        {"w_item_buy", true, "", {"item_ok", "item_ok_rewarded", "item_cancel"}},
        {"w_garage_tutorial", true, "", {}},
        {"w_save_fuel", false, "", {"save_fuel_ok"}},
        {"w_saves", false, "", {"save_local", "save_server"}},
        {"w_saves_confirm", true, "", {"saves_confirm_ok", "saves_confirm_cancel"}},
        {"w_rate_me_old", false, "", {"rate_me_now", "rate_me_later", "rate_me_never"}},
        {"w_rate_me",
         false,
         "",
         {"star_rating_1", "star_rating_2", "star_rating_3", "star_rating_4", "star_rating_5", "rate_me_now",
          "rate_me_later"}},
        {"w_take_photo", false, "w_garage", {"photo_back", "take_photo_action"}},
        {"w_gdpr", false, "", {"gdpr_agree", "gdpr_terms"}},
        {"w_loader_login", false, "", {}},
        {"w_loader", false, "", {}},
        {"w_cheats",
         false,
         "",
         {"cheat_cancel", "cheat_1000_coins", "cheat_0_coins", "cheat_all_lvl", "cheat_unlock_car",
          "cheat_remove_car", "cheat_increase_fuel", "cheat_decrease_fuel", "cheat_delete_all_prefs",
          "cheat_reset_rewarded", "cheat_disable_adv", "cheat_banner_show", "cheat_banner_hide",
          "cheat_ads_interstitial", "cheat_ads_rewarded", "cheat_ads_max_debug", "cheat_rate_me",
          "cheat_test_notification"}},
        {"w_adv_vr_cubeland", false, "w_main_menu", {"vr_cubeland_play", "vr_cubeland_adv_close"}},
        {"w_gameplay", false, "", {}},
        {"w_pause", false, "", {"pause_cancel", "pause_to_garage", "help"}},
        {"w_help", false, "", {"help_page_prev", "help_page_next", "help_close"}},
        {"w_complete", false, "", {"restart_with_fuel", "complete_to_garage"}},
        {"w_revive", false, "", {"rewarded_revive", "revive_cancel"}},
        {"w_intro_1", false, "", {"intro_1_go"}},
        {"w_intro_2", false, "", {"intro_2_go"}},
    };
    return rows;
}

engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
    for (engine::Transform* c : t->children()) {
        if (c->gameObject()->name() == name) return c;
        if (engine::Transform* found = FindDeep(c, name)) return found;
    }
    return nullptr;
}

TEST_F(LoaderSceneTest, EveryWindowHangsFromTheInterfaceWithItsBackWindowAndItsButtons) {
    engine::Transform* interface = Menu::I->transform()->Find("interface");
    ASSERT_NE(interface, nullptr);
    for (const WindowRow& row : WindowTable()) {
        SCOPED_TRACE(row.name);
        engine::GameObject* go = nullptr;
        for (engine::Transform* c : interface->children())
            if (c->gameObject()->name() == row.name) go = c->gameObject();
        ASSERT_NE(go, nullptr) << "not a child of the interface";
        auto* window = go->GetComponent<WindowGUI>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->is_child, row.child);
        if (*row.back) {
            ASSERT_TRUE(window->back_window) << "the back key leads nowhere fixed";
            EXPECT_EQ(window->back_window->gameObject()->name(), row.back);
        } else {
            EXPECT_FALSE(window->back_window) << window->back_window->gameObject()->name();
        }
        const bool in_user_panel = std::string(row.name) == "w_main_menu";
        for (const char* button : row.buttons) {
            engine::Transform* t = FindDeep(go->transform(), button);
            if (!t && in_user_panel && Menu::I->user_panel)
                t = FindDeep(Menu::I->user_panel->transform(), button);
            ASSERT_NE(t, nullptr) << button;
            EXPECT_EQ(t->gameObject()->layer(), 8) << button;
            EXPECT_NE(t->gameObject()->GetComponent<engine::Collider>(), nullptr) << button;
        }
    }
}

TEST_F(LoaderSceneTest, TheMenuHoldsEveryWindowByItsOwnName) {
    const Menu& m = *Menu::I;
    const std::vector<std::pair<const char*, const engine::Ref<WindowGUI>*>> fields = {
        {"w_main_menu", &m.w_main_menu},
        {"w_map", &m.w_map},
        {"w_garage", &m.w_garage},
        {"w_garage_tutorial", &m.w_garage_tutorial},
        {"w_garage_no_money", &m.w_garage_no_money},
        {"w_item_buy", &m.w_item_buy},
        {"w_take_photo", &m.w_take_photo},
        {"w_loader", &m.w_loader},
        {"w_loader_login", &m.w_loader_login},
        {"w_gdpr", &m.w_gdpr},
        {"w_gameplay", &m.w_gameplay},
        {"w_intro_1", &m.w_intro_1},
        {"w_intro_2", &m.w_intro_2},
        {"w_complete", &m.w_complete},
        {"w_pause", &m.w_pause},
        {"w_revive", &m.w_revive},
        {"w_save_fuel", &m.w_save_fuel},
        {"w_fuel_low", &m.w_fuel_low},
        {"w_bad_car", &m.w_bad_car},
        {"w_hp_info", &m.w_hp_info},
        {"w_donate", &m.w_donate},
        {"w_settings", &m.w_settings},
        {"w_help", &m.w_help},
        {"w_about", &m.w_about},
        {"w_achiements", &m.w_achiements},
        {"w_rating", &m.w_rating},
        {"w_saves", &m.w_saves},
        {"w_saves_confirm", &m.w_saves_confirm},
        {"w_rate_me", &m.w_rate_me},
        {"w_rate_me_old", &m.w_rate_me_old},
        {"w_reset_profile", &m.w_reset_profile},
        {"w_exit", &m.w_exit},
        {"w_cheats", &m.w_cheats},
        {"w_adv_vr_cubeland", &m.w_adv_vr_cubeland},
    };
    for (const auto& [name, ref] : fields) {
        ASSERT_TRUE(*ref) << name;
        EXPECT_EQ((*ref)->gameObject()->name(), name);
    }
    for (const engine::Ref<engine::GameObject>* piece :
         {&m.w_background, &m.garage_block_bg, &m.loading_circle, &m.block_screen_bg, &m.Canvas_UI,
          &m.Canvas_InputField}) {
        ASSERT_TRUE(*piece);
        EXPECT_FALSE((*piece)->activeSelf()) << (*piece)->name() << " shows before anything asks for it";
    }
    // The user panel follows the window on show: the title menu asks for it.
    ASSERT_TRUE(m.user_panel);
    ASSERT_TRUE(WindowGUI::current);
    EXPECT_EQ(m.user_panel->activeSelf(), WindowGUI::current->isShowUserPanel);
    EXPECT_EQ(m.childs_in_info.size(), 2u);
    ASSERT_TRUE(m.coins_label);
    EXPECT_EQ(m.coins_label->gameObject()->name(), "coins_label");
}

// A script taps level_3/lvl_1: each level point is the pressable child of the level's object.
TEST_F(LoaderSceneTest, EveryLevelPointIsThePressableChildOfItsLevel) {
    for (const auto& level : Menu::I->levels) {
        ASSERT_TRUE(level);
        EXPECT_EQ(level->gameObject()->name(), "level_" + std::to_string(level->id));
        engine::Transform* point = nullptr;
        for (engine::Transform* c : level->transform()->children())
            if (c->gameObject()->name() == "lvl_1") point = c;
        ASSERT_NE(point, nullptr) << level->id;
        EXPECT_EQ(point->gameObject()->layer(), 8);
        EXPECT_NE(point->gameObject()->GetComponent<engine::Collider>(), nullptr);
    }
}

}  // namespace
}  // namespace game::test
