#include "game/world/objDestructorTrail.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/vehicle/CarController.h"

namespace game {

void objDestructorTrail::Awake() {
    trans = transform();
    explosion = gameObject()->GetComponent<engine::ParticleSystem>();
}

void objDestructorTrail::PlayTrail() {
    curTime = 0;
    gameObject()->SetActive(true);
    if (explosion) explosion->Play();
}

void objDestructorTrail::Update() {
    const float dt = engine::Time::deltaTime();
    curTime += dt;
    if (curTime > timeToDestruct) {
        gameObject()->SetActive(false);
        return;
    }
    if (!trans) return;
    const engine::Vector3 dir = CarController::fire_direction;
    const engine::Vector3 target = CarController::hit_point;
    float step = kSpeed * dt;
    // Nothing aimed at: the trail flies on. Otherwise it stops at the hit point; measured along
    // the shot rather than along z, so a shot fired backwards from a flipped car stops too.
    if (target.sqrMagnitude() >= 1e-10f) {
        float left = engine::Vector3::Dot(target - trans->position(), dir);
        if (left <= 0) return;
        step = std::min(step, left);
    }
    trans->set_position(trans->position() + dir * step);
}

}  // namespace game
