#include "game/world/DynamicObstacle.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"
#include "game/world/PhysicsSync.h"

namespace game {

engine::Ref<engine::Collider> DynamicObstacle::last_trigger_collider;

namespace {
// Its solid collider (the one the physics pushes), else any.
engine::Collider* OwnCollider(engine::GameObject* go) {
    engine::Collider* any = nullptr;
    for (engine::Collider* c : go->GetComponents<engine::Collider>()) {
        if (!c->isTrigger) return c;
        if (!any) any = c;
    }
    return any;
}
}  // namespace

void DynamicObstacle::ResetStatics() {
    last_trigger_collider.reset();
}

void DynamicObstacle::OnEnable() {
    // Only the first time: switching the component on when seen must not put it back to sleep.
    if (!prepared_) Prepare();
}

void DynamicObstacle::Prepare() {
    prepared_ = true;
    engine::Collider* col = OwnCollider(gameObject());
    if (!col) {
        engine::Destroy(gameObject());
        return;
    }
    rig_ = col->attachedRigidbody();
    if (gameObject()->layer() == kCarLayer) {
        // A part thrown off the car: it flies on, off the car's layer.
        gameObject()->set_layer(kTriggersLayer);
        if (rig_) rig_->ApplySettings();
        col->Refresh();
        return;
    }
    col->set_enabled(false);
    if (rig_) {
        SyncPhysics();
        rig_->Sleep();
    }
    set_enabled(false);
}

void DynamicObstacle::OnBecameVisible() {
    if (seen_ || !alive()) return;
    seen_ = true;
    set_enabled(true);
    if (engine::Collider* col = OwnCollider(gameObject())) col->set_enabled(true);
    if (!rig_) return;
    // Switching the collider on rebuilds the body awake; keep it asleep unless told otherwise.
    SyncPhysics();
    if (isWakeUpOnVisible)
        rig_->WakeUp();
    else
        rig_->Sleep();
}

void DynamicObstacle::OnBecameInvisible() {
    if (rig_ && !rig_->IsSleeping()) engine::Destroy(gameObject());
}

void DynamicObstacle::OnTriggerEnter(engine::Collider* other) {
    if (!other || !rig_ || rig_->velocity().magnitude() <= kKillSpeed) return;
    if (!other->gameObject()->CompareTag("zombie")) return;
    other->set_enabled(false);
    engine::GameObject* self = gameObject();
    if (self->CompareTag("barrel")) {
        if (CarController::I)
            CarController::I->KillBarrel(CarController::DamageType::DynamicObject, self, transform());
    } else if (self->CompareTag("wood_box") || self->CompareTag("metal_box")) {
        engine::Destroy(self);
    } else if (self->CompareTag("snow_man") || self->CompareTag("ice_crystal")) {
        rig_->AddForce(engine::Vector3(-4 * rig_->mass, 0, 0), engine::ForceMode::Impulse);
    }
    // By identity, so a zombie destroyed by the first touch is still the one recorded.
    if (!(last_trigger_collider == engine::Ref<engine::Collider>(other))) {
        last_trigger_collider = other;
        if (CarController::I)
            CarController::I->KillZombie(CarController::DamageType::DynamicObject, other->gameObject());
    }
}

}  // namespace game
