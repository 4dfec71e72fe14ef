// Menu: pausing and resuming a race, the back key, and the window one step back.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"

namespace game {

void Menu::Update() {
    // The back key (Escape; P or the pad's Start in a race); F switches full screen.
    if (engine::Input::GetKeyDown("escape") ||
        (!is_garage && (engine::Input::GetKeyDown("p") || engine::Input::GetKeyDown("gamepad start"))))
        Escape();
    // OnPause does its own filtering, so losing focus in the garage or after the race has ended
    // has no effect.
    if (engine::Application::focusLostThisFrame()) OnPause();  // the player switched away
    InitGameParts();
    if (engine::Input::GetKeyDown("f")) engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    // A new screen size: lay out again a moment later (one call per change).
    if (engine::Screen::width() != last_screen_width || engine::Screen::height() != last_screen_height) {
        // The new size is stored before the routine starts; otherwise each following frame would
        // see the same difference and start another one.
        last_screen_width = engine::Screen::width();
        last_screen_height = engine::Screen::height();
        StartRoutine(DelayedScreenChange());
    }
    Taps();
}

// Seconds left for the page: with a duration of 5, shown at 100 and now 102, it gives 3, and later
// it goes below zero. Real time is needed because most pages freeze the game clock. Set
// last_time_show_tutorial before calling.
void Menu::UpdateTutorialTimer() {
    timer_show_tutorial =
        show_tutorial_duration - (engine::Time::realtimeSinceStartup() - last_time_show_tutorial);
}

void Menu::Pause(bool show_window_pause, bool is_tutorial) {
    // ExitToGarage relies on this: once the race is over, nothing can freeze the time again.
    if (CarController::is_gameover) return;
    CarController* car = CarController::I.get();
    if (is_tutorial) {
        if (SoundScript::Nitro1) SoundScript::Nitro1->Pause();
        if (SoundScript::Nitro2) SoundScript::Nitro2->Pause();
    }
    if (Main::isSound && car && car->engine_sound && car->engine_sound->isPlaying())
        car->engine_sound->Pause();
    engine::Time::SetTimeScale(0);
    // The race music plays on under a tutorial page and stops only for a real pause.
    if (!is_tutorial && Main::isMusic && !is_garage && SoundScript::RaceMusic)
        SoundScript::RaceMusic->Pause();
    // A pause over a tutorial page remembers it, so that resuming brings the page back. The
    // page's own pause keeps the race interface: its arrow points at a race button.
    const bool over_tutorial_page = !is_tutorial && IsHelpIndex(auto_tutorial_index) && w_gameplay &&
                                    w_help && w_gameplay->gameObject()->activeInHierarchy() &&
                                    w_help->gameObject()->activeInHierarchy();
    // Worked out before the race window is hidden, since the test asks whether it is active.
    // Assigning it on each pause also clears an old true when the tutorial page pauses by itself.
    is_tutorial_paused = over_tutorial_page;
    if (over_tutorial_page) w_gameplay->Hide();
    if (car) car->ClearHints();
    if (show_window_pause) {
        // Set only along with the pause window. A tutorial page freezes time but leaves this
        // false, so Escape can still open the pause window on top of it.
        is_paused = true;
        if (w_pause) w_pause->Show();
    }
}

void Menu::ResumePause(bool is_go_back_screen, bool) {
    // The time scale is tested rather than is_paused, because a tutorial page freezes the game
    // without setting that flag. A call while time runs normally does nothing.
    if (engine::Time::timeScale() >= 1) return;
    is_paused = false;
    engine::Time::SetTimeScale(1);
    CarController* car = CarController::I.get();
    if (Main::isSound && car && car->engine_sound && !car->engine_sound->isPlaying())
        car->engine_sound->UnPause();
    // A race paused before its start has no music to bring back, hence the is_started test.
    if (Main::isMusic && !is_garage && CarController::is_started && SoundScript::RaceMusic &&
        !SoundScript::RaceMusic->isPlaying())
        SoundScript::RaceMusic->UnPause();
    // Callers that pass false, such as ExitToGarage, pick the next window themselves.
    if (is_go_back_screen && !is_garage) {
        if (is_tutorial_paused) {
            // Must be cleared before ShowHelp, which pauses only while this is false. Left true,
            // page 2 would return with the race running behind it.
            is_tutorial_paused = false;
            is_paused = false;
            if (w_gameplay) w_gameplay->Show();
            if (IsHelpIndex(auto_tutorial_index)) ShowHelp(auto_tutorial_index, true);
        } else {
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
    // Ignored while a level loads or a button press is still waiting to run its command.
    if (Main::isBlockInputThenLoadingLevel || !isNullClick) return;
    if (block_screen_bg && block_screen_bg->activeInHierarchy()) return;
    if (is_garage) {
        GoToBackWindow();
        return;
    }
    if (!is_paused && CarController::is_started && !CarController::is_gameover) {
        Pause(true, false);
    } else if (is_paused && w_pause && w_pause->gameObject()->activeSelf()) {
        ResumePause(true, false);
    } else if (!CarController::is_gameover) {
        // Reached when the pause window is not the active one, as when help lies over it, or when
        // the race has not started yet.
        GoToBackWindow();
    }
}

}  // namespace game

namespace game {

void Menu::ExitToGarage() {
    // Set first, so a lost focus or the back key cannot pause again before the garage loads.
    // ResumePause then returns the time scale to 1, or the garage would start frozen.
    CarController::is_gameover = true;
    ResumePause(false, false);
    if (w_loader) w_loader->Show();
    Main::LoadLevel("garage", true);
}

}  // namespace game
