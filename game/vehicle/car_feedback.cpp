// CarController: the hint labels of the race interface.
#include <algorithm>
#include <cctype>

#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/objDestructorHints.h"

namespace game {

void CarController::ShowHint(const std::string& _text, int type, bool isRefresh, bool isDestroyOld) {
    if (is_gameover && !Main::allow_to_show_hint_on_gameover) return;
    if (type == static_cast<int>(HintType::blood) && kBuildPlatform == SN_PLATFORM::GOOGLE_PLAY) return;
    Menu* menu = Menu::I.get();
    objDestructorHints* hint = menu && type >= 0 && type < static_cast<int>(menu->hints_instance.size())
                                   ? menu->hints_instance[static_cast<size_t>(type)].get()
                                   : nullptr;
    if (!hint) {
        Main::DebugLogError("Error with hints!");
        return;
    }
    Main::allow_to_show_hint_on_gameover = false;
    std::string upper = _text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    const bool showing = hint->gameObject()->activeSelf();
    if (isRefresh && showing) {
        if (hint->tm) hint->tm->set_text(upper);
        return;
    }
    if (!isDestroyOld && showing) return;  // the showing hint wins
    if (hint->tm && type != static_cast<int>(HintType::blood)) hint->tm->set_text(upper);
    race_hints.push_back(type == static_cast<int>(HintType::blood) ? std::string("(blood)") : upper);
    hint->Animate();
}

void CarController::ClearHints() {
    if (!Menu::I) return;
    for (auto& hint : Menu::I->hints_instance)
        if (hint) hint->gameObject()->SetActive(false);
}

}  // namespace game
