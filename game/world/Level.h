#pragma once
// Level: one level of the map. It carries the level's identity (id, scene, landscape,
// tasks), decides whether the level shows on the map, draws its stars, name and road, and
// is the only way into the level's profile values. One level is the random level, which
// draws a new car and landscape every 24 hours.
//
//   level_progress.cpp  the profile accessors
//   level_map.cpp       visibility, road reveal, stars, name, the per-frame map work, Select
//   level_random.cpp    the random level's clock and draws
#include <string>
#include <vector>

#include "engine/io/DateTime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

enum class LvlSetting { LVL_DESERT = 0, LVL_CITY = 1, LVL_FOREST = 2, LVL_WINTER = 3 };
enum class TaskType { ZombiesKill = 0, Flips = 1, BirdsKill = 2, PumpkinsKill = 3, FuelCanister = 4 };
enum class LevelStatus { Start = 0, Complete = 1, Fail = 2 };

const char* LvlSettingKey(LvlSetting setting);  // "LVL_DESERT", ...: also its translation key

struct LevelTasks {
    TaskType type = TaskType::ZombiesKill;
    int count = 0;  // 0 or less: an empty slot
    static void Fields(engine::FieldList<LevelTasks>& f);
};

class Level : public engine::Component {
public:
    static constexpr int kRandomLevelMinutes = 1440;

    std::string translate_key;
    int id = 0;
    std::string scene_id;
    LvlSetting lvl_setting = LvlSetting::LVL_DESERT;
    std::vector<LevelTasks> tasks = std::vector<LevelTasks>(3);
    std::vector<engine::Ref<engine::MeshRenderer>> stars;
    engine::Ref<engine::Transform> cursor_trans;
    engine::Ref<engine::MeshRenderer> cursor_ren;
    engine::Ref<engine::MeshRenderer> point_ren;
    engine::Ref<engine::TextMesh> name_label;
    engine::Ref<engine::TextMesh> time_label;
    engine::Ref<engine::MeshRenderer> road_renderer;
    engine::Ref<engine::Transform> ghost_trans;
    bool is_random_lvl = false;
    bool is_random_lvl_test = false;
    engine::Ref<Level> unlocked_after_lvl;
    bool is_playable_with_ghost = true;
    // The car the level is made for, by roster index, where its family gives it none (a story
    // level past the roster); -1 leaves it to the family.
    int own_car_id = -1;
    int current_points = 0;

    static int last_finished;

    static void Fields(engine::FieldList<Level>& f);

    void Update() override;

    // --- families ---
    bool is_survive() const { return scene_id == "_survive"; }
    bool is_story() const { return id < 13; }
    bool is_extreme() const { return id >= 13 && id <= 20; }
    bool is_halloween() const { return id >= 21 && id <= 29; }
    bool is_low_gravity() const { return id == 29; }
    bool is_transport() const { return id >= 30; }

    // The level's own car, by roster index: the one its tasks, its wear and its ghost race count
    // with. Level n of the story has car n - 1 (none for the tutorial), an extreme level car
    // id - 13, a halloween level car id - 21, a transport level the Slogger; own_car_id, when
    // set, names it instead.
    int OwnCarId() const;

    // --- progress ---
    int GetCurrentPoints();
    void SetPoints(int _points);
    int GetAttempts() const;
    void SetAttempts(int new_attempts);
    int IncrementAttempts();
    int GetRaceTime() const;
    void SetRaceTime(int _race_time);
    int GetDistance() const;
    void SetDistance(int _distance);
    int GetPumpkins() const;
    void SetPumpkins(int _pumpkins);
    int GetPumkinsMAX() const;
    int GetFuelCanisters() const;
    void SetFuelCanisters(int _canisters);
    static int GetTaskValue(TaskType task_type, int lvl_id = -1);
    static void SetTaskValue(TaskType task_type, int value, int lvl_id = -1);
    static int GetTotalHalloweenAttemps();
    static void SetTotalHalloweenAttemps(int new_attempts);
    static int GrandTotalPoints(bool is_use_cache);
    int GetRandomCar() const;
    int SetRandomCar();
    LvlSetting GetRandomSetting() const;
    LvlSetting SetRandomSetting();
    std::string GetRandomLevelPath() const;
    void SetRandomLevelPath(const std::string& _json);
    // The best ghost-level race not yet accepted by the game server: its path text and points.
    bool HasReplayPathTEMP() const;
    std::string GetReplayPathTEMP() const;
    void SetReplayPathTEMP(const std::string& path);
    void DeleteReplayPathTEMP();
    int GetReplayPointsTEMP() const;
    void SetReplayPointsTEMP(int _points);
    void DeleteReplayPointsTEMP();

    // --- map ---
    void UpdateParams();
    int GetCurrentStars(bool is_update_gui);
    void Select();
    void SetVisibility(bool is_active);
    std::string GetLevelName() const;
    void TranslateLvlName();
    void CheckTutorialArrows();
    bool IsOpen() const;
    bool road_reveal_running() const;
    bool is_already_animated() const { return is_already_animated_; }

    // --- random level ---
    void RandomLvlInit();
    void CheckRandomLvlNotificatons();
    engine::DateTime last_generate_time() const { return last_generate_time_; }
    bool is_set_notification_for_random_lvl() const { return is_set_notification_for_random_lvl_; }
    // The countdown text "{0}:{1:00}:{2:00}" for the time left until the next draw.
    std::string RandomLevelCountdown(const engine::DateTime& now) const;

    static Level* FindById(int id);
    static void ResetStatics();

private:
    bool is_already_animated_ = false;
    float road_anim_time_ = 0;
    bool is_set_notification_for_random_lvl_ = false;
    int lvl_rnd_timeout_ = kRandomLevelMinutes;
    engine::DateTime last_generate_time_ = engine::DateTime::MinValue();
    bool children_hidden_for_reveal_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::LvlSetting> {
    static constexpr std::pair<game::LvlSetting, const char*> values[] = {
        {game::LvlSetting::LVL_DESERT, "LVL_DESERT"},
        {game::LvlSetting::LVL_CITY, "LVL_CITY"},
        {game::LvlSetting::LVL_FOREST, "LVL_FOREST"},
        {game::LvlSetting::LVL_WINTER, "LVL_WINTER"}};
};

template <>
struct engine::EnumNames<game::TaskType> {
    static constexpr std::pair<game::TaskType, const char*> values[] = {
        {game::TaskType::ZombiesKill, "ZombiesKill"},
        {game::TaskType::Flips, "Flips"},
        {game::TaskType::BirdsKill, "BirdsKill"},
        {game::TaskType::PumpkinsKill, "PumpkinsKill"},
        {game::TaskType::FuelCanister, "FuelCanister"}};
};

template <>
struct engine::EnumNames<game::LevelStatus> {
    static constexpr std::pair<game::LevelStatus, const char*> values[] = {
        {game::LevelStatus::Start, "Start"},
        {game::LevelStatus::Complete, "Complete"},
        {game::LevelStatus::Fail, "Fail"}};
};
