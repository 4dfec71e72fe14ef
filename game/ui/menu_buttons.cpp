// Menu: a press on an interface object. The object's name is its command; every press, from a
// finger, the mouse, a key or a pad, goes through PreClick, which flashes the object, plays the
// button sound, waits a tenth of a second and then runs the command. Names not in the table do
// nothing beyond the feedback. Commands of windows this build does not have are not listed.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

namespace {

// Presses on this layer are ignored entirely.
constexpr int kIgnoredLayer = 21;

void ShowWindow(const engine::Ref<WindowGUI>& window) {
    if (window) window->Show();
}

bool SettingsCurrent(const Menu& m) {
    return m.w_settings && m.w_settings->IsCurrent();
}

using Command = std::function<void(Menu&, engine::GameObject*)>;

const std::unordered_map<std::string, Command>& Commands() {
    static const std::unordered_map<std::string, Command> table = [] {
        std::unordered_map<std::string, Command> t;
        auto back = [](Menu& m, engine::GameObject*) { m.GoToBackWindow(); };
        for (const char* name :
             {"achiev_back", "reset_cancel", "settings_close", "help_close", "checkpoint_tutorial_cancel",
              "map_back", "rating_back", "photo_back", "no_money_cancel", "donate_cancel", "bad_car_cancel",
              "saves_confirm_cancel", "vr1_adv_close", "vr2_adv_close", "vr_cubeland_adv_close"})
            t[name] = back;

        // Title menu and its dialogs.
        t["main_play"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_map); };
        t["exit_cancel"] = t["about_back"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_main_menu); };
        t["main_info"] = [](Menu& m, engine::GameObject*) {
            for (auto& child : m.childs_in_info)
                if (child) child->SetActive(!child->activeSelf());
        };
        t["exit_ok"] = [](Menu&, engine::GameObject*) {
            if (CarController::is_vibro_enabled) CarController::VibroStopPC();
            if (SoundScript::IsPlaying(SoundScript::MenuMusic)) SoundScript::MenuMusic->Stop();
            engine::Application::Quit();
        };
        t["reset_ok"] = [](Menu& m, engine::GameObject*) {
            m.ResetProfile(true, true);
            if (Fuel::I) Fuel::I->FuelInit();
            m.ResetHelpItemsStatus();
            ShowWindow(m.w_main_menu);
        };

        // Settings and pause windows.
        t["main_sound"] = [](Menu& m, engine::GameObject*) {
            // Developer shortcut: the seventh press under these conditions switches the logs on.
            if (Main::isFPS && !Main::isLogs && Translate::lang_id == 8 && SettingsCurrent(m)) {
                if (m.sound_button_clicks == 6) m.EnableLogs();
                m.sound_button_clicks++;
            }
            m.ChangeSound(true);
        };
        // (Its developer shortcut, coins for seven presses, arrives with the coins.)
        t["main_music"] = [](Menu& m, engine::GameObject*) { m.ChangeMusic(true); };
        t["lang_selector"] = [](Menu&, engine::GameObject*) {
            if (Translate::I) Translate::I->SwitchLang();
        };
        t["pause_cancel"] = [](Menu& m, engine::GameObject*) { m.ResumePause(true, false); };
        t["pause_to_garage"] = [](Menu& m, engine::GameObject*) { m.ExitToGarage(); };

        // Help window.
        t["help"] = [](Menu& m, engine::GameObject*) {
            if (!Menu::is_tutorial_paused) m.ShowHelp(0, false);
        };
        t["help_page_next"] = [](Menu& m, engine::GameObject*) { m.ButtonPauseHelpRight(); };
        t["help_page_prev"] = [](Menu& m, engine::GameObject*) { m.ButtonPauseHelpLeft(); };

        // Map.
        t["lvl_1"] = [](Menu&, engine::GameObject* obj) {
            engine::Transform* parent = obj ? obj->transform()->parent() : nullptr;
            if (Level* level = parent ? parent->gameObject()->GetComponent<Level>() : nullptr)
                level->Select();
        };
        t["map_go"] = [](Menu& m, engine::GameObject*) {
            m.ClickMapToGarage();
            CarController::is_play_with_ghost = false;
            CarController::is_multiplayer = false;
        };

        // Garage.
        t["butt_go"] = [](Menu& m, engine::GameObject*) { m.StartRaceGo(-1); };
        t["butt_back"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_map); };
        t["fuel_low_cancel"] = t["hp_info_cancel"] =
            t["item_cancel"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_garage); };
        t["d_empty"] = [](Menu&, engine::GameObject*) {
            if (CarController::I) CarController::I->SetDecal(-1, true);
        };
        t["bad_car_go"] = [](Menu& m, engine::GameObject*) {
            m.GoToBackWindow();
            m.is_go_after_attention = true;
            m.StartRaceGo(-1);
        };

        // Race windows.
        t["save_fuel_ok"] = [](Menu& m, engine::GameObject*) {
            m.ResumePause(false, false);
            ShowWindow(m.w_gameplay);
        };
        t["intro_1_go"] = [](Menu& m, engine::GameObject*) { m.ExitToGarage(); };
        t["complete_to_garage"] = [](Menu& m, engine::GameObject*) {
            if (Main::current_level && Main::current_level->id == 0 && Menu::is_show_intro_1 && m.w_intro_1)
                m.w_intro_1->Show();
            else
                m.ExitToGarage();
        };
        t["revive_cancel"] = [](Menu& m, engine::GameObject*) { m.ReviveCancel(); };
        t["rewarded_revive"] = [](Menu&, engine::GameObject*) {
            if (RewardedVideo::Get().ShowRewardedVideo(RewardType::Revive) && CarController::I)
                CarController::I->ReviveCar();
            if (CarController::I) CarController::I->ReviveResetTimer();
        };
        t["restart_with_fuel"] = [](Menu&, engine::GameObject*) {
            if (CarController::I && !CarController::is_multiplayer) CarController::I->Restart(true);
        };
        t["restart_without_fuel"] = [](Menu&, engine::GameObject*) {
            if (CarController::I && !CarController::is_multiplayer) CarController::I->Restart(false);
        };
        t["coins_rewarded_button"] = [](Menu& m, engine::GameObject*) {
            if (RewardedVideo::Get().ShowRewardedVideo(RewardType::Coins)) m.CoinsReward();
        };
        t["intro_2_go"] = [](Menu& m, engine::GameObject*) {
            ShowWindow(m.w_gameplay);
            Menu::is_show_intro_2 = false;
        };
        return t;
    }();
    return table;
}

}  // namespace

void Menu::PreClick(engine::GameObject* obj, bool is_sound) {
    if (!obj || obj->layer() == kIgnoredLayer) return;
    if (auto* renderer = obj->GetComponent<engine::Renderer>();
        renderer && renderer->activeMaterial() && renderer->activeMaterial()->HasProperty("_Color")) {
        last_gui = renderer;
        color_last = renderer->activeMaterial()->data.color;
        renderer->material()->data.color = color_light;
    }
    if (is_sound) SoundScript::PlaySound(SoundScript::Button);
    StartRoutine(ClickButton(engine::Ref<engine::GameObject>(obj), obj->name()));
}

engine::Routine Menu::ClickButton(engine::Ref<engine::GameObject> obj, std::string name) {
    isNullClick = false;
    const engine::Vector3 scale = obj ? obj->transform()->localScale() : engine::Vector3(1, 1, 1);
    if (obj && !Main::isJoystick)
        obj->transform()->set_localScale(engine::Vector3(scale.x * 0.97f, scale.y * 0.97f, scale.z));
    const float until = engine::Time::realtimeSinceStartup() + 0.1f;
    while (engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
    if (obj && !Main::isJoystick) obj->transform()->set_localScale(scale);
    if (last_gui) last_gui->material()->data.color = color_last;
    last_gui.reset();
    RunCommand(name, obj.get());
    isNullClick = true;
}

bool Menu::RunCommand(const std::string& name, engine::GameObject* obj) {
    auto it = Commands().find(name);
    if (it == Commands().end()) return false;
    commands_run.push_back(name);
    it->second(*this, obj);
    return true;
}

}  // namespace game
