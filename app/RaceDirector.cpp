#include "app/RaceDirector.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace app {

namespace {
// The record test scenes are raced under: outside the map, never saved with a real level's.
constexpr int kReservedLevelId = 99;
}  // namespace

engine::Json RaceRecord::ToJson() const {
    return engine::Json{{"level", level},         {"car", car},
                        {"started", started},     {"finished", finished},
                        {"gameover", gameover},   {"end", end},
                        {"distance", distance},   {"max_speed_kmh", max_speed_kmh},
                        {"fuel", fuel},           {"nitro", nitro},
                        {"gun_ammo", gun_ammo},   {"points", points},
                        {"total_flips", total_flips}, {"race_seconds", race_seconds},
                        {"hints", hints}};
}

void RaceDirector::Begin() {
    race_requested_ = !options_.level.empty();
    callback_ = engine::SceneManager::AddSceneLoaded(
        [this](const engine::SceneInfo& s) { OnSceneLoaded(s.buildIndex, s.name); });
}

void RaceDirector::End() { engine::SceneManager::RemoveSceneLoaded(callback_); }

void RaceDirector::OnSceneLoaded(int build_index, const std::string& name) {
    in_race_ = build_index > 1;
    if (in_race_) {
        RaceRecord record;
        record.level = game::Main::current_level ? std::to_string(game::Main::current_level->id) : name;
        if (game::Main::current_level && game::Main::current_level->id == kReservedLevelId) record.level = name;
        races_.push_back(record);
    }
    if (build_index == 1 && race_requested_) {
        race_requested_ = false;
        StartRequestedRace();
    }
}

void RaceDirector::StartRequestedRace() {
    game::Menu* menu = game::Menu::I.get();
    if (!menu) {
        error_ = "--level: the menu is missing";
        return;
    }
    game::Level* level = nullptr;
    int id = -1;
    const std::string& want = options_.level;
    auto [ptr, ec] = std::from_chars(want.data(), want.data() + want.size(), id);
    if (ec == std::errc() && ptr == want.data() + want.size()) {
        level = game::Level::FindById(id);
        if (!level) {
            error_ = "--level " + want + ": no such level in the catalogue";
            engine::Log::Error(error_);
            return;
        }
    } else {
        if (engine::SceneManager::BuildIndexOf(want) < 2) {
            error_ = "--level " + want + ": no such level scene in the build list";
            engine::Log::Error(error_);
            return;
        }
        engine::GameObject* go = engine::GameObject::Create("test_level_record");
        go->transform()->SetParent(menu->transform());
        level = go->AddComponent<game::Level>();
        level->id = kReservedLevelId;
        level->scene_id = want;
        level->is_playable_with_ghost = false;
        level->tasks.clear();
    }
    game::Main::current_level = level;
    if (options_.car) game::Main::current_car_id = *options_.car;
    engine::Log::Info("Race requested: level " + want);
    menu->StartRaceGo(-1);
}

void RaceDirector::EndFrame() {
    if (!in_race_ || races_.empty()) return;
    game::CarController* car = game::CarController::I.get();
    if (!car) return;
    RaceRecord& r = races_.back();
    r.car = game::Main::current_car_id;
    r.started = game::CarController::is_started;
    r.finished = game::CarController::is_finished;
    r.gameover = game::CarController::is_gameover;
    r.end = car->end_cause;
    r.distance = car->car_real_distance;
    r.max_speed_kmh = car->max_speed_kmh;
    r.fuel = car->fuel;
    r.nitro = car->nitro;
    r.gun_ammo = car->GunAmmo;
    r.points = car->points;
    r.total_flips = car->total_flips;
    r.race_seconds = r.started ? (r.gameover && car->finish_time > 0 ? car->finish_time : engine::Time::time()) - car->start_time : 0;
    r.hints = car->race_hints;
}

}  // namespace app
