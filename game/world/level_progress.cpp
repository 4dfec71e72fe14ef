// Level: the per-level profile values. Every one is a secure integer except the random
// level's road and the pending replay's path, plain texts.
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/vehicle/Car.h"
#include "game/world/Level.h"

namespace game {

// Shared by all levels; -1 means none finished yet, which keeps the map's road reveal off.
int Level::last_finished = -1;

void Level::ResetStatics() {
    last_finished = -1;
}

const char* LvlSettingKey(LvlSetting setting) {
    return engine::EnumToName(setting);
}

void Level::Fields(engine::FieldList<Level>& f) {
    f.Add("translate_key", &Level::translate_key)
        .Add("id", &Level::id)
        .Add("scene_id", &Level::scene_id)
        .Add("lvl_setting", &Level::lvl_setting)
        .Add("tasks", &Level::tasks)
        .Add("stars", &Level::stars)
        .Add("cursor_trans", &Level::cursor_trans)
        .Add("cursor_ren", &Level::cursor_ren)
        .Add("point_ren", &Level::point_ren)
        .Add("name_label", &Level::name_label)
        .Add("time_label", &Level::time_label)
        .Add("road_renderer", &Level::road_renderer)
        .Add("ghost_trans", &Level::ghost_trans)
        .Add("is_random_lvl", &Level::is_random_lvl)
        .Add("is_random_lvl_test", &Level::is_random_lvl_test)
        .Add("unlocked_after_lvl", &Level::unlocked_after_lvl)
        .Add("is_playable_with_ghost", &Level::is_playable_with_ghost)
        .Add("own_car_id", &Level::own_car_id);
}

int Level::OwnCarId() const {
    if (own_car_id >= 0) return own_car_id;
    if (is_extreme()) return id - 13;
    if (is_halloween()) return id - 21;
    if (is_transport()) return static_cast<int>(CarName::Slogger);  // with its tub
    return id - 1;
}

// Gives null without a menu or a match, so callers must check. If two levels share an id, the
// first in the menu's list wins.
Level* Level::FindById(int level_id) {
    if (!Menu::I) return nullptr;
    for (auto& level : Menu::I->levels)
        if (level && level->id == level_id) return level.get();
    return nullptr;
}

// Reads the profile and refreshes the current_points cache, which the map's drawing code and
// GrandTotalPoints(true) use without reading again.
int Level::GetCurrentPoints() {
    current_points = Main::GET_SecurePlayersPrefs(keys::Level(id), 0);
    return current_points;
}

// Writes the profile and the cache together so that the two agree. The value replaces the old one
// even when it is lower.
void Level::SetPoints(int _points) {
    Main::SET_SecurePlayersPrefs(keys::Level(id), _points);
    current_points = _points;
}

int Level::GetAttempts() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelAttempts), 0);
}
void Level::SetAttempts(int new_attempts) {
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelAttempts), new_attempts);
}

// Returns the new count, so a stored 0 gives 1 for the first attempt.
int Level::IncrementAttempts() {
    int attempts = GetAttempts() + 1;
    SetAttempts(attempts);
    return attempts;
}

int Level::GetRaceTime() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelRaceTime), 0);
}
void Level::SetRaceTime(int _race_time) {
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelRaceTime), _race_time);
}

int Level::GetDistance() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelDistance), 0);
}
void Level::SetDistance(int _distance) {
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelDistance), _distance);
}

int Level::GetPumpkins() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelPumpkins), 0);
}
void Level::SetPumpkins(int _pumpkins) {
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelPumpkins), _pumpkins);
}

// The target, not the progress: the count of the first pumpkin task, or 0 when the level has none.
int Level::GetPumkinsMAX() const {
    for (const auto& task : tasks)
        if (task.type == TaskType::PumpkinsKill) return task.count;
    return 0;
}

// For transport levels this stands in for points when the map colours the marker, and it gives the
// star count of a canister task when no car exists.
int Level::GetFuelCanisters() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelCanisters), 0);
}
void Level::SetFuelCanisters(int _canisters) {
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelCanisters), _canisters);
}

namespace {

// Turns -1 into the selected level's id, or leaves -1 when nothing is selected. Other ids pass
// unchanged, so callers must still turn away negative ones.
int ResolveLevelId(int lvl_id) {
    if (lvl_id != -1) return lvl_id;
    return Main::current_level ? Main::current_level->id : -1;
}

}  // namespace

int Level::GetTaskValue(TaskType task_type, int lvl_id) {
    int resolved = ResolveLevelId(lvl_id);
    if (resolved < 0) return 0;  // no level: nothing reached
    // The key holds the numeric task type, so renumbering TaskType would attach saved progress to
    // other tasks.
    return Main::GET_SecurePlayersPrefs(keys::LevelTask(resolved, static_cast<int>(task_type)), 0);
}

void Level::SetTaskValue(TaskType task_type, int value, int lvl_id) {
    int resolved = ResolveLevelId(lvl_id);
    if (resolved < 0) return;
    // Keeps the best value: with 5 stored, 3 is ignored and 7 is written. Zero and negative values
    // are not stored, so this cannot be used to reset a task. Passing the resolved id makes the
    // comparison and the write use the same level.
    if (value > 0 && value > GetTaskValue(task_type, resolved))
        Main::SET_SecurePlayersPrefs(keys::LevelTask(resolved, static_cast<int>(task_type)), value);
}

int Level::GetTotalHalloweenAttemps() {
    return Main::GET_SecurePlayersPrefs(keys::kHalloweenTotalAttempts, 0);
}
void Level::SetTotalHalloweenAttemps(int new_attempts) {
    Main::SET_SecurePlayersPrefs(keys::kHalloweenTotalAttempts, new_attempts);
}

int Level::GrandTotalPoints(bool is_use_cache) {
    int total = 0;
    if (!Menu::I) return 0;
    for (auto& level : Menu::I->levels) {
        if (!level || level->id < 0 || level->id > 8) continue;
        total +=
            is_use_cache ? level->current_points : Main::GET_SecurePlayersPrefs(keys::Level(level->id), 0);
    }
    return total;
}

int Level::GetRandomCar() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelRandomCar), 0);
}

// Draws a car, saves it for this level and returns it. The first car that is not available ends
// the run: with 0, 1 and 3 available, the draw is between 0 and 1. If car 0 is not available, or
// there is no Main, the result is car 0.
int Level::SetRandomCar() {
    // The unbroken run of available cars from car 0; the last car (the tutorial car) is
    // never drawn.
    int last_available = 0;
    int car_count = Main::I ? static_cast<int>(Main::I->cars.size()) : 0;
    for (int i = 0; i < car_count - 1; ++i) {
        if (!Car::CurrentAvailable(i)) break;
        last_available = i;
    }
    // The upper bound is excluded, hence the + 1 that lets the last available car be drawn.
    int car = engine::Random::Range(0, last_available + 1);
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelRandomCar), car);
    return car;
}

LvlSetting Level::GetRandomSetting() const {
    return static_cast<LvlSetting>(
        Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelRandomSetting), 0));
}

// Each of levels 2, 3 and 4 that has points widens the draw by one setting; how many are done
// matters, not which. With two done n is 3, so the result is 0, 1 or 2, and with none done it is
// 0. The order of LvlSetting therefore decides what is unlocked first.
LvlSetting Level::SetRandomSetting() {
    int n = 1;
    for (int level_id : {2, 3, 4}) {
        Level* level = FindById(level_id);
        if (level && level->GetCurrentPoints() > 0) n++;
    }
    int setting = engine::Random::Range(0, n);
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelRandomSetting), setting);
    return static_cast<LvlSetting>(setting);
}

std::string Level::GetRandomLevelPath() const {
    return Main::GET_NormalPlayersPrefsString(keys::Level(id, keys::kLevelRandomPath), "");
}

void Level::SetRandomLevelPath(const std::string& _json) {
    Main::SET_NormalPlayersPrefsString(keys::Level(id, keys::kLevelRandomPath), _json);
}

bool Level::HasReplayPathTEMP() const {
    return Main::HAS_KeyPlayersPrefs(keys::Level(id, keys::kLevelReplay));
}

std::string Level::GetReplayPathTEMP() const {
    return Main::GET_NormalPlayersPrefsString(keys::Level(id, keys::kLevelReplay), "");
}

void Level::SetReplayPathTEMP(const std::string& path) {
    Main::SET_NormalPlayersPrefsString(keys::Level(id, keys::kLevelReplay), path);
}

void Level::DeleteReplayPathTEMP() {
    Main::DELETE_KeyPlayerPrefs(keys::Level(id, keys::kLevelReplay));
}

int Level::GetReplayPointsTEMP() const {
    return Main::GET_SecurePlayersPrefs(keys::Level(id, keys::kLevelReplayPoints), 0);
}

void Level::SetReplayPointsTEMP(int _points) {
    Main::SET_SecurePlayersPrefs(keys::Level(id, keys::kLevelReplayPoints), _points);
}

void Level::DeleteReplayPointsTEMP() {
    const std::string key = keys::Level(id, keys::kLevelReplayPoints);
    Main::DELETE_KeyPlayerPrefs(key);
    // A secure integer has a second entry under the hashed key, so both must go. The replay path
    // is plain text and has one key to delete.
    Main::DELETE_KeyPlayerPrefs(keys::Hash(key));
}

}  // namespace game
