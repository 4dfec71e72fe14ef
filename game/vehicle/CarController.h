#pragma once
// CarController: the car, in the garage showroom and in a race. One header, the definitions
// split by concern:
//   car_controller.cpp  statics, fields, creation and start-up
//   car_wheels.cpp      wheel sets, wheel colliders, the showroom suspension
//   car_upgrades.cpp    bought upgrades turned into the car's parameters, decals
//   car_transport.cpp   the transport mode of the Slogger
//   car_effects.cpp     effect pools, dust, the shadow projector, tilt controls
//   car_driving.cpp     the physics step: stabilisers, tilt, nitro push, motor and brakes
//   car_controls.cpp    the touch controls, the race start, nitro use
//   car_frame.cpp       the frame update: distance, fuel, flips, too slow, dust, sounds
//   car_camera.cpp      the chase camera
//   car_feedback.cpp    hints
//   car_impacts.cpp     triggers met on the road
//   car_finish.cpp      the race end
//   car_replay.cpp      the race path recorded for the replay
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/Button.h"
#include "game/vehicle/RaceStats.h"
#include "game/vehicle/Springs.h"

namespace game {

class Menu;
class FallPit;
struct RaceOutcome;
enum class JWheelType { Front = 1, Back = 2, All = 3, FrontBack = 4, BackBack = 5, Middle = 6 };
enum class WeaponType { Gun = 0, Fire = 1, Electro = 2 };

struct WheelData {
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::WheelCollider> col;
    engine::Ref<engine::Transform> col_transform;
    engine::Vector3 startPos;
    JWheelType wheeltype = JWheelType::Front;
    bool floorcontact = false;
    bool need_dust = false;
};

class CarController;

// The race state the rest of the game reads, as one value with its defaults written once:
// ResetStatics starts a fresh run with `race = {}`. CarController keeps the game's own names for
// each field (CarController::is_started and the rest refer into it).
struct CarRaceState {
    engine::Ref<CarController> I;
    float accel = -1;
    int count_check_accel = 0;
    float zombie_kill_last_time = 0;
    float maxShootAng = 10;
    bool max_shoot_ang_converted = false;
    engine::Vector3 hit_point{0, 0, 0};
    engine::Vector3 fire_direction{0, 0, 0};
    bool is_started = false;
    bool is_gameover = false;
    bool is_finished = false;
    bool is_play_with_ghost = false;
    bool is_multiplayer = false;
    float multiplayer_start_time = 0;
    int fuel_canister_count = 3;
    bool vibrating = false;
    bool is_vibro_fail = false;
    float vibrationTimeDuration = 0;
    float min_dist = 5;
    float max_dist = 10.5f;
    float camera_z_pos = 0;
    float camera_y_pos = 0;
    int camera_y_rot = -59;
    bool isShake = false;
    bool is_vibro_enabled = true;  // the vibration switch of the settings
};

// The race's figures (RaceStats) are part of the car: it counts them under their own names as it
// races, and the report and the race end read them as one value.
class CarController : public engine::Component, public RaceStats {
public:
    const RaceStats& stats() const { return *this; }

    // --- race state shared with the rest of the game ---
    static CarRaceState race;
    static inline engine::Ref<CarController>& I = race.I;
    static inline float& accel = race.accel;
    static inline int& count_check_accel = race.count_check_accel;
    static inline float& zombie_kill_last_time = race.zombie_kill_last_time;
    static inline float& maxShootAng = race.maxShootAng;
    static inline bool& max_shoot_ang_converted = race.max_shoot_ang_converted;
    static inline engine::Vector3& hit_point = race.hit_point;
    static inline engine::Vector3& fire_direction = race.fire_direction;
    static inline bool& is_started = race.is_started;
    static inline bool& is_gameover = race.is_gameover;
    static inline bool& is_finished = race.is_finished;
    static inline bool& is_play_with_ghost = race.is_play_with_ghost;
    static inline bool& is_multiplayer = race.is_multiplayer;
    static inline float& multiplayer_start_time = race.multiplayer_start_time;
    static inline int& fuel_canister_count = race.fuel_canister_count;
    static inline bool& vibrating = race.vibrating;
    static inline bool& is_vibro_fail = race.is_vibro_fail;
    static inline float& vibrationTimeDuration = race.vibrationTimeDuration;
    static inline float& min_dist = race.min_dist;
    static inline float& max_dist = race.max_dist;
    static inline float& camera_z_pos = race.camera_z_pos;
    static inline float& camera_y_pos = race.camera_y_pos;
    static inline int& camera_y_rot = race.camera_y_rot;
    static constexpr int fuel_canister_count_max = 3;
    static constexpr int points_for_fuel_canister = 200;

    // --- tuning (authored per car) ---
    float suspensionDistance = 0.2f;
    float suspensionDistanceGarage = 0;
    float springs = 2;
    float dampers = 0.01f;
    float wheelRadius = 1;
    float wheelWeight = 3;
    float stiffness = 0.6f;
    float torque = 560;
    float max_speed = 200;
    float splatter_bonus_speed = 0;
    float nitro_power = 7;
    float steer_sens = 0.1f;
    float steer_input_sens = 1.5f;
    float impulse_decrease = 1;
    engine::Vector3 shiftCentre{0, -0.25f, 0};
    float fuel_decrease = 60;
    float min_fuel = 1000;
    float max_fuel = 3000;
    float fuel_low_value = 150;
    float nitro_decrease = 330;
    float max_nitro = 6000;
    int max_ammo = 40;
    float stuntman_distanse = 1.2f;
    float nitro_vibro_duration = 5;
    bool is_nitro_destroy = true;
    int cost_bird = 50;
    int cost_flip = 30;
    int cost_zombie_bonus = 5;
    float projector_FOV = 40;
    float projector_aspect = 1.9f;
    bool is_record_path = true;
    SpringParams posStabParams{300, 0.6f};
    SpringParams rotStabParams{300, 0.7f};
    float maxAngZ = 15;
    float stabForce = 60;
    engine::Ref<engine::Transform> visShakeTransform;
    SpringParams visShakeParams{100, 0.2f};
    float shootShakeImpulse = 7;
    float shootShakeVariability = 0.5f;
    float shootShakeDelay = 0.2f;
    float distance = 10;
    float additional_lenght_z = 11;

    // --- scene references of the car object ---
    engine::Ref<engine::Transform> camtrans;
    engine::Ref<engine::Transform> wheelFR, wheelFL, wheelBR, wheelBL, wheelBR2, wheelBL2;
    std::vector<engine::Ref<engine::GameObject>> wheel_low, wheel_middle, wheel_top;
    engine::Ref<engine::Transform> skyboxForScale;
    engine::Ref<engine::GameObject> gun_go, gun_go_2;
    engine::Ref<engine::Transform> gun_effect_trans;
    engine::Ref<engine::GameObject> electro, fire_laser;
    WeaponType weapon_type = WeaponType::Gun;
    engine::Ref<engine::GameObject> nitro_go;
    engine::Ref<engine::Transform> nitro_propeller;
    std::vector<engine::Ref<engine::ParticleSystem>> nitro_effects_new;
    engine::Ref<engine::GameObject> armor_go;
    engine::Ref<engine::Transform> armor_rotate;
    engine::Vector3 armor_rotate_axis{1, 0, 0};
    engine::Ref<engine::ParticleSystem> smoke_new;
    engine::Ref<engine::GameObject> smoke_damage_low_hp;
    engine::Ref<engine::ParticleSystem> blood_particle;
    std::vector<engine::Ref<engine::GameObject>> lamps_objects;
    std::shared_ptr<engine::Material> body_material;
    engine::Color color_body_garage{1, 1, 1, 1};
    engine::Color color_body_game{1, 1, 1, 1};
    std::vector<std::string> decals_textures;
    std::vector<engine::Ref<engine::MeshRenderer>> decals;
    engine::Ref<engine::Transform> damage_label_pivot;
    std::vector<engine::Ref<engine::GameObject>> colliders_normal;
    std::vector<engine::Ref<engine::GameObject>> colliders_transport;
    std::vector<engine::Ref<engine::Transform>> fuel_canisters;
    engine::Ref<engine::GameObject> slogger_door_open, slogger_door_close;
    engine::Ref<engine::AudioSource> engine_sound;

    static void Fields(engine::FieldList<CarController>& f);

    // --- run-time state ---
    std::vector<WheelData> wheels;
    bool is_gameover_with_crush = false;
    bool is_gun = false;
    bool is_nitro = false;
    bool is_armor = false;
    bool is_transport_mode = false;
    bool is_need_check_accel = false;
    bool is_show_surv_distance = false;
    bool is_ghost = false;
    int fuel_canisters_collected = 0;  // in this race (transport levels)
    int level_length = 0;
    engine::Ref<engine::Collider> finish_collider;
    float nitro_effect_start_lifetime = 0;
    int count_all_zombie_on_level = 0;
    int count_all_pumkpins_on_level = 0;
    engine::Color ground_tint{1, 1, 1, 1};  // the tint given to the ground under the start
    bool smoke_new_emission = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Camera> main_camera;
    std::unique_ptr<ReadySprings::SpringFloat> posStabSpring;
    std::unique_ptr<ReadySprings::SpringDirVec3> rotStabSpring;
    std::unique_ptr<ReadySprings::SpringAngVec3> visShakeSpring;
    engine::Ref<engine::ParticleSystem> dust_front, dust_back;

    // --- effect pools ---
    std::vector<engine::Ref<engine::GameObject>> blood_small_instances;
    engine::Ref<engine::GameObject> blood_big_instance;
    engine::Ref<engine::GameObject> instance_expl_fast_small;
    engine::Ref<engine::GameObject> instance_expl_fast_big;
    std::vector<engine::Ref<engine::GameObject>> instance_expl_plus_small;
    std::vector<engine::Ref<engine::GameObject>> instance_expl_plus_big;
    std::vector<engine::Ref<engine::GameObject>> zombies_parts_instances;
    engine::Ref<engine::GameObject> pumpkin_crush_instance;

    CarController();
    ~CarController() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- driving ---
    float steer = 0;
    float brakeTorque = 0;
    float angle_forward = 0;
    bool is_wheels_destroyed = false;
    float CurrentSpeed() const;  // km/h
    void FixedUpdate() override;
    void HandleMotor(float accel_input);
    int wheels_count() const { return static_cast<int>(wheels.size()); }

    // --- input and the frame (car_controls.cpp, car_frame.cpp, car_camera.cpp) ---
    enum class FlipType { None = 0, Front = 1, Back = 2 };
    bool is_low_fuel = false;
    float low_fuel_timer = 0;
    bool is_nitro_effect = false;
    bool is_nitro_effect_fade_off = false;
    bool is_nitro_vibro_already_off = false;
    float nitro_last_time_use = 0;
    float nitro_vibro_timer = 0;
    float nitro_propeller_speed = 0;
    FlipType flip_step = FlipType::None;
    int flips_temp = 0;
    float too_slow_time = 0;
    bool is_too_slow_hint_active = false;
    bool is_already_check_accel = false;
    float accel_timer = 0;
    float additional_finish_max_dist = 0;
    bool is_crushed_velocity_reset = false;

    void Update() override;
    void LateUpdate() override;
    void Controls();
    void StartingRace();
    void Nitro();
    void FlipsDetect();
    void SlowDetect();
    void UpdateRaceGauges(Menu& menu, float speed);
    void CheckFuelCanisters();
    void AddCoins(int coins, bool is_cp = false);
    static void ScaleButton(Button& butt, bool pressed);

    // --- race feedback (car_feedback.cpp) ---
    void ShowHint(const std::string& _text, int type, bool isRefresh = false, bool isDestroyOld = true);
    void ClearHints();

    // --- impacts (car_impacts.cpp) ---
    engine::Ref<engine::Collider> last_trigger_collider;
    void OnTriggerEnter(engine::Collider* other) override;
    // The race ends in a pit: a pit's trigger, or the car sunk below the level's floor.
    void FallIntoPit();
    // Checked every frame of a running race: below the level's floor (its FallPit), the car has
    // fallen past everything that could catch it.
    void CheckFallenOutOfTheLevel();
    engine::Ref<FallPit> fall_pit;
    bool fall_pit_looked_up = false;

    // --- the race end (car_finish.cpp) ---
    void FinishVoid(const std::string& cause);
    engine::Routine Finish();
    // --- the race end (car_finish.cpp, car_revive.cpp, car_checkpoint.cpp) ---
    // What the finish routine settled, beside the coins, distance and race time it writes into
    // RaceStats; the results window reads it.
    int delta_time = 0;  // ghost time difference, hundredths of a second
    int last_distance = 0;
    int best_distance = 0;
    bool is_new_record_time_in_ghost = false;
    int last_car_hp = 100;     // the car's condition before this race
    int last_points = 0;       // the level's points before this race; 0: never completed
    bool is_good_car = false;  // the level's own car (level id = car id + 1)
    float waiting_second = 0;
    engine::Ref<class Finish> finish_script;
    bool is_show_results_window = false;
    float revive_timer = 0;  // game time the revive offer runs out; 0: no countdown
    engine::Routine ReviveWindow();
    void ReviveCountdown();  // every frame while the revive window is open
    void ReviveCar();
    void ReviveResetTimer();
    void CheckPoint(engine::GameObject* go, bool is_survive);
    void AddFuel(float value);
    void Restart(bool is_use_fuel);
    void SetDeltaTimeLabel(int detla_time);
    void CreateScreenShot();
    engine::Routine ShowHP(engine::Ref<engine::Transform> tr);
    // Counts the label (a text mesh's object) up to `value`.
    engine::Routine CountStatsAndStopVideo(engine::Ref<engine::GameObject> tm, int value);

private:
    bool is_finish_started_ = false;  // the race is settled once, whatever ends it
    // The race end's settlement (RaceSettlement.h), read from the car and applied in one transaction.
    RaceOutcome ReadRaceOutcome() const;
    void SettleRace();
    engine::Routine FinishSetPiece();
    void FillResultsWindow();

public:
    // --- end race end ---

    // --- the race path (car_replay.cpp) ---
    float replay_last_time = 0;  // game time of the last path sample
    float replay_last_z = 0;     // z of the last path sample
    // One frame of the race: appends a path sample when one is due.
    void ReplayRecord();
    // The pitch of a forward direction in whole degrees, 0..359: nose down counts up from 0,
    // nose up down from 360.
    static int16_t PathPitch(const engine::Vector3& forward);
    // --- end race path ---

    // --- weapons (car_weapons.cpp) ---
    bool firePressed = false;
    bool is_can_fire_in_tutorial = false;
    engine::Ref<engine::GameObject> gun_muzzleflare;
    engine::Ref<engine::GameObject> bullet_1, bullet_2;  // trails (objDestructorTrail)
    engine::Ref<engine::GameObject> bullet_impact_ground;
    engine::Ref<engine::GameObject> last_fire_target;  // what the latest burst aimed at (empty once killed)
    std::string last_fire_target_name;                 // and its name, which outlives the kill
    bool last_fire_landed = false;                     // and whether the road let it through
    static engine::LayerMask fire_layers;              // what the fan of aiming rays can hit
    static constexpr int kRoadLayer = 15;
    void Fire();                      // one press of the fire button
    engine::Routine Fire(int count);  // one burst
    void WeaponBulletInit();          // the effect objects of the fitted weapon
    void SetGunAmmo(int ammo);        // stores GunAmmo and shows it in the ammunition label
    // --- end weapons ---

    // --- vibration and shakes (car_shake.cpp) ---
    static inline bool& isShake = race.isShake;
    static inline bool& is_vibro_enabled = race.is_vibro_enabled;  // the vibration switch of the settings
    float lastShootShakeT = -1e6f;
    void ImpulsePseudoBody(float multiplier);
    void VisShakeStep();  // every physics step: the body's shake spring back to rest
    void ImpulseVibro();
    void VibroExplosion();
    static void VibroStartPC(float leftTrigger, float rightTrigger, float duration);
    static void VibroStopPC();
    static bool IsVibroAvailable();
    engine::Routine CameraShake();
    // --- end vibration and shakes ---

    // --- tutorial in a race (car_tutorial.cpp) ---
    void Tutorial();
    void TutorialShow(int help_page, float z_pos, int lvl_id);
    void TutorialTaskComplete();
    void TutorialTaskCancel();
    // --- end tutorial ---

    // --- kills, collisions and the crash (car_kills.cpp, car_collisions.cpp, car_crash.cpp) ---
    enum class DamageType { Melee = 0, Fire = 1, DynamicObject = 2 };
    // Race counters (the kill counts are RaceStats); the combo window's end is the static
    // zombie_kill_last_time.
    int stuntman_count = 0;
    float stuntman_last_time = 0;
    float extra_style_last_time = 0;
    int zombie_combo = 0;
    float super_combo_last_time = 0;
    float splatter_bonus_last_time = 0;
    // Crash state (the wreck flag itself is is_wheels_destroyed).
    bool is_revive_available = false;
    // each body renderer with its material before the crash, while a revive is offered
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::shared_ptr<engine::Material>>>
        car_materials_for_revive;
    std::vector<engine::Ref<engine::GameObject>> car_destroy_parts_go;
    engine::Ref<engine::GameObject> instance_expl_big;
    engine::Ref<engine::GameObject> last_crystal;   // the ice crystal hit last, hit only once in a row
    engine::Ref<engine::GameObject> splash_object;  // the tutorial water's splash, looked up once

    void KillZombie(DamageType damage_type, engine::GameObject* obj);
    void KillBarrel(DamageType damage_type, engine::GameObject* obj, engine::Transform* tr);
    void KillWoodenBox(engine::GameObject* obj, engine::Transform* tr);
    void KillWoodenBarrier(engine::GameObject* obj);
    void KillBomb(engine::GameObject* obj, engine::Vector3 pos, bool destroy_player);
    void SpawnBird(engine::GameObject* obj);
    void KillBird(engine::GameObject* obj);
    void KillBat(DamageType damage_type, engine::GameObject* obj, engine::Transform* tr);
    void KillTramplinBarrel(DamageType damage_type, engine::GameObject* obj, engine::Transform* tr);
    void KillIceCrystal(DamageType damage_type, engine::GameObject* obj);
    void KillSnowMan(DamageType damage_type, engine::GameObject* obj);
    void KillBus(engine::GameObject* obj);
    void KillPumpkin(engine::Transform* tr);
    // Advances the combo of the current kill; returns the payout of a combo whose window has closed.
    int ZombieCombo();
    // Breaks a prop as its DynamicAccessor says (a small explosion when it has none).
    void ActivateSelfEffect(engine::GameObject* obj, engine::Vector3 pos, engine::Quaternion rot);

    // Pooled effects (car_effects.cpp). `type` is an ObjectPullType.
    template <class PullType>
    requires std::is_enum_v<PullType>
    void ShowExplosion(PullType type, engine::Vector3 pos, engine::Quaternion rot) {
        ShowExplosionOfType(static_cast<int>(type), pos, rot);
    }
    void ShowExplosionOfType(int type, engine::Vector3 pos, engine::Quaternion rot);
    void ShowBlood(bool is_small, DamageType type, engine::Vector3 pos);
    void SpawnZombieParts(class ZombiePartsAccessor* zpa, bool is_explosion_to_camera);

    // Contacts (car_collisions.cpp).
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void CheckCollision(const engine::Collision& collision);

    // Damage and the wreck (car_crash.cpp).
    void Impulse(float force, float force_with_armor, bool is_vibro = true);
    void DestroyWheels(bool is_can_revive);
    void ExplForce(engine::GameObject* part, int min_force, int max_force, bool is_add_DynamicObstacle,
                   bool is_wheels);
    void DestroyFuelCanisters();
    // Until the menu's revive window exists, an offer runs out as one left alone does.
    engine::Routine ReviveOfferRunOut();
    // --- end kills ---

    bool in_garage() const;
    void WheelsInit(int current_lvl);
    WheelData SetWheelParams(engine::Transform* wheel, JWheelType wheeltype);
    void UpdateSuspensionGarage();
    void InitTransportMode();
    engine::ParticleSystem* InstanceDust(engine::Transform* wheel_target, bool is_front);
    void BloodInit();
    void ExplosionsInit();
    void ZombiePartsInit();
    void PumpkinCrushInit();
    void UpdateProjector();
    void CheckTiltControls();
    void CheckItemsUpgrades();
    void SetDecal(int id, bool isSaveToPlayerPrefs);
    void SnapToGround();
    void ActivateGhost();

    static void ResetStatics();

private:
    void ApplyGroundTint(engine::Collider* ground, bool shadows_on);
    void LevelStartUp();
};

}  // namespace game

template <>
struct engine::EnumNames<game::WeaponType> {
    static constexpr std::pair<game::WeaponType, const char*> values[] = {
        {game::WeaponType::Gun, "Gun"},
        {game::WeaponType::Fire, "Fire"},
        {game::WeaponType::Electro, "Electro"}};
};
