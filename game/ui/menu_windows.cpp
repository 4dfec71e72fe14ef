// Menu: the windows beyond the race and the map, and the shared pieces every window uses (the
// dark background, the user panel, the spinner and the input blocker).
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game {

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
