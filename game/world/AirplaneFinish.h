#pragma once
// AirplaneFinish: the transport plane on a transport level. The car entering its trigger brings
// a pack of zombies running after it. With a fuel canister delivered the plane is a success:
// the zombies sprint, the loading ramp folds and the plane rolls off, faster every second, as
// the first zombie gets close. Without one the plane stays, the zombies walk in and vanish at
// the stop point, and the blood hint comes up. After 15 seconds the set-piece switches off.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "game/world/Zombie.h"

namespace game {

class AirplaneFinish : public engine::Component {
public:
    int count_zombies = 5;
    engine::Ref<engine::Transform> door_trans;  // the loading ramp
    engine::Ref<engine::Transform> plane_trans;
    engine::Ref<engine::Collider> collider_lock_car;
    engine::Ref<engine::Transform> collider_stop_zombie;
    std::vector<engine::Ref<engine::Transform>> wheels;
    std::shared_ptr<engine::Template> zombie_run_reverse_prefab;

    static constexpr float kZombieSprint = 4;
    static constexpr float kTakeOffReach = 5;
    static constexpr float kStopReach = 2;
    static constexpr float kSwitchOffSeconds = 15;
    static constexpr float kBloodHintSeconds = 6;

    static void Fields(engine::FieldList<AirplaneFinish>& f);

    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

    void RespawnZombies();
    void ZombieChangeSpeed();
    void ZombieChangeAnimation();

    bool is_success() const { return is_success_; }
    bool is_take_off() const { return is_take_off_; }
    float plane_speed() const { return plane_speed_; }
    const std::vector<engine::Ref<Zombie>>& zombies() const { return zombies_instances_script_; }

private:
    void TakeOff();

    engine::Ref<engine::Transform> trans_first_zombie_;
    std::vector<engine::Ref<engine::GameObject>> zombies_instances_;
    std::vector<engine::Ref<Zombie>> zombies_instances_script_;
    bool is_success_ = false;
    bool is_animation_ = false;
    bool is_take_off_ = false;
    float plane_speed_ = 1;
    bool is_timer_ = false;
    float timer_ = 0;
    bool is_show_blood_ = false;
};

}  // namespace game
