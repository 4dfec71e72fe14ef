#include "game/ui/WindowGUI.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/online/BridgePHP.h"
#include "game/ui/HouseAdvertWindows.h"
#include "game/ui/Menu.h"
#include "game/ui/PlayerIdentity.h"
#include "game/world/Level.h"

namespace game {

engine::Ref<WindowGUI> WindowGUI::current;
engine::Ref<WindowGUI> WindowGUI::current_child;
engine::Ref<WindowGUI> WindowGUI::overlay;
engine::Ref<WindowGUI> WindowGUI::last_window;
engine::Ref<engine::Camera> WindowGUI::camera_garage;

void WindowGUI::ResetStatics() {
    current.reset();
    current_child.reset();
    overlay.reset();
    last_window.reset();
    camera_garage.reset();
}

void WindowGUI::Show() {
    Show(is_child);
}

void WindowGUI::Show(bool child) {
    Main::DebugLog("Try to show window_gui: " + gameObject()->name());
    if (current == this && !current_child) return;
    if (current_child) {
        current_child->gameObject()->SetActive(false);
        current_child.reset();
    }
    if (!child && current && current.get() != this) current->gameObject()->SetActive(false);
    Menu* menu = Menu::I.get();
    if (menu) ShowSharedPieces(*menu);
    // The garage's 3D camera draws behind every window but the map.
    if (!camera_garage) camera_garage = engine::Camera::main();
    if (camera_garage && menu) {
        const bool map = menu->w_map == this;
        camera_garage->set_enabled(!map);
        if (menu->cam_menu)
            menu->cam_menu->clearFlags = map || Main::GraphicsQuality == GFX::ULTRA
                                             ? engine::CameraClearFlags::Depth
                                             : engine::CameraClearFlags::Nothing;
    }
    gameObject()->SetActive(true);
    last_window = current;
    if (child)
        current_child = this;
    else
        current = this;
    if (menu && isBackground && menu->w_background) menu->w_background->SetActive(true);
    if (menu) MakeRoomForBanner(*menu, *this);
    if (isAnimation) {
        if (slide_) StopRoutine(slide_);
        slide_ = StartRoutine(WindowSlide());
    }
    if (!menu) return;
    BannerFollowsWindow(*menu, *this);
    if (menu->w_map == this) {
        Menu::is_load_map = false;
        if (!Main::current_level && menu->map_level_panel) menu->map_level_panel->SetActive(false);
        // Opening the map with a level chosen fills its panel and slides it in again.
        menu->map_panel_level.reset();
        menu->UpdateMap();
    } else if (menu->w_garage == this) {
        menu->GarageBlockBG(false);
        if (last_window && last_window == menu->w_map) menu->ChooseCarForLevel();
        menu->RefreshGarage();
    } else if (menu->w_settings == this) {
        // The nickname row shows where the player may rename themselves.
        for (auto* layer : {&menu->Canvas_UI, &menu->Canvas_InputField})
            if (*layer) (*layer)->SetActive(PlayerIdentity::IsCanChangeNickname());
    } else if (menu->w_main_menu == this) {
        if (Main::isMusic && Menu::is_garage && !SoundScript::IsPlaying(SoundScript::MenuMusic))
            SoundScript::PlayMusic(SoundScript::MenuMusic, true);
    }
    // A server copy of the progress waiting for the player's choice opens over these three.
    if (menu->w_main_menu == this || menu->w_map == this || menu->w_garage == this) menu->CheckSaveWindow();
}

// The pieces every window shares: the dark background, the user panel and, on the way out of the
// settings, the nickname row.
void WindowGUI::ShowSharedPieces(Menu& menu) {
    if (menu.w_background && menu.w_background->activeSelf() && !isBackground)
        menu.w_background->SetActive(false);
    if (menu.user_panel) menu.user_panel->SetActive(isShowUserPanel);
    if (current && current == menu.w_settings && current.get() != this) {
        if (BridgePHP::I) BridgePHP::I->ChangeNicknameFromSettings();
        for (auto* layer : {&menu.Canvas_UI, &menu.Canvas_InputField})
            if (*layer) (*layer)->SetActive(false);
    }
    if (!isShowUserPanel) return;
    menu.RefreshCoins();
    const bool map = menu.w_map == this;
    if (menu.total_points_icon) menu.total_points_icon->SetActive(map);
    if (menu.total_points_label) {
        menu.total_points_label->gameObject()->SetActive(map);
        if (map) menu.total_points_label->set_text(std::to_string(Level::GrandTotalPoints(false)));
    }
    // The coins window's button shows once the first level has been finished.
    if (menu.donate_button)
        menu.donate_button->SetActive(!menu.levels.empty() && menu.levels.front() &&
                                      menu.levels.front()->GetCurrentPoints() > 0);
}

void WindowGUI::Hide() {
    gameObject()->SetActive(false);
    // A child closed on its own leaves the window under it current and alone.
    if (current_child == this) current_child.reset();
}

// The slide runs in the interface's own space: the interface root stands far above the
// world, and a window's height is counted from it.
engine::Routine WindowGUI::WindowSlide() {
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(p.x, 12, p.z));
    const float start = 12;
    const float begin = engine::Time::realtimeSinceStartup();
    engine::Ref<WindowGUI> self(this);
    while (true) {
        co_await engine::NextFrame();
        // The window may be destroyed during the wait, so the Ref is tested before any member is
        // used.
        if (!self) co_return;
        // After 0.1 s v is 0.25; from 0.4 s on it is held at 1, which ends the loop.
        float v = std::min(1.0f, (engine::Time::realtimeSinceStartup() - begin) / 0.4f);
        // Position is read again each frame, so changes to x and z made during the slide are kept.
        engine::Vector3 now = self->transform()->localPosition();
        // The last step assigns final_pos_y itself, so the resting height does not depend on the
        // easing's rounding.
        float y = v >= 1 ? self->final_pos_y : Main::easeOutExpo(start, self->final_pos_y, v);
        self->transform()->set_localPosition(engine::Vector3(now.x, y, now.z));
        if (v >= 1) break;
    }
    // Empties the handle so that sliding() turns false.
    self->slide_ = {};
}

}  // namespace game
