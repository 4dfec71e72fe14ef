#include "game/world/ZombieParts.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"

namespace game {

namespace {
constexpr float kExplosionRadius = 100;

float CarSpeed() {
    return CarController::I ? CarController::I->CurrentSpeed() : 0.0f;
}
}  // namespace

void ZombieParts::OnEnable() {
    curTime_ = 0;
    seen_ = false;
    if (rigs.empty()) return;
    // The authored offset stays as it is, so a set switched on twice bursts from the same place.
    engine::Transform* t = transform();
    // With the default expl_pos the point lies 0.9 along the set's up axis and 0.7 against its
    // forward axis; x is not used.
    expl_point_ = t->position() + t->up() * expl_pos.y + t->forward() * expl_pos.z;
}

void ZombieParts::Start() {
    // An empty rigs list also skips the camera throw, even when rigs_for_camera holds pieces.
    if (rigs.empty()) return;
    for (auto& rig : rigs) {
        if (!rig) continue;
        if (isSleepOnStart) rig->Sleep();
        if (isExplosionOnStart)
            rig->AddExplosionForce(static_cast<float>(engine::Random::Range(force_min, force_max)),
                                   expl_point_, kExplosionRadius);
    }
    if (isExplosionToCamera && !CarController::is_gameover) ThrowToCamera();
}

void ZombieParts::ThrowToCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float speed = CarSpeed();
    // The limits are strict: at exactly 60 the second step applies, giving 10 ahead and k 1.0.
    // Without a car the speed is 0, so nothing is added ahead and k is 0.9.
    const float ahead = speed > 60 ? 15.0f : speed > 45 ? 10.0f : speed > 15 ? 5.0f : 0.0f;
    float k = speed > 60 ? 1.1f : speed > 45 ? 1.0f : 0.9f;
    if (isExplosionBoss) k = 0.5f;
    engine::Transform* ct = cam->transform();
    const engine::Vector3 target = ct->position() + ct->forward() * ahead + engine::Vector3(0, 2, 0);
    // The impulse grows with the distance from the explosion point to the target: at 10 units and
    // k 1.0 it lies between 5 and 10, drawn anew for each piece.
    for (auto& rig : rigs_for_camera)
        if (rig)
            rig->AddForce((target - expl_point_) * engine::Random::Range(k / 2, k),
                          engine::ForceMode::Impulse);
}

void ZombieParts::Explosion() {
    for (auto& rig : rigs)
        if (rig)
            rig->AddExplosionForce(static_cast<float>(engine::Random::Range(force_min, force_max)),
                                   expl_point_, kExplosionRadius);
}

bool ZombieParts::AnyPieceVisible() const {
    if (const uint64_t epoch = engine::GameObject::hierarchyEpoch(); epoch != renderers_epoch_) {
        renderers_epoch_ = epoch;
        renderers_ = gameObject()->GetComponentsInChildren<engine::Renderer>();
    }
    for (const auto* r : renderers_)
        if (r->isVisible()) return true;
    return false;
}

void ZombieParts::Update() {
    curTime_ += engine::Time::deltaTime();
    if (isTimerDestroy && curTime_ > timeToDestruct) {
        engine::Destroy(gameObject());
        return;
    }
    // Gone as soon as it has been on screen and no camera sees any piece any more.
    const bool visible = AnyPieceVisible();
    // A set that has not been on screen yet is left to the timer.
    if (seen_ && !visible) engine::Destroy(gameObject());
    seen_ = seen_ || visible;
}

}  // namespace game
