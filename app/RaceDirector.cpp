#include "app/RaceDirector.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/device/RewardedVideo.h"
#include "game/online/BridgePHPSaves.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/EndlessLevel.h"
#include "game/world/Level.h"
#include "game/world/Zombie.h"
#include "game/world/objDestructorHints.h"

namespace app {

namespace {
// The record test scenes are raced under: outside the map, never saved with a real level's.
// Story levels are the ids below 13, all of them taken; a negative id is story-family and free.
constexpr int kReservedLevelId = -1;
}  // namespace

game::RaceStats RaceRecord::Unseen() {
    game::RaceStats stats;
    stats.fuel = 0;
    stats.kills_by_type.clear();
    return stats;
}

engine::Json RaceRecord::ToJson() const {
    return engine::Json{{"level", level},
                        {"car", car},
                        {"started", started},
                        {"finished", finished},
                        {"gameover", gameover},
                        {"end", stats.end_cause},
                        {"distance", stats.car_real_distance},
                        {"max_speed_kmh", stats.max_speed_kmh},
                        {"fuel", stats.fuel},
                        {"nitro", stats.nitro},
                        {"gun_ammo", stats.GunAmmo},
                        {"points", stats.points},
                        {"total_flips", stats.total_flips},
                        {"race_seconds", race_seconds},
                        {"hints", stats.race_hints},
                        {"hint_labels", hint_labels},
                        {"zombies_kill", stats.zombies_kill},
                        {"kills", KillsJson()},
                        {"birds_kill", stats.birds_kill},
                        {"pumpkins_kill", stats.pumpkins_kill},
                        {"revive_offered", stats.revive_offered},
                        {"final_coins", stats.final_coins},
                        {"race_time", stats.race_time},
                        {"new_distance", stats.new_distance},
                        {"results", ResultsJson()},
                        {"ghost", ghost.GhostJson()},
                        {"uploaded", uploaded},
                        {"replay", ghost.ReplayJson()},
                        {"parts", parts},
                        {"recorded", recorded}};
}

// Starts from an explicit object so that a race without results gives an empty one. When two
// labels share a name, the later text replaces the earlier.
engine::Json RaceRecord::ResultsJson() const {
    engine::Json j = engine::Json::object();
    for (const auto& [name, text] : results) j[name] = text;
    return j;
}

engine::Json RaceRecord::KillsJson() const {
    engine::Json j = engine::Json::object();
    // Every type by name once the car is seen (it counts them all), none before.
    if (stats.kills_by_type.empty()) return j;
    for (const auto& [type, name] : engine::EnumNames<game::ZombieType>::values) {
        const auto index = static_cast<size_t>(type);
        j[name] = index < stats.kills_by_type.size() ? stats.kills_by_type[index] : 0;
    }
    return j;
}

void RaceDirector::Begin() {
    // The advert service starts with the social sign-in, over our house adverts.
    game::RewardedVideo::Set(
        std::make_unique<game::MyAdvertising>(std::make_unique<game::HouseAdNetwork>(options_.ads_ready)));
    race_requested_ = !options_.level.empty();
    callback_ = engine::SceneManager::AddSceneLoaded(
        [this](const engine::SceneInfo& s) { OnSceneLoaded(s.buildIndex, s.name); });
}

// The callback captures this object, so it has to be removed before the director is destroyed.
void RaceDirector::End() {
    engine::SceneManager::RemoveSceneLoaded(callback_);
}

void RaceDirector::OnSceneLoaded(int build_index, const std::string& name) {
    in_race_ = build_index > 1;
    if (in_race_) {
        RaceRecord record;
        record.level = game::Main::current_level ? std::to_string(game::Main::current_level->id) : name;
        if (game::Main::current_level && game::Main::current_level->id == kReservedLevelId)
            record.level = name;
        record.upload_base = game::LastResultsUpload().sequence;
        races_.push_back(record);
        car_logged_ = false;
        label_texts_.clear();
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
    // "ID:SCENE" races a test scene under a catalogue level's record (its tutorial, its rules).
    const size_t colon = want.find(':');
    const std::string id_text = want.substr(0, colon);
    const std::string scene = colon == std::string::npos ? std::string() : want.substr(colon + 1);
    auto [ptr, ec] = std::from_chars(id_text.data(), id_text.data() + id_text.size(), id);
    if (ec == std::errc() && ptr == id_text.data() + id_text.size()) {
        level = game::Level::FindById(id);
        if (!level) {
            error_ = "--level " + want + ": no such level in the catalogue";
            engine::Log::Error(error_);
            return;
        }
        if (colon != std::string::npos) {
            if (engine::SceneManager::BuildIndexOf(scene) < 2) {
                error_ = "--level " + want + ": no such level scene in the build list";
                engine::Log::Error(error_);
                return;
            }
            level->scene_id = scene;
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
    // The map checks the random level's daily draw when it opens; a race started from here has
    // not passed the map, so the check is made here.
    if (level->is_random_lvl) level->RandomLvlInit();
    if (level->id != kReservedLevelId) ChooseLevelsCar(*menu);
    if (options_.car) game::Main::current_car_id = *options_.car;
    engine::Log::Info("Race requested: level " + want);
    menu->StartRaceGo(-1);
}

// As on the way from the map to the garage: the level's own car when the player has it; otherwise
// the garage would show it for sale with GO off, and the player races the car they came with.
void RaceDirector::ChooseLevelsCar(game::Menu& menu) {
    const int came_with = game::Main::current_car_id;
    menu.ChooseCarForLevel();
    if (game::Car::CurrentAvailable(game::Main::current_car_id)) return;
    engine::Log::Info("The level's car " + std::to_string(game::Main::current_car_id) +
                      " is not owned: the garage's car races");
    game::Main::current_car_id = came_with;
}

void RaceDirector::EndFrame() {
    if (!in_race_ || races_.empty()) return;
    game::CarController* car = game::CarController::I.get();
    if (!car) return;
    RaceRecord& r = races_.back();
    r.car = game::Main::current_car_id;
    // By the first frame the menu has placed the car (the tutorial car until the tutorial is
    // done), so this is the car that drives.
    if (!car_logged_) {
        car_logged_ = true;
        engine::Log::Info("Race: level " + r.level + " with car " + std::to_string(r.car));
    }
    r.started = game::CarController::is_started;
    r.finished = game::CarController::is_finished;
    r.gameover = game::CarController::is_gameover;
    r.stats = car->stats();
    // The race clock stops when the race is over: at the finish routine's finish time, or, for a
    // race that ended another way (a crash sets no finish time), when it was first seen over.
    if (!r.gameover)
        r.over_at = -1;
    else if (r.over_at < 0)
        r.over_at = engine::Time::time();
    const double end_time = !r.gameover            ? engine::Time::time()
                            : car->finish_time > 0 ? car->finish_time
                                                   : r.over_at;
    r.race_seconds = r.started ? static_cast<float>(end_time - car->start_time) : 0;
    WatchHintLabels(r);
    r.results.clear();
    if (car->is_show_results_window && game::Menu::I && game::Menu::I->w_complete)
        for (auto* label :
             game::Menu::I->w_complete->gameObject()->GetComponentsInChildren<engine::TextMesh>(true))
            r.results.emplace_back(label->gameObject()->name(), label->text());
    r.parts = game::EndlessLevel::built_parts;
    const game::Level* level = game::Main::current_level.get();
    r.recorded = level && level->is_random_lvl ? game::EndlessLevel::random_values : std::vector<int>{};
    r.ghost.Watch();
    if (const auto& upload = game::LastResultsUpload(); upload.sequence > r.upload_base) {
        r.uploaded = engine::Json::object();
        for (const auto& [name, value] : upload.fields) r.uploaded[name] = value;
    }
}

// Records a label when its text differs from what the same slot showed in the frame before. A slot
// showing A, A, nothing, A adds A twice.
void RaceDirector::WatchHintLabels(RaceRecord& r) {
    game::Menu* menu = game::Menu::I.get();
    if (!menu) return;
    // Keeps the remembered texts of existing slots and gives new ones an empty text, so the index
    // below stays in range for both lists.
    label_texts_.resize(menu->hints_instance.size());
    for (size_t i = 0; i < menu->hints_instance.size(); ++i) {
        game::objDestructorHints* hint = menu->hints_instance[i].get();
        std::string text;
        // Blood hints and inactive ones count as empty, so hiding a label and showing it again
        // makes a new entry.
        if (hint && hint->tm && hint->type != game::HintType::blood &&
            hint->gameObject()->activeInHierarchy())
            text = hint->tm->text();
        if (!text.empty() && text != label_texts_[i]) r.hint_labels.push_back(text);
        // Stored even when empty, because that is what lets a repeated text be noticed after a
        // gap.
        label_texts_[i] = text;
    }
}

}  // namespace app
