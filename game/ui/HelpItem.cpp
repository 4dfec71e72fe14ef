#include "game/ui/HelpItem.h"

#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {

void HelpItem::SetCompleted() {
    Main::SET_SecurePlayersPrefs(keys::Help(page()), 1);
    is_completed = true;
}

bool HelpItem::GetCompleted() const {
    // A missing entry counts as not taught. One whose hash does not match is also rewritten to 0,
    // so this const read can change the profile.
    return Main::GET_SecurePlayersPrefs(keys::Help(page()), 0) == 1;
}

void AnalyticsTutorial(const HelpItem& help_item) {
    if (Main::IsCheatUsed()) return;
    const std::string number = std::to_string(help_item.page());
    const std::string name = engine::EnumToName(help_item.type);
    // The fire page sends "TutorialStep1fire" here and "TutorialStepComplete_1" below.
    engine::Analytics::DesignEvent("TutorialStep" + number + name);
    engine::Analytics::CustomEvent("TutorialStepComplete_" + number,
                                   {{"ID", "id_" + number}, {"Name", name}});
}

}  // namespace game
