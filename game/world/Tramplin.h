#pragma once
// The ramps the car meets. Each plays out once when the car's hit logic starts it and then
// switches its component off:
//   Tramplin         a wooden ramp whose supports break away (StartCrush)
//   TramplinBarrel   a deck propped on a barrel that tips down when the barrel goes (is_anim)
//   TramplinCircle   a springing platform that swings up (Activate)
//   TramplinJumper   a launch pad thrown up under the car (Activate)
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/world/objDestructor.h"

namespace game {

class Tramplin : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> plane;                     // the deck, kinematic until it breaks
    std::vector<engine::Ref<engine::Rigidbody>> for_destroy;  // the supports
    engine::Ref<objDestructor> palki_destructor;              // removes the broken supports
    engine::Ref<engine::GameObject> for_activate;             // shown when it breaks

    static constexpr float kSupportsForce = 100;

    static void Fields(engine::FieldList<Tramplin>& f);

    // Only while the deck is still kinematic: deck and supports fall, the supports pushed away.
    void StartCrush();
};

class TramplinBarrel : public engine::Component {
public:
    float max_angle = 20;
    engine::Ref<engine::Transform> plane;  // the deck
    bool is_anim = false;                  // the deck is tipping
    int anim_speed = 80;                   // degrees per second; the car halves it on a slow hit
    engine::Ref<engine::GameObject> barrel;

    static void Fields(engine::FieldList<TramplinBarrel>& f);

    // While is_anim: the deck turns down until its pitch is no longer above 300 - max_angle,
    // then the component switches off.
    void Update() override;
};

class TramplinCircle : public engine::Component {
public:
    int tramplin_type = 1;                           // 1 swings up over time, 2 snaps up at once
    engine::Ref<engine::Transform> platfrom_rotate;  // the platform
    std::vector<engine::Ref<engine::GameObject>> objects_for_destroy;
    engine::Ref<engine::Transform> expl_point;
    float anim_delay = 0.05f;

    static constexpr float kSwingDegrees = 105;
    static constexpr float kSnapPitch = -133.6f;
    static constexpr float kSwingSeconds = 2;

    static void Fields(engine::FieldList<TramplinCircle>& f);

    // Once: a platform that has sprung stays as it went (no second blast, no second swing).
    void Activate();
    void OnEnable() override;
    void Update() override;
    float cur_time() const { return cur_time_; }
    bool activated() const { return activated_; }

private:
    bool activated_ = false;
    void SetPitch(float pitch);

    float cur_time_ = 0;
    bool have_start_ = false;
    engine::Vector3 start_euler_{0, 0, 0};  // the platform's yaw and roll are kept
};

class TramplinJumper : public engine::Component {
public:
    engine::Ref<engine::GameObject> platform;
    engine::Ref<engine::Transform> expl_pivot_1, expl_pivot_2;
    std::vector<engine::Ref<engine::GameObject>> bombs;

    static constexpr float kPlatformMass = 100;
    static constexpr float kPlatformImpulse = 500;

    static void Fields(engine::FieldList<TramplinJumper>& f);

    // The bombs go, the platform gets a body (mass 100) and an upward impulse of 500. Once: a
    // second hit (the car back over the pad, a second trigger) leaves the thrown pad alone.
    void Activate();
    bool activated() const { return activated_; }

private:
    bool activated_ = false;
};

}  // namespace game
