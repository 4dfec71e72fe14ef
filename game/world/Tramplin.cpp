#include "game/world/Tramplin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundScript.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/PhysicsSync.h"

namespace game {

namespace {
constexpr float kSupportsRadius = 100;

void Explode(engine::Transform* at) {
    // The visual needs both the car and a position; the sound plays without either.
    if (CarController::I && at)
        CarController::I->ShowExplosion(ObjectPullType::Expl_Plus_Big, at->position(),
                                        engine::Quaternion::Euler(0, 100, 0));
    SoundScript::PlaySound(SoundScript::Explosion);
}
}  // namespace

void Tramplin::StartCrush() {
    // The deck's kinematic flag doubles as the "not yet broken" mark: it is cleared just below, so
    // a second hit returns here and neither pushes nor sounds again.
    if (!plane || !plane->isKinematic) return;
    plane->isKinematic = false;
    plane->ApplySettings();
    // Every support is changed before the single sync below, so one query brings them all in; the
    // pushes need a second loop after it.
    for (auto& support : for_destroy) {
        if (!support) continue;
        support->isKinematic = false;
        support->ApplySettings();
    }
    SyncPhysics();  // the pushes go to the new, dynamic bodies
    plane->WakeUp();
    if (palki_destructor) palki_destructor->set_enabled(true);
    const engine::Vector3 centre = transform()->position();
    for (auto& support : for_destroy)
        if (support) support->AddExplosionForce(kSupportsForce, centre, kSupportsRadius);
    SoundScript::PlaySound(SoundScript::WoodCrack);
    if (for_activate) for_activate->SetActive(true);
}

void TramplinBarrel::Update() {
    if (!is_anim) return;
    if (!plane) {
        set_enabled(false);
        return;
    }
    // The deck's pitch from where its forward points: Euler angles read back fold at -90, which
    // would keep a deck allowed past that turning for ever.
    const engine::Vector3 f = plane->localRotation() * engine::Vector3(0, 0, 1);
    // A turn of p degrees about x sends forward to (0, -sin p, cos p), so this returns p itself,
    // even past the vertical.
    float pitch = std::atan2(-f.y, f.z) * engine::Mathf::Rad2Deg;
    if (pitch < 0) pitch += 360;
    // With max_angle 20 the limit is 280: a deck at -30 reads as 330 and turns 50 degrees, about
    // 0.6 s at speed 80. A pitch between 0 and 280 stops at once.
    if (pitch > 300 - max_angle)
        plane->Rotate(engine::Vector3(-static_cast<float>(anim_speed) * engine::Time::deltaTime(), 0, 0));
    else
        set_enabled(false);
}

void TramplinCircle::Activate() {
    if (activated_) return;
    activated_ = true;
    if (tramplin_type == 2) {
        SetPitch(kSnapPitch);
        Explode(expl_point.get());
    } else if (tramplin_type == 1) {
        Explode(expl_point.get());
        set_enabled(true);
    }
    for (auto& obj : objects_for_destroy)
        if (obj) engine::Destroy(obj.get());
}

void TramplinCircle::OnEnable() {
    // Each enabling starts the swing's clock, and so the delay, from zero.
    cur_time_ = 0;
}

void TramplinCircle::SetPitch(float pitch) {
    if (!platfrom_rotate) return;
    // Angles read back fold past 90 degrees, so yaw and roll are taken once, before any swing.
    if (!have_start_) {
        have_start_ = true;
        start_euler_ = platfrom_rotate->localEulerAngles();
    }
    platfrom_rotate->set_localEulerAngles(engine::Vector3(pitch, start_euler_.y, start_euler_.z));
}

void TramplinCircle::Update() {
    // The swing takes a third of a second after the delay: with a delay of 0.05, time 0.2 gives
    // 0.45 of 105, or 47.25 degrees. A delay above about 1.67 would let the 2 s limit cut the
    // swing short.
    if (cur_time_ > anim_delay)
        SetPitch(std::clamp((cur_time_ - anim_delay) * 3, 0.0f, 1.0f) * kSwingDegrees);
    cur_time_ += engine::Time::deltaTime();
    if (cur_time_ > kSwingSeconds) set_enabled(false);
}

void TramplinJumper::Activate() {
    if (activated_) return;
    activated_ = true;
    for (auto& bomb : bombs)
        if (bomb) engine::Destroy(bomb.get());
    if (!platform) return;
    engine::Rigidbody* rb = platform->GetComponent<engine::Rigidbody>();
    if (!rb) rb = platform->AddComponent<engine::Rigidbody>();
    rb->mass = kPlatformMass;
    rb->isKinematic = false;
    rb->interpolation = engine::RigidbodyInterpolation::Interpolate;
    rb->ApplySettings();
    SyncPhysics();
    rb->AddForce(engine::Vector3(0, kPlatformImpulse, 0), engine::ForceMode::Impulse);
}

}  // namespace game
