// CarController: solid contacts — landing on the roof, ice crystals, and the loose props the
// car lands on or drives into while it is off the ground.
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

constexpr int kRoadLayer = 15;
constexpr int kTriggersLayer = 14;

engine::GameObject* Other(const engine::Collision& c) {
    if (c.collider) return c.collider->gameObject();
    return c.gameObject;
}

}  // namespace

void CarController::OnCollisionEnter(const engine::Collision& collision) {
    if (is_ghost || I.get() != this) return;
    engine::GameObject* other = Other(collision);
    if (!other) return;
    if (other->layer() == kRoadLayer) {
        // Upside down with the road touching above the car's origin: the roof took it.
        if (angle_forward > 140 && !collision.contacts.empty() &&
            transform()->InverseTransformPoint(collision.contacts.front().point).y > 0)
            DestroyWheels(false);
    }
    if (other->layer() == kTriggersLayer && other->CompareTag("ice_crystal")) {
        engine::Transform* parent = other->transform()->parent();
        engine::GameObject* crystal = parent ? parent->gameObject() : other;
        if (!(last_crystal == crystal)) {
            KillIceCrystal(DamageType::Melee, nullptr);
            last_crystal = crystal;
        }
    }
    CheckCollision(collision);
}

void CarController::OnCollisionStay(const engine::Collision& collision) {
    if (is_ghost || I.get() != this) return;
    engine::GameObject* other = Other(collision);
    if (!other) return;
    if (other->layer() == kRoadLayer && angle_forward > 140 && !collision.contacts.empty() &&
        transform()->InverseTransformPoint(collision.contacts.front().point).y > 0)
        DestroyWheels(false);
    CheckCollision(collision);
}

void CarController::CheckCollision(const engine::Collision& collision) {
    if (!is_started || is_wheels_destroyed) return;
    // Driving on both right wheels the car only pushes; off the ground it smashes.
    if (wheels.size() > 2 && wheels[0].floorcontact && wheels[2].floorcontact) return;
    engine::GameObject* other = Other(collision);
    if (!other || !other->alive() || collision.contacts.empty()) return;
    const engine::Vector3 c = transform()->InverseTransformPoint(collision.contacts.front().point);
    const bool front = c.z > -0.8f && c.z < 0.8f && c.y < 0.3f;
    if (other->CompareTag("barrel")) {
        if (front) KillBarrel(DamageType::DynamicObject, other, other->transform());
    } else if (other->CompareTag("barrel_big")) {
        KillBarrel(DamageType::DynamicObject, other, other->transform());
    } else if (other->CompareTag("wood_box")) {
        if (!front) return;
        if (Main::I && Main::I->wood_box_smoke)
            engine::Instantiate(*Main::I->wood_box_smoke, other->transform()->position(),
                                engine::Quaternion::Euler(270, 0, 0));
        engine::Destroy(other);
    } else if (other->CompareTag("metal_box")) {
        if (front) engine::Destroy(other);
    }
}

}  // namespace game
