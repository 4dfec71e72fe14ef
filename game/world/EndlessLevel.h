#pragma once
// EndlessLevel: builds a road from ready-made parts. Two kinds of level use it: the random
// level (a finite road drawn once, replayed draw for draw until the level is redrawn) and the
// survival level (the road keeps growing ahead of the car, with checkpoints instead of a finish).
// Between two parts it puts one junction object (a rift, a bus, a checkpoint, the finish, a boss
// or runners); on each part it scatters zombies and obstacles where ground rays find the road.
//
//   EndlessLevel.cpp      fields, start-up, the survival growth, the landscape, the recorder
//   endless_generate.cpp  Generate: junctions and the next part
//   endless_spawn.cpp     zombies, groups, bosses, obstacles on a part
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/vehicle/Car.h"
#include "game/world/Level.h"

namespace game {

class RoadManager;

enum class RazlomType { yama = 0, bombs = 1 };

class EndlessLevel : public engine::Component {
public:
    struct Parts {
        std::shared_ptr<engine::Template> go;
        bool is_yama = false;  // the part ends at a gap, so a rift may follow it
        static void Fields(engine::FieldList<Parts>& f);
    };
    struct Obstacles {
        std::shared_ptr<engine::Template> go;
        float offset_y = 0;  // height above the ground point
        static void Fields(engine::FieldList<Obstacles>& f);
    };
    struct LvlSettingParts {
        engine::Ref<engine::GameObject> sky, bg_near, bg_far;
        std::shared_ptr<engine::Material> road_material;
        std::shared_ptr<engine::Template> particle_effect;
        // The landscape's air: the camera's sky colour and the fog's (a clear alpha keeps the scene's).
        engine::Color sky_color{0, 0, 0, 0};
        engine::Color fog_color{0, 0, 0, 0};
        static void Fields(engine::FieldList<LvlSettingParts>& f);
    };
    struct Razlom {
        std::shared_ptr<engine::Template> prefab;
        int length = 0;  // how far it moves the next part
        static void Fields(engine::FieldList<Razlom>& f);
    };

    // The ground rays: straight down from this height, this far, against the road's layer only.
    static constexpr float kRayHeight = 15;
    static constexpr float kRayLength = 30;
    static constexpr int kRoadLayer = 15;
    // Regular parts with rules of their own.
    static constexpr int kDesertPart = 3;  // only in the desert, keeps its own surface, no bosses
    static constexpr int kBombsPart = 19;  // its gap is always a bomb rift; a bus otherwise
    static constexpr int kBusPart = 21;    // always followed by a bus

    bool is_endless = false;
    bool is_endless_already_generating = false;
    LvlSetting lvl_setting = LvlSetting::LVL_DESERT;
    std::vector<LvlSettingParts> lvl_settings_parts;
    int spawn_checkpoint = 0;
    int min_rate_spawn = 30, max_rate_spawn = 60;
    int max_parts = 20;
    std::vector<Parts> parts;
    std::vector<Parts> additional_parts;
    engine::Ref<RoadManager> road_manager;
    std::vector<Razlom> razloms_yama;
    Razlom razlom_bombs;
    engine::Ref<engine::GameObject> razlom;
    std::vector<std::shared_ptr<engine::Template>> zombies;
    std::shared_ptr<engine::Template> zombie_boss;
    std::shared_ptr<engine::Template> sign_zombie_boss;
    std::shared_ptr<engine::Template> zombie_run;
    std::vector<Obstacles> barrels_boxes;
    Obstacles bus;
    engine::Ref<engine::GameObject> current_part;
    int current_parts = 0;
    std::shared_ptr<engine::Template> checkpoint;
    std::shared_ptr<engine::Template> finish_go;

    static int count_all_zombies;
    static std::vector<int> random_values;
    // Every part index placed by the last level built, in order (special parts as 100 + index).
    static std::vector<int> built_parts;

    static void Fields(engine::FieldList<EndlessLevel>& f);
    static void ResetStatics();

    void Start() override;
    void Update() override;
    // The road ends with its scene: what it built and drew is not reported for a later race.
    void OnDestroy() override;

    // --- the recorder ---
    int MyRandom(int _min, int _max);
    float MyRandom(float _min, float _max);
    // "[20,1,5,...]": the recorded path as it is stored; and back (false with a reason).
    static std::string PathText(const std::vector<int>& values);
    static bool ParsePath(const std::string& text, std::vector<int>* out, std::string* error);
    static bool is_random_path() { return is_random_path_; }
    static int count_random() { return count_random_; }
    // Starts a fresh recording after `why` (a recording that cannot be replayed further).
    void RecordAfresh(const std::string& why);
    // Draws from now on replay `values` from `position` on (Start does this for a stored level).
    static void ReplayFrom(std::vector<int> values, int position);

    // --- building ---
    void SetLvlSetting();
    void Generate();
    int GetRandomPart();
    void RespawnZombie(const engine::Vector3& start_pos);
    bool RespawnZombieBoss(engine::Vector3 pos, const std::shared_ptr<engine::Template>& alternative_zombie);
    void RespawnZombieOnSpecialPart(const std::vector<engine::Ref<engine::Collider>>& respawn_areas);
    engine::GameObject* RespawnCheckpoint(const std::shared_ptr<engine::Template>& go,
                                          const engine::Vector3& start_pos);
    engine::GameObject* InstanceZombie(const std::shared_ptr<engine::Template>& _prefab,
                                       const engine::Vector3& _pos, const engine::Quaternion& _rot);
    void AddFatZombieToArray();
    void SetCurrentRazlom(RazlomDifficulty type) { razlom_difficulty_ = type; }
    void SavePath();

    RazlomDifficulty razlom_difficulty() const { return razlom_difficulty_; }
    float razlom_count() const { return razlom_count_; }
    int last_part_id() const { return last_part_id_; }
    void set_last_part_id(int id) { last_part_id_ = id; }
    int is_can_respawn_zombie_boss() const { return is_can_respawn_zombie_boss_; }
    bool is_already_special_spawned() const { return is_already_special_spawned_; }
    // Every part's length along the road (the parts catalogue is made to it).
    static constexpr int part_length = 20;
    // Spawn rates count slots per this many metres of road, so the crowd per metre stays what the
    // rates say whatever the parts' length; the zombies keep this far from either junction.
    static constexpr float kRateSpan = 110;
    static constexpr float kSpawnMargin = 2;
    // Bosses stand at least this far apart along the road (and this far from the start): with
    // parts this short, every flat junction would otherwise hold one.
    static constexpr float kBossSpacing = 140;

private:
    // True when this level's draws go into (or come from) the recording.
    bool Records() const;
    // The ground under (x, z), on the road's layer only.
    static bool GroundRay(float x, float z, engine::RaycastHit* hit);
    static bool GroundRayFrom(const engine::Vector3& origin, engine::RaycastHit* hit);
    engine::GameObject* Create(const std::shared_ptr<engine::Template>& prefab, const engine::Vector3& pos,
                               const engine::Quaternion& rot, engine::Transform* parent = nullptr);
    // At `pos` with the template's own rotation (placed before anything of it wakes).
    engine::GameObject* CreateAt(const std::shared_ptr<engine::Template>& prefab, const engine::Vector3& pos,
                                 engine::Transform* parent = nullptr);
    void PlaceJunction(engine::Vector3& j, bool* finish_here);
    void PlaceBus(const engine::Vector3& j);
    void PlaceRazlom(engine::Vector3& j, const Parts& previous);
    void ApplyRoadMaterial(engine::GameObject* part) const;
    const Parts* PreviousPart() const;

    RazlomDifficulty razlom_difficulty_ = RazlomDifficulty::normal;
    float razlom_count_ = 0;
    int is_can_respawn_zombie_boss_ = 0;
    engine::Transform* current_part_trans_ = nullptr;
    int last_part_id_ = -1;
    bool is_possible_respawn_boss_ = false;
    float last_boss_z_ = 0;  // where the last boss stands (the start before the first)
    bool is_already_special_spawned_ = false;
    bool generation_failed_ = false;

    static int count_random_;
    static bool is_random_path_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::RazlomType> {
    static constexpr std::pair<game::RazlomType, const char*> values[] = {{game::RazlomType::yama, "yama"},
                                                                          {game::RazlomType::bombs, "bombs"}};
};
