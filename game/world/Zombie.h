#pragma once
// Zombie: a body that stands, walks, crawls or runs along the road towards the car, glued to
// the ground by a short ray. It starts once a camera has seen it; two kinds throw something
// when the car comes near. The car's hit logic finds it through its ZombiePartsAccessor.
#include "engine/anim/Animation.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

enum class ZombieType {
    walk = 0,
    with_barrel = 1,
    crawl = 2,
    run = 3,
    fat = 4,
    tank = 5,
    with_shield = 6,
    run_reverse = 7
};

class Zombie : public engine::Component {
public:
    bool always_impulse = false;
    int health = 1;
    ZombieType type = ZombieType::walk;
    float speed = 0.3f;
    float height = 0.05f;
    float impulse = 2500;
    engine::Ref<engine::Transform> ztr;  // the moving body (this object when empty)
    engine::Ref<engine::GameObject> barrel;
    engine::Ref<engine::Transform> barrel_trans;
    engine::Ref<engine::GameObject> go_OnVisible;
    bool is_can_revive = false;
    engine::Ref<engine::Animation> anim;

    // Ground ray and the throws.
    static constexpr float kGroundRay = 7;
    static constexpr int kGroundLayer = 15;
    static constexpr float kTankThrowSeconds = 0.9f;
    static constexpr float kBarrelThrowSeconds = 0.4f;
    static constexpr float kBarrelMass = 20;
    static constexpr float kBarrelImpulse = 300;
    static constexpr float kWalkOnSpeed = 0.8f;
    static constexpr float kTankBlastReach = 5;
    static constexpr const char* kErrorPrefix = "_!error_";

    static void Fields(engine::FieldList<Zombie>& f);

    // The template leaves the component off; the first sight of the body starts it.
    void OnBecameVisible() override;
    void Update() override;

    // Glues the body to the ground under it; over a gap the zombie stops (unless placed by the
    // endless road, which fixes it up itself).
    void SetPosition(bool is_start_from_endless);
    // The tank's load explodes; close to the car it takes the wheels off.
    void ZombieTankDeath();

    // The distance ahead of the car at which a throw starts, for the car's speed in km/h.
    static float TankTriggerDistance(float car_speed);
    static float BarrelTriggerDistance(float car_speed);

    bool is_init() const { return is_init_; }
    bool starting_throw() const { return starting_throw_; }
    bool already_throw() const { return already_throw_; }
    engine::Vector3 intNormal() const { return intNormal_; }

private:
    void Init();
    void Throws();
    engine::Transform* body() const;

    bool is_init_ = false;
    engine::RaycastHit rayInf1_;
    engine::LayerMask raycastLayers_{1u << kGroundLayer};
    engine::Vector3 intNormal_{0, -1, 0};
    float start_time_ = 0;
    bool starting_throw_ = false;
    bool already_throw_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ZombieType> {
    static constexpr std::pair<game::ZombieType, const char*> values[] = {
        {game::ZombieType::walk, "walk"},
        {game::ZombieType::with_barrel, "with_barrel"},
        {game::ZombieType::crawl, "crawl"},
        {game::ZombieType::run, "run"},
        {game::ZombieType::fat, "fat"},
        {game::ZombieType::tank, "tank"},
        {game::ZombieType::with_shield, "with_shield"},
        {game::ZombieType::run_reverse, "run_reverse"}};
};
