// Level: what the map shows of a level, and the tap on it.
#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/WallClock.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {
namespace {

// Length of the road's fade-in. Update's factor 1.33 is about 1 / 0.75, so the two must change
// together.
constexpr float kRevealSeconds = 0.75f;

bool HasPoints(Level* level) {
    return level && level->GetCurrentPoints() > 0;
}

void SetColor(engine::Renderer* renderer, const engine::Color& color) {
    if (renderer) renderer->material()->SetColor("_Color", color);
}

// Reads the colour back first, so the tint set on the material survives and just its alpha
// changes.
void SetAlpha(engine::Renderer* renderer, float alpha) {
    if (!renderer) return;
    engine::Color c = renderer->material()->GetColor("_Color");
    c.a = alpha;
    renderer->material()->SetColor("_Color", c);
}

// Gives null for a slot the list does not have, so a panel may hold fewer labels, icons or stars
// than the level has tasks.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

bool Level::IsOpen() const {
    if (is_random_lvl_test) {
        return engine::Application::isEditor() && HasPoints(FindById(1));
    }
    if (is_random_lvl) return unlocked_after_lvl && unlocked_after_lvl->GetCurrentPoints() > 0;
    if (is_story() || !unlocked_after_lvl) {
        if (id >= 1 && id <= 8) return HasPoints(FindById(id - 1));
        if (is_survive()) {
            if (!Menu::I) return false;
            // Every ghost level counts, except the survival level itself, which would
            // otherwise wait for its own result.
            for (auto& level : Menu::I->levels)
                if (level && level.get() != this && level->is_playable_with_ghost && !HasPoints(level.get()))
                    return false;
            return true;
        }
        // Any other story-family level opens with the level the catalogue names, when it names one
        // (the scrapyard after the last story level), instead of standing open from the start.
        return !unlocked_after_lvl || unlocked_after_lvl->GetCurrentPoints() > 0;
    }
    return unlocked_after_lvl->GetCurrentPoints() > 0;
}

// The ghost marker goes off whichever value is passed; UpdateParams switches it on later, after
// its own calls to this.
void Level::SetVisibility(bool is_active) {
    for (engine::Transform* child : transform()->children()) {
        if (ghost_trans && child == ghost_trans.get()) {
            child->gameObject()->SetActive(false);
            continue;
        }
        child->gameObject()->SetActive(is_active);
    }
}

bool Level::road_reveal_running() const {
    return road_anim_time_ > engine::Time::time();
}

void Level::UpdateParams() {
    if (cursor_trans && !cursor_trans->gameObject()->activeSelf()) SetVisibility(true);
    if (!IsOpen()) {
        SetVisibility(false);
        if (road_renderer) road_renderer->gameObject()->SetActive(false);
        return;
    }
    if (!children_hidden_for_reveal_) SetVisibility(true);
    if (road_renderer) {
        road_renderer->gameObject()->SetActive(true);
        bool reveal_target = false;
        if (!is_already_animated_ && last_finished >= 0) {
            if (is_story() && !is_random_lvl)
                reveal_target = id == last_finished + 1;
            else
                reveal_target = unlocked_after_lvl && unlocked_after_lvl->id == last_finished;
        }
        if (reveal_target && !road_reveal_running() && !children_hidden_for_reveal_) {
            SetVisibility(false);
            children_hidden_for_reveal_ = true;
            road_renderer->gameObject()->SetActive(true);
            road_anim_time_ = engine::Time::time() + kRevealSeconds;
            SetColor(road_renderer.get(), engine::Color(1, 1, 1, 0));
        }
    }
    if (is_random_lvl && Menu::I && Menu::I->w_map && Menu::I->w_map->IsCurrent()) RandomLvlInit();
    GetCurrentPoints();
    if (ghost_trans) {
        bool ghost = is_playable_with_ghost && current_points > 0 && ShowsGhostMarker(kBuildPlatform);
        ghost_trans->gameObject()->SetActive(ghost);
    }
    GetCurrentStars(true);
    if (Menu::I && point_ren) {
        bool has_result = is_transport() ? GetFuelCanisters() > 0 : current_points > 0;
        SetColor(point_ren.get(), is_survive() ? Menu::I->map_point_red
                                  : has_result ? Menu::I->map_point_green
                                               : Menu::I->map_point_orange);
    }
    if (Menu::I && cursor_ren)
        SetColor(cursor_ren.get(),
                 Main::current_level == this ? Menu::I->map_cursor_red : engine::Color(0, 0, 0, 1));
    TranslateLvlName();
    CheckTutorialArrows();
}

int Level::GetCurrentStars(bool is_update_gui) {
    int star_count = 0;
    const bool is_current = Main::current_level == this;
    Menu* menu = Menu::I.get();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const LevelTasks& task = tasks[i];
        bool show = is_update_gui && is_current && menu;
        if (task.count <= 0 || task.type == TaskType::PumpkinsKill) {
            if (show)
                for (auto* label :
                     {At(menu->map_panel_task_labels, i), At(menu->loader_panel_task_labels, i)})
                    if (label) label->set_text("---");
            continue;
        }
        if (task.type == TaskType::FuelCanister) {
            // The live count during a race; the garage's showroom car is no race.
            const bool racing = CarController::I && !CarController::I->in_garage();
            star_count = racing ? CarController::I->fuel_canisters_collected : GetFuelCanisters();
            continue;
        }
        int value = std::clamp(GetTaskValue(task.type, id), 0, task.count);
        bool reached = value >= task.count;
        if (reached) star_count++;
        if (show) {
            std::string text = std::to_string(value) + "/" + std::to_string(task.count);
            engine::Color tint = reached ? engine::Color(1, 1, 1, 1) : menu->inactive_color;
            size_t type = static_cast<size_t>(task.type);
            for (auto* icon : {At(menu->map_panel_task_icons, i), At(menu->loader_panel_task_icons, i)}) {
                if (!icon) continue;
                if (type < menu->task_icon_textures.size())
                    icon->material()->data.mainTexture = menu->task_icon_textures[type];
                SetColor(icon, tint);
            }
            for (auto* label : {At(menu->map_panel_task_labels, i), At(menu->loader_panel_task_labels, i)})
                if (label) label->set_text(text);
        }
    }
    if (is_update_gui) {
        for (size_t n = 1; n <= stars.size(); ++n) {
            bool earned = star_count >= static_cast<int>(n);
            if (is_current && menu) {
                engine::Color panel = earned ? engine::Color(1, 1, 1, 1) : menu->inactive_color;
                SetColor(At(menu->map_panel_stars, n - 1), panel);
                SetColor(At(menu->loader_panel_stars, n - 1), panel);
                if (auto* result_star = At(menu->results_stars, n - 1)) {
                    engine::Color red = menu->results_star_red;
                    red.a = earned ? 1.0f : 0.4f;
                    result_star->color = red;
                }
            }
            SetAlpha(stars[n - 1].get(), earned ? 1.0f : 0.4f);
        }
    }
    return star_count;
}

// A translate_key beats the numbering. Otherwise the id picks the group and its number within it:
// 13 gives EXTREME 1, 25 gives HALLOWEEN 5 and 30 gives TRANSPORT 1; ids below 13 keep their own
// number.
std::string Level::GetLevelName() const {
    if (!Translate::I) return "Level ?";
    if (!translate_key.empty()) return Translate::I->DoTranslate(translate_key);
    if (id >= 30) return Translate::I->DoTranslate("TRANSPORT") + " " + std::to_string(id - 29);
    if (id >= 21 && id <= 29) return Translate::I->DoTranslate("HALLOWEEN") + " " + std::to_string(id - 20);
    if (id >= 13 && id <= 20) return Translate::I->DoTranslate("EXTREME") + " " + std::to_string(id - 12);
    return Translate::I->DoTranslate("LEVEL") + " " + std::to_string(id);
}

void Level::TranslateLvlName() {
    if (name_label) name_label->set_text(GetLevelName());
}

// Level 0 alone drives the arrow, which shows while that level has no points and nothing is
// selected. It uses the cached points, so UpdateParams loads them first.
void Level::CheckTutorialArrows() {
    if (id != 0 || !Menu::I || !Menu::I->map_tutorial_arrow) return;
    Menu::I->map_tutorial_arrow->SetActive(current_points <= 0 && !Main::current_level);
}

void Level::Select() {
    if (Main::current_level == this) {
        if (Main::isJoystick) {
            Main::current_level_clicks = std::min(2, Main::current_level_clicks + 1);
            if (Main::current_level_clicks == 2 && Menu::I)
                for (auto& level : Menu::I->levels)
                    if (level) level->UpdateParams();
        } else if (Menu::I && Menu::I->IsMapPanelActive()) {
            // A second tap confirms, as GO does: on to the garage with this level's car (or
            // straight into the tutorial).
            Menu::I->ClickMapToGarage();
        }
        if (Menu::I) Menu::I->UpdateMap();
        return;
    }
    CarController::is_play_with_ghost = false;
    CarController::is_multiplayer = false;
    Main::current_level = this;
    if (Menu::I) Menu::I->UpdateMap();
}

void Level::Update() {
    const float now = engine::Time::time();
    if (Main::current_level == this && cursor_trans)
        cursor_trans->Rotate(engine::Vector3(0, 0, -100.0f * engine::Time::deltaTime()));
    if (last_finished >= 0 && !is_already_animated_ && road_renderer && children_hidden_for_reveal_) {
        if (road_anim_time_ > now) {
            float alpha = 1.0f - engine::Mathf::Clamp((road_anim_time_ - now) * 1.33f, 0.0f, 1.0f);
            SetColor(road_renderer.get(), engine::Color(1, 1, 1, alpha));
        } else {
            SetColor(road_renderer.get(), engine::Color(1, 1, 1, 1));
            children_hidden_for_reveal_ = false;
            SetVisibility(true);
            is_already_animated_ = true;
            // The first level just done: now is when the player is first asked about notifications.
            if (last_finished == 0) MyNotifications::Init();
        }
    }
    if (is_random_lvl && time_label) {
        engine::DateTime clock = engine::WallClock::Now();
        int64_t remaining = (last_generate_time_.AddMinutes(lvl_rnd_timeout_) - clock).Seconds();
        if (remaining <= 0) {
            RandomLvlInit();
            Main::DebugLog("RandomLvlInit. diff.TotalSeconds: " + std::to_string(remaining));
        }
        bool is_current = Main::current_level == this;
        if (current_points > 0 || is_current) {
            std::string countdown = RandomLevelCountdown(clock);
            time_label->set_text(current_points > 0 ? countdown : std::string());
            if (is_current && Menu::I && Menu::I->random_lvl_time_label && Translate::I)
                Menu::I->random_lvl_time_label->set_text(Translate::I->DoTranslate("NEXT_IN") + ": " +
                                                         countdown);
        }
    }
}

}  // namespace game
