// Commands of the title menu and its dialogs, the settings and pause switches, the help window and
// the promotion window.
#include "engine/core/Application.h"
#include "game/core/GameLinks.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/online/BridgePHP.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"

namespace game {

namespace {

bool SettingsCurrent(const Menu& m) {
    return m.w_settings && m.w_settings->IsCurrent();
}

// The developer shortcuts of the settings window count presses only under these conditions.
bool DeveloperPress(const Menu& m, bool logs_on) {
    return Main::isFPS && Main::isLogs == logs_on && Translate::lang_id == 8 && SettingsCurrent(m);
}

}  // namespace

void AddTitleCommands(MenuCommandTable& t) {
    auto back = [](Menu& m, engine::GameObject*) { m.GoToBackWindow(); };
    for (const char* name :
         {"achiev_back", "reset_cancel", "settings_close", "help_close", "checkpoint_tutorial_cancel",
          "vr1_adv_close", "vr2_adv_close", "vr_cubeland_adv_close"})
        t[name] = back;

    t["main_play"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_map); };
    t["notice_ok"] = [](Menu& m, engine::GameObject*) {
        if (m.w_notice) m.w_notice->Hide();
    };
    t["main_settings"] = [](Menu& m, engine::GameObject*) { m.ShowSettings(true); };
    t["main_rating"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_rating); };
    t["main_achievements"] = t["main_achievements_big"] = [](Menu& m, engine::GameObject*) {
        m.UpdateAchievements();
        ShowWindow(m.w_achiements);
    };
    t["main_credits"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_about); };
    t["main_reset"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_reset_profile); };
    t["main_info"] = [](Menu& m, engine::GameObject*) {
        for (auto& child : m.childs_in_info)
            if (child) child->SetActive(!child->activeSelf());
    };
    for (const char* link : {"main_youtube", "main_vk", "main_discord", "gdpr_terms"})
        t[link] = [name = std::string(link)](Menu&, engine::GameObject*) { GameLinks::Open(name); };
    t["main_cross_promo"] = [](Menu& m, engine::GameObject*) {
        if (kBuildPlatform != SN_PLATFORM::GOOGLE_PLAY && kBuildPlatform != SN_PLATFORM::APP_STORE) return;
        if (m.vr_cross_promo_text && Translate::I)
            Main::SetText(m.vr_cross_promo_text.get(), Translate::I->DoTranslate("GO_TO_VR_CUBELAND"), 6.35f);
        Main::DebugLog("CrossPromo: Preview");
        Main::AnalyticsCrossPromo("Preview");
        ShowWindow(m.w_adv_vr_cubeland);
    };
    t["game_exit"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_exit); };
    // The platform's screens are our own windows on this build: signed in they open, signed out
    // the press signs in first.
    t["google_play_achievements"] = [](Menu& m, engine::GameObject*) {
        if (!SocialPlatform::IsAuthenticated()) {
            if (BridgePHP::I) BridgePHP::I->SocialLogin();
            return;
        }
        ShowWindow(m.w_achiements);
    };
    t["google_play_rating"] = [](Menu& m, engine::GameObject*) {
        if (!SocialPlatform::IsAuthenticated()) {
            if (BridgePHP::I) BridgePHP::I->SocialLogin();
            return;
        }
        ShowWindow(m.w_rating);
    };
    t["exit_ok"] = [](Menu&, engine::GameObject*) {
        if (CarController::is_vibro_enabled) CarController::VibroStopPC();
        if (SoundScript::IsPlaying(SoundScript::MenuMusic)) SoundScript::MenuMusic->Stop();
        engine::Application::Quit(0);
    };
    t["exit_cancel"] = t["about_back"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_main_menu); };
    t["about_main_logo"] = [](Menu& m, engine::GameObject*) {
        m.about_vr_logo_clicks++;
        if (Main::isFPS && !Main::isLogs) m.EnableLogs();
    };
    t["reset_ok"] = [](Menu& m, engine::GameObject*) {
        m.ResetProfile(true, true);
        if (Fuel::I) Fuel::I->FuelInit();
        m.ResetHelpItemsStatus();
        m.RefreshGarage();
        ShowWindow(m.w_main_menu);
    };
    t["gdpr_agree"] = [](Menu& m, engine::GameObject*) {
        Main::SET_SecurePlayersPrefs("gdpr", 1);
        m.ResetCounterForInitGame();
        ShowWindow(m.w_main_menu);
    };

    // Settings and pause windows.
    t["main_sound"] = [](Menu& m, engine::GameObject*) {
        // Developer shortcut: the seventh press under these conditions switches the logs on.
        if (DeveloperPress(m, false)) {
            if (m.sound_button_clicks == 6) m.EnableLogs();
            m.sound_button_clicks++;
        }
        m.ChangeSound(true);
    };
    t["main_music"] = [](Menu& m, engine::GameObject*) {
        // Developer shortcut: every seventh press under these conditions adds 5000 coins.
        if (DeveloperPress(m, true)) {
            if (m.music_button_clicks == 6) {
                m.music_button_clicks = 0;
                m.AddCoins(5000);
            } else {
                m.music_button_clicks++;
            }
        }
        m.ChangeMusic(true);
    };
    t["graphics_toggle"] = [](Menu& m, engine::GameObject*) { m.GraphicsToggle(true); };
    t["fps_toggle"] = [](Menu& m, engine::GameObject*) { m.FPSToggle(true); };
    t["tilt_toggle"] = [](Menu& m, engine::GameObject*) { m.TiltToggle(true); };
    t["vibration_toggle"] = t["pause_vibro"] = [](Menu& m, engine::GameObject*) { m.VibrationToggle(true); };
    t["google_play_toggle"] = [](Menu& m, engine::GameObject*) { m.GooglePlayServiceToggle(true); };
    t["lang_selector"] = [](Menu&, engine::GameObject*) {
        if (Translate::I) Translate::I->SwitchLang();
    };
    t["privacy_settings"] = [](Menu&, engine::GameObject*) {
        LogMissingService("privacy_settings", "adverts");
    };
    t["pause_cancel"] = [](Menu& m, engine::GameObject*) { m.ResumePause(true, false); };
    t["pause_to_garage"] = [](Menu& m, engine::GameObject*) { m.ExitToGarage(); };

    // Help window.
    t["help"] = [](Menu& m, engine::GameObject*) {
        if (!Menu::is_tutorial_paused) m.ShowHelp(0, false);
    };
    t["help_page_next"] = [](Menu& m, engine::GameObject*) { m.ButtonPauseHelpRight(); };
    t["help_page_prev"] = [](Menu& m, engine::GameObject*) { m.ButtonPauseHelpLeft(); };

    // Promotion windows.
    t["vr1_adv_play"] = [](Menu& m, engine::GameObject*) {
        GameLinks::Open("vr1_adv_play");
        m.GoToBackWindow();
    };
    t["vr_cubeland_play"] = [](Menu& m, engine::GameObject*) {
        Main::DebugLog("CrossPromo: Play");
        Main::AnalyticsCrossPromo("Play");
        GameLinks::Open("vr_cubeland_play");
        m.GoToBackWindow();
    };
}

}  // namespace game
