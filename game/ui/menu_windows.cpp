// Menu: the windows beyond the race and the map, and the shared pieces every window uses (the
// dark background, the user panel, the spinner and the input blocker).
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game {

void Menu::WindowFields(engine::FieldList<Menu>& f) {
    f.Add("w_garage_tutorial", &Menu::w_garage_tutorial)
        .Add("w_garage_no_money", &Menu::w_garage_no_money)
        .Add("w_item_buy", &Menu::w_item_buy)
        .Add("w_take_photo", &Menu::w_take_photo)
        .Add("w_loader_login", &Menu::w_loader_login)
        .Add("w_gdpr", &Menu::w_gdpr)
        .Add("w_save_fuel", &Menu::w_save_fuel)
        .Add("w_bad_car", &Menu::w_bad_car)
        .Add("w_hp_info", &Menu::w_hp_info)
        .Add("w_notice", &Menu::w_notice)
        .Add("notice_text", &Menu::notice_text)
        .Add("w_donate", &Menu::w_donate)
        .Add("w_about", &Menu::w_about)
        .Add("w_achiements", &Menu::w_achiements)
        .Add("w_rating", &Menu::w_rating)
        .Add("w_saves", &Menu::w_saves)
        .Add("w_saves_confirm", &Menu::w_saves_confirm)
        .Add("w_rate_me", &Menu::w_rate_me)
        .Add("w_rate_me_old", &Menu::w_rate_me_old)
        .Add("w_reset_profile", &Menu::w_reset_profile)
        .Add("w_exit", &Menu::w_exit)
        .Add("w_cheats", &Menu::w_cheats)
        .Add("w_adv_vr_cubeland", &Menu::w_adv_vr_cubeland)
        .Add("w_background", &Menu::w_background)
        .Add("user_panel", &Menu::user_panel)
        .Add("garage_block_bg", &Menu::garage_block_bg)
        .Add("loading_circle", &Menu::loading_circle)
        .Add("console_tips_bottom", &Menu::console_tips_bottom)
        .Add("Canvas_UI", &Menu::Canvas_UI)
        .Add("Canvas_InputField", &Menu::Canvas_InputField)
        .Add("fps_counter", &Menu::fps_counter)
        .Add("logs_screen", &Menu::logs_screen)
        .Add("rating_surv_loading", &Menu::rating_surv_loading)
        .Add("bridge_loading", &Menu::bridge_loading)
        .Add("garage_achievements_button", &Menu::garage_achievements_button)
        .Add("map_back", &Menu::map_back)
        .Add("map_level_panel", &Menu::map_level_panel)
        .Add("lvl_name", &Menu::lvl_name)
        .Add("lvl_points_small", &Menu::lvl_points_small)
        .Add("recommended_car_name_garage", &Menu::recommended_car_name_garage)
        .Add("map_go_panel_arrow", &Menu::map_go_panel_arrow)
        .Add("map_panel_stars_block", &Menu::map_panel_stars_block)
        .Add("map_panel_tasks_block", &Menu::map_panel_tasks_block)
        .Add("loader_panel_tasks_block", &Menu::loader_panel_tasks_block)
        .Add("lvl_points", &Menu::lvl_points)
        .Add("lvl_time", &Menu::lvl_time)
        .Add("lvl_mode_desc", &Menu::lvl_mode_desc)
        .Add("lvl_points_icon", &Menu::lvl_points_icon)
        .Add("lvl_time_icon", &Menu::lvl_time_icon)
        .Add("map_go_with_ghost", &Menu::map_go_with_ghost)
        .Add("map_right_bottom", &Menu::map_right_bottom)
        .Add("main_info", &Menu::main_info)
        .Add("main_achievements_big", &Menu::main_achievements_big)
        .Add("offer_wall_button", &Menu::offer_wall_button)
        .Add("donate_button", &Menu::donate_button)
        .Add("cheat_debug", &Menu::cheat_debug)
        .Add("vr_cross_promo_text", &Menu::vr_cross_promo_text)
        .Add("replay_title_label", &Menu::replay_title_label)
        .Add("user_nickname_label", &Menu::user_nickname_label)
        .Add("total_points_label", &Menu::total_points_label)
        .Add("total_points_icon", &Menu::total_points_icon)
        .Add("achievements_count_label", &Menu::achievements_count_label)
        .Add("armor_games_gameobjects", &Menu::armor_games_gameobjects)
        .Add("addicting_games_gameobjects", &Menu::addicting_games_gameobjects)
        .Add("y8_gameobjects", &Menu::y8_gameobjects)
        .Add("miniclip_gameobjects", &Menu::miniclip_gameobjects);
}

void Menu::LoadingCircle(bool is_enabled, bool with_block_screen) {
    if (loading_circle) loading_circle->SetActive(is_enabled);
    if (block_screen_bg) block_screen_bg->SetActive(is_enabled && with_block_screen);
}

void Menu::GarageBlockBG(bool is_active) {
    if (garage_block_bg) garage_block_bg->SetActive(is_active);
}

void Menu::CheckPauseButton() {
    butt_pause.SetActive(true);
}

void Menu::RemoveNicknameFromUserPanel() {
    if (!user_panel) return;
    for (engine::Transform* child : user_panel->transform()->children()) {
        if (child->gameObject()->name().find("user_") != std::string::npos) {
            child->gameObject()->SetActive(false);
        } else {
            engine::Vector3 p = child->localPosition();
            child->set_localPosition(engine::Vector3(p.x, p.y + 0.85f, p.z));
        }
    }
}

void Menu::UseCheat() {
    is_cheat_used = true;
    Main::SET_SecurePlayersPrefs(keys::kCheat, 1);
}

void Menu::ShowSaveFuelWindow(int fuel_used_perc) {
    Pause(false, false);
    if (w_save_fuel) w_save_fuel->Show();
    Main::DebugLog("Save fuel window at " + std::to_string(fuel_used_perc) + "% of the fuel used");
    Main::AnalyticsShowSaveFuelWindow(fuel_used_perc);
}

void Menu::HideMapPanel(bool is_animated) {
    if (is_animated) {
        AnimMapPanel(SlideWindow::Hide);
    } else if (map_level_panel) {
        map_level_panel->SetActive(false);
    }
    map_panel_level.reset();
    if (!Main::current_level) return;
    Main::current_level.reset();
    UpdateMap();
}

std::string Menu::CurrentWindowName() {
    return WindowGUI::current ? WindowGUI::current->gameObject()->name() : std::string();
}

std::string Menu::CurrentChildName() {
    if (WindowGUI::overlay) return WindowGUI::overlay->gameObject()->name();
    return WindowGUI::current_child ? WindowGUI::current_child->gameObject()->name() : std::string();
}

}  // namespace game
