// Menu: the level panel of the map, filled for the chosen level.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/Translate.h"
#include "game/online/LeaderboardLists.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/world/Level.h"

namespace game {

namespace {

using look::SetActive;

// The mode text wraps to this width, in the panel's units.
constexpr float kModeTextWidth = 5;

// The builds whose players race other players' ghosts.
bool OffersGhostRaces() {
    const int p = static_cast<int>(kBuildPlatform);
    return !(p == 6 || p == 10 || (p >= 14 && p <= 19) || p == 100);
}

int TaskCount(const Level& level) {
    int n = 0;
    for (const auto& task : level.tasks)
        if (task.count > 0) ++n;
    return n;
}

// The panel stands this far right of its place while hidden: beyond the widest screen.
constexpr float kPanelHideOffset = 14;
constexpr float kSlideSpeed = 2.8f;

}  // namespace

void Menu::UpdateMapPanel(Level& level) {
    map_panel_level = &level;
    RatingLists::ShowOnMapPanel(level);
    if (lvl_name) lvl_name->set_text(level.GetLevelName());
    const int points = level.GetCurrentPoints();
    if (lvl_points) lvl_points->set_text(std::to_string(points));
    // The story levels show their points by the cup; the others as a line, the survival level not.
    const bool story = level.id >= 0 && level.id <= 8;
    SetActive(lvl_points_icon, story);
    if (lvl_points) lvl_points->gameObject()->SetActive(story);
    if (lvl_points_small) {
        lvl_points_small->gameObject()->SetActive(!story && !level.is_survive());
        if (Translate::I)
            lvl_points_small->set_text(Translate::I->DoTranslate("RATING_SCORES") + ": " +
                                       std::to_string(points));
    }
    const int tasks = TaskCount(level);
    SetActive(map_panel_stars_block, tasks > 0);
    SetActive(map_panel_tasks_block, tasks > 0 && !level.is_transport());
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
        else if (level.is_halloween()) {
            desc = std::to_string(level.GetPumpkins()) + "/" + std::to_string(level.GetPumkinsMAX()) + " " +
                   Translate::I->DoTranslate("HALLOWEEN_DESC");
            if (level.is_low_gravity())
                desc += "\n\n<color=#FF6600FF>" + Translate::I->DoTranslate("BONUS") + ":</color> " +
                        Translate::I->DoTranslate("LOW_GRAVITY") + "!";
        } else if (level.is_transport())
            desc = Translate::I->DoTranslate("TRANSPORT_DESC") + " " +
                   std::to_string(level.GetFuelCanisters()) + "/3";
        lvl_mode_desc->gameObject()->SetActive(!desc.empty() && !level.is_random_lvl);
        Main::SetText(lvl_mode_desc.get(), desc, kModeTextWidth);
    }
    const bool ghosts = level.is_playable_with_ghost && OffersGhostRaces();
    SetActive(map_right_bottom, ghosts);
    SetActive(map_go_with_ghost, ghosts);
    UpdateMapReplays(level, ghosts);
    // A random level already raced today waits for its next draw.
    const bool go = !(level.is_random_lvl && !level.is_random_lvl_test && points > 0);
    SetStatusButtonGO(map_go.get(), go);
    SetActive(map_go_panel_arrow, level.id == 0 && points == 0 && !Main::isJoystick);
    AnimMapPanel(SlideWindow::Show);
}

void Menu::UpdateMap() {
    for (auto& level : levels) {
        if (!level) continue;
        if (Main::current_level == level && (!Main::isJoystick || Main::current_level_clicks == 2))
            UpdateMapPanel(*level);
        level->UpdateParams();
    }
    Main::DebugLog("UpdateMap");
    if (total_points_label) total_points_label->set_text(std::to_string(Level::GrandTotalPoints(true)));
}

bool Menu::IsMapPanelActive() const {
    if (!map_level_panel || !map_level_panel->activeSelf()) return false;
    return map_level_panel->transform()->localPosition().x > lvl_panel_shown_x_ - 1;
}

void Menu::AnimMapPanel(SlideWindow slide) {
    if (!map_level_panel) return;
    if (!lvl_panel_laid_out_ || !map_panel_slide_) {
        // The panel's place is where the screen's right edge put it (its poser), taken when no
        // slide is moving it.
        lvl_panel_shown_x_ = map_level_panel->transform()->localPosition().x;
        lvl_panel_laid_out_ = true;
    }
    if (map_panel_slide_) StopRoutine(map_panel_slide_);
    map_panel_slide_ = StartRoutine(MapPanelSlide(slide));
}

engine::Routine Menu::MapPanelSlide(SlideWindow slide) {
    engine::Ref<engine::GameObject> panel = map_level_panel;
    if (slide == SlideWindow::Show) panel->SetActive(true);
    const float shown = lvl_panel_shown_x_;
    const float hidden = shown + kPanelHideOffset;
    const float from = slide == SlideWindow::Show ? hidden : shown;
    const float to = slide == SlideWindow::Show ? shown : hidden;
    float t = 0;
    engine::Ref<Menu> self(this);
    while (true) {
        engine::Transform* tr = panel ? panel->transform() : nullptr;
        if (!tr) co_return;
        const engine::Vector3 p = tr->localPosition();
        const float k = t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        tr->set_localPosition(engine::Vector3(from + k * (to - from), p.y, p.z));
        if (t >= 1) break;
        co_await engine::NextFrame();
        if (!self) co_return;
        t = std::min(1.0f, t + kSlideSpeed * engine::Time::unscaledDeltaTime());
    }
    if (slide == SlideWindow::Hide && panel) {
        panel->SetActive(false);
        const engine::Vector3 p = panel->transform()->localPosition();
        panel->transform()->set_localPosition(engine::Vector3(shown, p.y, p.z));
    }
    map_panel_slide_ = {};
}

}  // namespace game
