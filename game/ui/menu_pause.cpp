// Menu: pausing and resuming a race, the back key, and the window one step back.
#include <cmath>
#include <cstdio>
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/device/MyAdvertising.h"
#include "game/device/MyNotifications.h"
#include "game/device/RewardedVideo.h"
#include "game/device/Screenshoter.h"
#include "game/ui/Menu.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

namespace {

bool Visible(const engine::Ref<WindowGUI>& window) {
    return window && window->gameObject()->activeInHierarchy();
}

}  // namespace

void Menu::Update() {
    // The back key (Escape; P or the pad's Start in a race); F switches full screen.
    if (engine::Input::GetKeyDown("escape") ||
        (!is_garage && (engine::Input::GetKeyDown("p") || engine::Input::GetKeyDown("gamepad start"))))
        Escape();
    InitGameParts();
    if (engine::Input::GetKeyDown("f")) engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    // A new screen size: lay out again a moment later (one call per change).
    if (engine::Screen::width() != last_screen_width || engine::Screen::height() != last_screen_height) {
        last_screen_width = engine::Screen::width();
        last_screen_height = engine::Screen::height();
        StartRoutine(DelayedScreenChange());
    }
    ApplicationEvents();
    WindowAnimations();
    Taps();
}

void Menu::ApplicationEvents() {
    if (engine::Application::wentToBackgroundThisFrame()) {
        if (CarController::is_vibro_enabled) CarController::VibroStopPC();
        OnPause();
    }
    if (engine::Application::cameFromBackgroundThisFrame()) {
        if (Fuel::I && !Fuel::is_unlimit) Fuel::I->CheckFuelForRefresh();
        if (MyNotifications::is_active) MyNotifications::ClearAll(false);  // the player is back
    }
    if (engine::Application::focusLostThisFrame()) OnPause();  // the player switched away
}

void Menu::WindowAnimations() {
    const float real = engine::Time::realtimeSinceStartup();
    if (w_map && w_map->IsCurrent()) {
        // The chosen level's panel slides in, filled, when the choice changes.
        if (Main::current_level && map_panel_level != Main::current_level.get())
            UpdateMapPanel(*Main::current_level);
        if (!Main::current_level) map_panel_level.reset();
        if (replay_title_label) {
            const bool blink = real < replay_hint_timer && static_cast<int>(real * 8) % 2 == 0;
            replay_title_label->color = blink ? bright_red : engine::Color(1, 1, 1, 1);
        }
    }
    if (w_garage && w_garage->IsCurrent()) {
        GaragePulses();
        ShopItemsLightAnimation();
    }
    if (w_donate && w_donate->IsCurrent()) DonateCoinsTimer();
    if (w_cheats && w_cheats->IsCurrent() && cheat_debug &&
        engine::Time::time() >= cheat_debug_next_refresh) {
        cheat_debug_next_refresh = engine::Time::time() + 1;
        cheat_debug->set_text(CheatDebugText());
    }
    // In the garage the coins-window button pulses.
    if (is_garage && donate_button) {
        const float t = std::fmod(real, 2.0f);
        const float pp = t < 1 ? t : 2 - t;
        donate_button->transform()->set_localScale(engine::Vector3(0.75f + 0.1f * pp, 0.75f + 0.1f * pp, 1));
    }
    // Developer logs: five fingers toggle the log view, at most once a second.
    if (Main::isFPS && Main::isLogs && logs_screen && engine::Input::touchCount() == 5) {
        const float second = std::floor(engine::Time::time());
        if (second != last_logs_toggle_second) {
            last_logs_toggle_second = second;
            logs_screen->SetActive(!logs_screen->activeSelf());
        }
    }
}

std::string Menu::CheatDebugText() const {
    std::string text = "Time: " + std::to_string(static_cast<int>(engine::Time::time())) + "\n";
    const MyAdvertising* ads = MyAdvertising::I();
    auto yes = [](bool b) { return b ? "True" : "False"; };
    text += std::string("isShowAds: ") + yes(is_adv_show_interstitial) +
            " | Next ads in: " + (ads ? ads->NextShowAdvForCheats() : std::string("-")) + "\n";
    text += std::string("Inter: ") + yes(ads && ads->IsInterstitialAvailable()) + " | Reward: ";
    text += yes(RewardedVideo::Get().IsRewardAvailable(RewardType::DonateCoins));
    text += std::string(" | Banner: ") + yes(ads && ads->IsBannerAdsAvailable()) + "\n";
    text += std::string("supportsVibration: ") + (engine::Haptics::IsSupported() ? "True" : "False") + "\n";
    text += "res:" + std::to_string(engine::Screen::width()) + "x" +
            std::to_string(engine::Screen::height()) +
            ", refreshRate: " + std::to_string(engine::Screen::refreshRate()) + "\n\nPush notifications: ";
    for (const auto& [key, entry] : MyNotifications::active_notifications) {
        const engine::DateTime& d = entry.date_time;
        char when[32];
        std::snprintf(when, sizeof when, "%02d.%02d.%02d %02d:%02d", d.Day(), d.Month(), d.Year() % 100,
                      d.Hour(), d.Minute());
        text += std::string("\n") + when + " = " + key + (entry.is_active ? " [+]" : " [-]");
    }
    return text;
}

// Seconds left for the page: with a duration of 5, shown at 100 and now 102, it gives 3, and later
// it goes below zero. Real time is needed because most pages freeze the game clock. Set
// last_time_show_tutorial before calling.
void Menu::UpdateTutorialTimer() {
    timer_show_tutorial =
        show_tutorial_duration - (engine::Time::realtimeSinceStartup() - last_time_show_tutorial);
}

void Menu::Pause(bool show_window_pause, bool is_tutorial) {
    if (CarController::is_gameover) return;
    CarController* car = CarController::I.get();
    if (CarController::is_vibro_enabled) CarController::VibroStopPC();
    if (is_tutorial) {
        if (SoundScript::Nitro1) SoundScript::Nitro1->Pause();
        if (SoundScript::Nitro2) SoundScript::Nitro2->Pause();
    }
    if (Main::isSound && car && car->engine_sound && car->engine_sound->isPlaying())
        car->engine_sound->Pause();
    // A tutorial page only stops the clock; the pause window also silences the game.
    // Kept from the running game only: a second pause over the first must not save its silence.
    if (engine::Time::timeScale() > 0) last_volume = engine::Audio::volume();
    engine::Time::SetTimeScale(0);
    if (!is_tutorial) engine::Audio::set_volume(0);
    if (!is_tutorial && Main::isMusic && !is_garage && SoundScript::RaceMusic)
        SoundScript::RaceMusic->Pause();
    // A pause over a tutorial page remembers it, so that resuming brings the page back. The
    // page's own pause keeps the race interface: its arrow points at a race button.
    const bool over_tutorial_page = !is_tutorial && IsHelpIndex(auto_tutorial_index) && w_gameplay &&
                                    w_help && w_gameplay->gameObject()->activeInHierarchy() &&
                                    w_help->gameObject()->activeInHierarchy();
    is_tutorial_paused = over_tutorial_page;
    if (over_tutorial_page) w_gameplay->Hide();
    if (car) car->ClearHints();
    if (show_window_pause) {
        is_paused = true;
        if (w_pause) w_pause->Show();
        if (MyAdvertising* ads = MyAdvertising::I()) ads->ShowBanner();
    }
}

void Menu::ResumePause(bool is_go_back_screen, bool) {
    if (engine::Time::timeScale() >= 1) return;
    is_paused = false;
    engine::Time::SetTimeScale(1);
    engine::Audio::set_volume(last_volume);
    CarController* car = CarController::I.get();
    if (Main::isSound && car && car->engine_sound && !car->engine_sound->isPlaying())
        car->engine_sound->UnPause();
    if (Main::isMusic && !is_garage && CarController::is_started && SoundScript::RaceMusic &&
        !SoundScript::RaceMusic->isPlaying())
        SoundScript::RaceMusic->UnPause();
    if (is_go_back_screen && !is_garage) {
        if (is_tutorial_paused) {
            is_tutorial_paused = false;
            is_paused = false;
            if (w_gameplay) w_gameplay->Show();
            if (IsHelpIndex(auto_tutorial_index)) ShowHelp(auto_tutorial_index, true);
        } else {
            if (MyAdvertising* ads = MyAdvertising::I()) ads->HideBanner();
            GoToBackWindow();
        }
    }
}

void Menu::OnPause() {
    // A time scale of 0 without is_paused means a tutorial page is already holding the race, so no
    // pause window is added.
    if (!is_garage && !is_paused && !CarController::is_gameover && engine::Time::timeScale() > 0)
        Pause(true, false);
}

bool Menu::GoToBackWindow() {
    // A child window is closed before the main one under it.
    WindowGUI* leaving = WindowGUI::current_child ? WindowGUI::current_child.get() : WindowGUI::current.get();
    if (!leaving) return false;
    // A window's own back_window wins over the last window shown.
    WindowGUI* back = leaving->back_window ? leaving->back_window.get() : WindowGUI::last_window.get();
    if (!back) return false;
    // Only a child is hidden explicitly; for a main window the call to Show is all that happens
    // here.
    if (leaving == WindowGUI::current_child.get()) leaving->Hide();
    back->Show();
    return true;
}

void Menu::Escape() {
    if (Main::isBlockInputThenLoadingLevel || !isNullClick) return;
    // Back over a rewarded video closes it, unpaid.
    if (rewarded_video && rewarded_video->playing()) {
        rewarded_video->Close();
        return;
    }
    if (block_screen_bg && block_screen_bg->activeInHierarchy()) return;
    if (is_garage) {
        if (engine::Time::realtimeSinceStartup() <= butt_go_last_time_clicked) return;
        if (Visible(w_saves) || Visible(w_gdpr)) return;
        if (w_map && w_map->IsCurrent() && !WindowGUI::current_child && Main::current_level &&
            !Main::isJoystick) {
            HideMapPanel(true);
            return;
        }
        if (!GoToBackWindow() && Visible(w_main_menu) && w_exit) w_exit->Show();
        return;
    }
    if (!is_paused && CarController::is_started && !CarController::is_gameover && !Visible(w_save_fuel)) {
        Pause(true, false);
    } else if (is_paused && Visible(w_pause)) {
        ResumePause(true, false);
    } else if (Visible(w_save_fuel)) {
        ResumePause(false, false);
        if (w_gameplay) w_gameplay->Show();
    } else if (Visible(w_revive)) {
        ReviveCancel();
    } else if (complete_screenshot_block && complete_screenshot_block->activeInHierarchy()) {
        Screenshoter::HideInComplete(*this);  // back from the enlarged shot to the results
    } else if ((complete_main_block && complete_main_block->activeInHierarchy()) || Visible(w_intro_1)) {
        ExitToGarage();
    } else if (!CarController::is_gameover) {
        GoToBackWindow();
    }
}

}  // namespace game

namespace game {

void Menu::ExitToGarage() {
    CarController::is_gameover = true;
    if (CarController::IsVibroAvailable()) CarController::VibroStopPC();
    if (MyAdvertising* ads = MyAdvertising::I()) ads->HideBanner();
    ResumePause(false, false);
    if (w_loader) w_loader->Show();
    Main::LoadLevel("garage", true);
}

}  // namespace game
