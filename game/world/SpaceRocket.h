#pragma once
// SpaceRocket: the launch finish with its own camera work. The race end hides the car's camera
// and switches this on: camera 1 rises over the pad, camera 2 shakes through the ignition,
// camera 3 follows the climb; the dust, flame and smoke show on a fixed timeline, the zombies
// around the pad burn at lift-off and the rocket climbs ever faster.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class SpaceRocket : public engine::Component {
public:
    // The rocket itself. The component waits on an inactive child of it
    // until the race end shows that child; empty means this object itself.
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::GameObject> engine_fire;   // the engine's flame
    engine::Ref<engine::GameObject> smoke_column;  // the column left behind
    engine::Ref<engine::GameObject> small_dust, big_dust, Start_Fire;
    std::vector<engine::Ref<engine::GameObject>> zombies;
    engine::Ref<engine::GameObject> winter_snow;
    engine::Ref<engine::Camera> camera_1, camera_2, camera_3;
    engine::Ref<engine::GameObject> background_skybox;
    float decreaseFactor = 1;

    static constexpr float kTimeDelay = 3.5f;
    static constexpr float kCamera1Height = 19, kCamera1Pitch = 15, kCamera3Height = 75;
    static constexpr float kDustCeiling = 35;

    static void Fields(engine::FieldList<SpaceRocket>& f);

    void OnEnable() override;
    void Update() override;
    engine::Transform* Body() { return trans ? trans.get() : transform(); }

    // Births per second of the big dust at each graphics level.
    static float BigDustRate(int graphics_quality);

    float timer() const { return timer_; }
    bool is_start_fire() const { return is_start_fire_; }
    bool is_kill_zombies() const { return is_kill_zombies_; }
    float shake() const { return shake_; }

private:
    void SwitchCamera(engine::Camera* from, engine::Camera* to);
    void KillZombies();

    float time_delay_ = kTimeDelay;
    engine::Ref<engine::Transform> big_dust_trans_;
    engine::Ref<engine::ParticleSystem> big_dust_particle_;
    bool is_start_fire_ = false;
    bool is_kill_zombies_ = false;
    bool small_dust_shown_ = false;
    float shake_ = 4;
    float shakeAmount_ = 0.2f;
    engine::Vector3 originalPos_{0, 0, 0};
    float timer_ = 0;
};

}  // namespace game
