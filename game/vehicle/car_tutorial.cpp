// CarController: the tutorial pages a race offers and what completes their tasks.
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/HelpItem.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

namespace {

// Runs the help pages of a race: Tutorial first tests whether the current page's task is done,
// then offers pages by level and road position. TutorialShow filters those offers, hands out the
// ammo or nitro a task needs and opens the page; TutorialTaskComplete, reached from Tutorial or
// from Fire, records it and resumes the race. Progress sits in static Menu fields:
// auto_tutorial_index is the page in progress (-1 for none), last_completed_tutorial_index the
// last one finished, and timer_show_tutorial the wait before a task can complete.
std::string Tr(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string(key);
}

// A key press that answers "tap to continue": anything but the back keys (Escape, and the
// gamepad's B and Back, which close windows). The gamepad's first button ("gamepad a") counts.
bool ContinuePressed() {
    // A finger already held down counts on each call, while a key has to go down in this frame.
    if (engine::Input::touchCount() > 0) return true;
    if (!engine::Input::anyKeyDown()) return false;
    return !engine::Input::GetKeyDown("escape") && !engine::Input::GetKeyDown("gamepad b") &&
           !engine::Input::GetKeyDown("gamepad back");
}

}  // namespace

void CarController::Tutorial() {
    // The timer runs whatever happens below: the controls wait for it to run out.
    Menu::UpdateTutorialTimer();
    Menu* menu = Menu::I.get();
    if (is_gameover || fuel <= 0 || !menu) return;
    if (Menu::last_completed_tutorial_index >= static_cast<int>(menu->help_items.size())) return;
    if (Menu::timer_show_tutorial > 0) {
        if (menu->help_timer_label)
            menu->help_timer_label->set_text(engine::Format("{0:0.0} ", Menu::timer_show_tutorial) +
                                             Tr("SECOND"));
    } else {
        if (menu->help_timer_label) menu->help_timer_label->set_text("");
        bool done = false;
        switch (Menu::auto_tutorial_index) {
            case static_cast<int>(HelpPage::accel):
                done = accel > 0;
                break;
            case static_cast<int>(HelpPage::nitro):
                // Throttle up to 1 is not enough; the task needs accel above 1.
                done = accel > 1;
                break;
            case static_cast<int>(HelpPage::tilt):
                done = std::abs(steer) > 0.5f;
                break;
            case static_cast<int>(HelpPage::fuel):
                // This page asks for no driving skill: a continue press or a touch of throttle
                // either way ends it, but only while its window is visible.
                done = menu->w_help && menu->w_help->gameObject()->activeInHierarchy() &&
                       (ContinuePressed() || accel != 0);
                break;
            default:
                break;  // the fire pages complete with the shot (Fire)
        }
        if (done) TutorialTaskComplete();
    }
    if (is_gun) TutorialShow(static_cast<int>(HelpPage::fire), 33, 0);
    if (is_nitro) TutorialShow(static_cast<int>(HelpPage::nitro), 125, 0);
    TutorialShow(static_cast<int>(HelpPage::tilt), 165, 0);
    TutorialShow(static_cast<int>(HelpPage::fuel), 305, 0);
    if (is_gun) {
        TutorialShow(static_cast<int>(HelpPage::tramplin), 393, 2);
        TutorialShow(static_cast<int>(HelpPage::zombie_boss), 546, 3);
        TutorialShow(static_cast<int>(HelpPage::plasma_crystal), 124, 4);
    }
}

void CarController::TutorialShow(int help_page, float z_pos, int lvl_id) {
    Menu* menu = Menu::I.get();
    Level* level = Main::current_level.get();
    if (!menu || !level || level->id != lvl_id || !menu->IsHelpIndex(help_page)) return;
    if (transform()->position().z <= z_pos) return;
    // With page 3 completed last, pages 0 to 3 are refused, even repeatable ones: is_repeatability
    // lifts only the is_completed check below. The second test keeps the page in progress from
    // being opened again on each call.
    if (help_page <= Menu::last_completed_tutorial_index || help_page == Menu::auto_tutorial_index) return;
    const HelpItem& item = menu->help_items[static_cast<size_t>(help_page)];
    if (item.is_completed && !item.is_repeatability) return;
    switch (item.type) {
        case HelpPage::fire:
        case HelpPage::tramplin:
        case HelpPage::plasma_crystal:
            // Fire refuses a shot without ammo, so an empty gun gets one round; otherwise the
            // page's task could not be done.
            if (GunAmmo == 0) SetGunAmmo(1);
            is_can_fire_in_tutorial = true;
            break;
        case HelpPage::zombie_boss:
            if (GunAmmo <= 1) SetGunAmmo(2);
            is_can_fire_in_tutorial = true;
            break;
        case HelpPage::nitro:
            // A boost still held in accel would meet this page's own test, accel > 1, without a
            // new press. An empty nitro tank gets 200 to spend.
            accel = 0;
            if (nitro <= 0) nitro += 200;
            break;
        default:
            break;
    }
    menu->ShowHelp(help_page, true);
}

void CarController::TutorialTaskComplete() {
    const int index = Menu::auto_tutorial_index;
    const int last = Menu::last_completed_tutorial_index;
    // Refused with no page in progress, for the page recorded last, and until the timer has
    // dropped below zero; exactly 0 is still too early.
    if (index == -1 || index == last || Menu::timer_show_tutorial >= 0) {
        Main::DebugLog("TutorialTaskCompleteFAIL: " + std::to_string(index) + "/" + std::to_string(last) +
                       "time: " + engine::Format("{0}", Menu::timer_show_tutorial));
        return;
    }
    Main::DebugLog("TutorialTaskComplete: " + std::to_string(index) + "/" + std::to_string(last));
    // Recorded before the menu is looked up, so progress is kept even without one.
    Menu::last_completed_tutorial_index = index;
    Menu* menu = Menu::I.get();
    if (menu && menu->IsHelpIndex(index)) {
        HelpItem& item = menu->help_items[static_cast<size_t>(index)];
        item.SetCompleted();
        if (item.arrow_go) item.arrow_go->SetActive(false);
        Menu::auto_tutorial_index = -1;
        AnalyticsTutorial(item);
    } else {
        Menu::auto_tutorial_index = -1;
    }
    if (!menu) return;
    menu->ResumePause(true, true);
    if (menu->w_gameplay) menu->w_gameplay->Show();
}

// Closes the page without recording it: neither tutorial index is changed here.
void CarController::TutorialTaskCancel() {
    Menu* menu = Menu::I.get();
    if (!menu) return;
    // Leave the page without stepping back through the windows: the race interface comes next.
    menu->ResumePause(false, false);
    if (menu->w_gameplay) menu->w_gameplay->Show();
}

}  // namespace game
