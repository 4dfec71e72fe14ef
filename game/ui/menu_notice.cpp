// Menu: notices the game owes the player. A notice given while a level loads or races waits for
// the garage, so it is never lost behind a scene change.
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"

namespace game {

namespace {
constexpr float kNoticeTextWidth = 6.2f;
}

void Menu::GiveNotice(const std::string& translate_key) {
    pending_notice = translate_key;
    if (I && is_garage && !Main::isBlockInputThenLoadingLevel) I->ShowPendingNotice();
}

void Menu::ShowPendingNotice() {
    if (pending_notice.empty() || !w_notice) return;
    const std::string key = std::exchange(pending_notice, std::string());
    if (notice_text)
        Main::SetText(notice_text.get(), Translate::I ? Translate::I->DoTranslate(key) : key,
                      kNoticeTextWidth);
    w_notice->Show(true);
    Main::DebugLog("Notice: " + key);
}

void Menu::LeaveUnraceableLevel() {
    GiveNotice("LEVEL_CANNOT_BE_RACED");
    // Nothing was raced, so nothing is spent: the unit GO took comes back.
    if (fuel_spent_on_go && Fuel::I) Fuel::I->IncreaseFuel(1);
    fuel_spent_on_go = false;
    Main::current_level.reset();
    ExitToGarage();
}

}  // namespace game
