/*
 * Binds the page's serialized fields, records in the secure profile that it was taught, and
 * reports the step to analytics. The enum's number forms both the profile key and the event names,
 * so renumbering HelpPage would detach saved marks.
 */
#include "game/ui/HelpItem.h"

#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {

void HelpItem::Fields(engine::FieldList<HelpItem>& f) {
    f.Add("type", &HelpItem::type)
        .Add("go", &HelpItem::go)
        .Add("arrow_go", &HelpItem::arrow_go)
        .Add("go_touch", &HelpItem::go_touch)
        .Add("go_tvos", &HelpItem::go_tvos)
        .Add("go_pc", &HelpItem::go_pc)
        .Add("go_gamepad", &HelpItem::go_gamepad)
        .Add("go_nintendo", &HelpItem::go_nintendo)
        .Add("go_playstation", &HelpItem::go_playstation)
        .Add("is_repeatability", &HelpItem::is_repeatability);
}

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
