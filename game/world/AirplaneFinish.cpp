#include "game/world/AirplaneFinish.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/SetPieceMotion.h"
#include "game/world/objDestructorHints.h"

namespace game {

void AirplaneFinish::OnTriggerEnter(engine::Collider* other) {
    // Only the car boards: the plane's own moving parts and the zombies pass through unnoticed.
    if (is_timer_ || !other || !other->gameObject()->GetComponentInParent<CarController>()) return;
    is_success_ = CarController::fuel_canister_count > 0;
    if (is_success_) {
        is_animation_ = true;
        RespawnZombies();
        ZombieChangeSpeed();
    } else {
        RespawnZombies();
    }
    if (auto* col = gameObject()->GetComponent<engine::Collider>()) col->set_enabled(false);
    is_timer_ = true;
    timer_ = 0;
}

void AirplaneFinish::RespawnZombies() {
    CarController* car = CarController::I.get();
    if (!car || !zombie_run_reverse_prefab) return;
    // Behind the car along the road, a little scattered across it.
    const engine::Vector3 road_forward(0, 0, 1), road_right(1, 0, 0);
    const engine::Vector3 at = car->transform()->position();
    for (int i = 0; i < count_zombies; ++i) {
        engine::GameObject* z = engine::Instantiate(*zombie_run_reverse_prefab);
        if (!z) continue;
        z->transform()->set_position(at - road_forward * (20.0f + 2.0f * static_cast<float>(i)) +
                                     road_right * engine::Random::Range(-1.0f, 1.0f));
        if (i == 0) trans_first_zombie_ = z->transform();
        zombies_instances_.push_back(z);
        // They chase the car from out of sight, so they run at once instead of waiting to be seen.
        if (auto* script = z->GetComponentInChildren<Zombie>(true)) {
            script->OnBecameVisible();
            zombies_instances_script_.push_back(script);
        }
        if (auto* col = z->GetComponentInChildren<engine::Collider>(true)) col->set_enabled(false);
    }
}

void AirplaneFinish::ZombieChangeSpeed() {
    for (auto& z : zombies_instances_script_)
        if (z) z->speed = kZombieSprint;
}

void AirplaneFinish::ZombieChangeAnimation() {
    for (auto& z : zombies_instances_script_)
        if (z && z->anim) z->anim->CrossFade("walk");
}

void AirplaneFinish::TakeOff() {
    is_take_off_ = true;
    if (collider_lock_car) {
        collider_lock_car->gameObject()->SetActive(true);
        collider_lock_car->set_enabled(true);
    }
    if (CarController::I) CarController::I->DestroyFuelCanisters();
}

void AirplaneFinish::Update() {
    const float dt = engine::Time::deltaTime();
    if (is_success_) {
        if (is_animation_ && door_trans) {
            const float pitch = Pitch(door_trans.get());
            if (pitch > 350 || pitch < 30) TurnAbout(door_trans.get(), door_trans->right(), 20 * dt);
        }
        if (!is_take_off_ && trans_first_zombie_ &&
            (trans_first_zombie_->position() - transform()->position()).magnitude() < kTakeOffReach)
            TakeOff();
        if (is_take_off_) {
            if (plane_trans) plane_trans->Translate(engine::Vector3(0, 0, plane_speed_ * dt), true);
            for (auto& w : wheels)
                if (w) TurnAbout(w.get(), w->right(), plane_speed_ * 80 * dt);
            plane_speed_ += dt;
        }
    } else if (collider_stop_zombie) {
        const engine::Vector3 stop = collider_stop_zombie->position();
        for (auto& z : zombies_instances_)
            if (z && (z->transform()->position() - stop).magnitude() < kStopReach) engine::Destroy(z.get());
    }
    if (!is_timer_) return;
    timer_ += dt;
    if (!is_success_ && !is_show_blood_ && timer_ > kBloodHintSeconds) {
        is_show_blood_ = true;
        if (CarController::I) {
            Main::allow_to_show_hint_on_gameover = true;
            CarController::I->ShowHint("", static_cast<int>(HintType::blood));
            Main::allow_to_show_hint_on_gameover = false;
        }
    }
    if (timer_ > kSwitchOffSeconds) gameObject()->SetActive(false);
}

}  // namespace game
