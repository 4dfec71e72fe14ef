#include "game/world/Helicopter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/SetPieceMotion.h"

namespace game {

void Helicopter::OnEnable() {
    timer_ = 0;
    if (auto* audio = Body()->gameObject()->GetComponentInChildren<engine::AudioSource>(true)) {
        my_audio_ = audio;
        start_volume_ = audio->volume;
    }
}

void Helicopter::CarryTheCar() {
    CarController* car = CarController::I.get();
    if (!car) return;
    // The hold takes the car as it is; from now on it moves with the helicopter, not the physics.
    if (car->rb) {
        car->rb->isKinematic = true;
        car->rb->ApplySettings();
    }
    car->transform()->SetParent(Body(), true);
}

void Helicopter::Update() {
    engine::Transform* trans = Body();
    const float dt = engine::Time::deltaTime();
    timer_ += dt;
    const float t = timer_;
    if (t >= 0.5f && door_bottom) {
        const float pitch = Pitch(door_bottom.get());
        if (pitch > 260 && pitch < 310) TurnAbout(door_bottom.get(), trans->right(), 60 * dt);
    }
    if (t >= 1) {
        const float a = Clamp01(t / 4) * 1000;
        if (door_right) {
            const float roll = Roll(door_right.get());
            if (roll > 330 || roll < 49) TurnAbout(door_right.get(), trans->forward(), -40 * dt);
        }
        if (door_left) {
            const float roll = Roll(door_left.get());
            if (roll > 311 || roll < 30) TurnAbout(door_left.get(), trans->forward(), 40 * dt);
        }
        if (propeller_big) TurnAbout(propeller_big.get(), propeller_big->forward(), -a * dt);
        if (propeller_small) TurnAbout(propeller_small.get(), trans->right(), a / 2 * dt);
        if (my_audio_ && Main::isSound) {
            if (!my_audio_->isPlaying()) my_audio_->Play();
            my_audio_->pitch = 0.8f + 0.4f * Clamp01((t - 1) / 3);
            if (t >= 4) my_audio_->volume = start_volume_ * (1 - Clamp01((t - 4) / 3));
        }
        if (dust && !dust->gameObject()->activeSelf()) dust->gameObject()->SetActive(true);
    }
    if (trans->position().y < kCeiling && t > 2) {
        if (!is_parented_) {
            is_parented_ = true;
            CarryTheCar();
        }
        trans->Translate(trans->up() * (Clamp01((t - 2) / 10) * 20 * dt), true);
        trans->Translate(trans->forward() * (-3 * Clamp01((t - 2) / 4) * dt), true);
        TurnAbout(trans, trans->right(), (2 + 3 * Clamp01(t - 2)) * dt);
    }
    if (t > 4.5f && dust && dust->emissionEnabled) dust->emissionEnabled = false;
}

}  // namespace game
