// Menu: the level panel of the map, filled for the chosen level.
#include <cstdlib>

#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game {

namespace {

// The mode text wraps to this width, in the panel's units.
constexpr float kModeTextWidth = 5;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// The builds whose players race other players' ghosts.
bool OffersGhostRaces() {
    const int p = static_cast<int>(kBuildPlatform);
    return !(p == 6 || p == 10 || (p >= 14 && p <= 19) || p == 100);
}

}  // namespace

void Menu::UpdateMapPanel(Level& level) {
    map_panel_level = &level;
    if (lvl_name) lvl_name->set_text(level.GetLevelName());
    const int points = level.GetCurrentPoints();
    if (lvl_points) lvl_points->set_text(std::to_string(points));
    SetActive(lvl_points_icon, true);
    // The ghost levels keep a best race time, in hundredths: 12345 reads 2:03.45.
    const bool timed = level.is_playable_with_ghost;
    SetActive(lvl_time_icon, timed);
    if (lvl_time) {
        lvl_time->gameObject()->SetActive(timed);
        const int r = level.GetRaceTime();
        const int whole = r / 100;
        lvl_time->set_text(r == 0 ? std::string("---")
                                  : engine::Format("{0}:{1:00.00}", whole / 60, (r % 6000) / 100.0));
    }
    for (auto* label : {&random_lvl_car_label, &random_lvl_setting_label, &random_lvl_time_label})
        if (*label) (*label)->gameObject()->SetActive(level.is_random_lvl);
    if (level.is_random_lvl && Main::I && Translate::I) {
        const int car = level.GetRandomCar();
        if (random_lvl_car_label && car >= 0 && car < static_cast<int>(Main::I->cars.size()))
            random_lvl_car_label->set_text(Main::I->cars[static_cast<size_t>(car)].name);
        if (random_lvl_setting_label)
            random_lvl_setting_label->set_text(
                Translate::I->DoTranslate("LEVEL") + ": " +
                Translate::I->DoTranslate(engine::EnumToName(level.GetRandomSetting())));
    }
    if (lvl_mode_desc && Translate::I) {
        std::string desc;
        if (level.is_survive())
            desc = std::to_string(level.GetDistance()) + " " + Translate::I->DoTranslate("METR") + ". " +
                   Translate::I->DoTranslate("SURVIVE_DESC");
        else if (level.id == 0)
            desc = Translate::I->DoTranslate("TUTORIAL_DESC");
        else if (level.is_extreme())
            desc = Translate::I->DoTranslate("EXTREME_DESC");
        else if (level.is_halloween())
            desc = std::to_string(level.GetPumpkins()) + "/" + std::to_string(level.GetPumkinsMAX()) + " " +
                   Translate::I->DoTranslate("HALLOWEEN_DESC");
        else if (level.is_transport())
            desc = Translate::I->DoTranslate("TRANSPORT_DESC") + " " +
                   std::to_string(level.GetFuelCanisters()) + "/3";
        lvl_mode_desc->gameObject()->SetActive(!desc.empty() && !level.is_random_lvl);
        Main::SetText(lvl_mode_desc.get(), desc, kModeTextWidth);
    }
    const bool ghosts = level.is_playable_with_ghost && OffersGhostRaces();
    SetActive(map_right_bottom, ghosts);
    SetActive(map_go_with_ghost, ghosts);
    // A random level already raced today waits for its next draw.
    const bool go = !(level.is_random_lvl && !level.is_random_lvl_test && points > 0);
    SetStatusButtonGO(map_go.get(), go);
}

}  // namespace game
