#include "game/world/Barge.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"
#include "game/world/SetPieceMotion.h"

namespace game {

void Barge::Update() {
    engine::Transform* trans = Body();
    const float dt = engine::Time::deltaTime();
    timer_ += dt;
    CarController* car = CarController::I.get();
    if (!is_animate_) {
        if (!car || !finish_stop || car->transform()->position().z <= finish_stop->position().z) return;
        is_animate_ = true;
    }
    trans->Translate(trans->forward() * (kSpeed * dt), true);
    const float roll = Roll(door_trans.get());
    if (door_trans && roll > 260 && roll < 360)
        TurnAbout(door_trans.get(), trans->forward(), kDoorSpeed * dt);
    if (!wall_placed_ && collider_kostyl && car) {
        wall_placed_ = true;
        engine::Transform* wall = collider_kostyl->transform();
        engine::Vector3 at = wall->position();
        at.z = car->transform()->position().z - kWallBehindCar;
        wall->set_position(at);
        collider_kostyl->gameObject()->SetActive(true);
        collider_kostyl->set_enabled(true);
    }
}

}  // namespace game
