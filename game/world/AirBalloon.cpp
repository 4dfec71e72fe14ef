#include "game/world/AirBalloon.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/world/SetPieceMotion.h"

namespace game {

void AirBalloon::Activate() {
    is_animate = true;
    if (anim) anim->set_enabled(true);
    if (fire_effect) {
        fire_effect->gameObject()->SetActive(true);
        fire_effect->Play();
    }
}

void AirBalloon::Update() {
    if (!is_animate) return;
    engine::Transform* trans = Body();
    const float dt = engine::Time::deltaTime();
    if (!is_move_up && trans->position().y > kLandingHeight) {
        trans->Translate(trans->up() * (-kSinkSpeed * dt), true);
    } else {
        is_move_up = true;
        trans->Translate(trans->up() * (kRiseSpeed * dt), true);
    }
    const float roll = Roll(door_trans.get());
    if (door_trans && roll > 1 && roll < 100) {
        TurnAbout(door_trans.get(), trans->forward(), kDoorSpeed * dt);
        if (collider_kostyl) collider_kostyl->set_enabled(true);
    }
}

}  // namespace game
