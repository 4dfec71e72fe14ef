#include "game/world/SpaceRocket.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"

namespace game {

namespace {

bool On(const engine::Ref<engine::Camera>& cam) {
    return cam && cam->gameObject()->activeInHierarchy();
}

void Show(const engine::Ref<engine::GameObject>& go) {
    if (go) go->SetActive(true);
}

// A point inside the unit ball, from the game's generator (shakes are not cosmetic-only: they
// move a camera that draws the picture a screenshot keeps).
engine::Vector3 InsideUnitSphere() {
    for (int i = 0; i < 16; ++i) {
        engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1) return p;
    }
    return engine::Vector3(0, 0, 0);
}

}  // namespace

float SpaceRocket::BigDustRate(int graphics_quality) {
    switch (static_cast<GFX>(graphics_quality)) {
        case GFX::ULTRA:
            return 30;
        case GFX::HIGH:
            return 15;
        case GFX::LOW:
            return 10;
    }
    return 10;
}

void SpaceRocket::OnEnable() {
    timer_ = 0;
    Show(background_skybox);
    if (winter_snow) winter_snow->transform()->SetParent(nullptr, true);
    if (camera_1) camera_1->gameObject()->SetActive(true);
    if (big_dust) {
        big_dust_trans_ = big_dust->transform();
        if (auto* ps = big_dust->GetComponentInChildren<engine::ParticleSystem>(true)) {
            big_dust_particle_ = ps;
            ps->emissionRate = BigDustRate(static_cast<int>(Main::GraphicsQuality));
        }
    }
    if (camera_2) originalPos_ = camera_2->transform()->localPosition();
    for (auto& z : zombies) Show(z);
}

void SpaceRocket::SwitchCamera(engine::Camera* from, engine::Camera* to) {
    if (from) from->gameObject()->SetActive(false);
    if (to) to->gameObject()->SetActive(true);
}

void SpaceRocket::KillZombies() {
    is_kill_zombies_ = true;
    CarController* car = CarController::I.get();
    if (!car) return;
    for (auto& z : zombies)
        if (z) car->KillZombie(CarController::DamageType::DynamicObject, z.get());
}

void SpaceRocket::Update() {
    const float dt = engine::Time::deltaTime();
    timer_ += dt;
    const float t = timer_;
    const float d = time_delay_;
    const float follow = std::min(1.0f, dt / 3);
    if (On(camera_1)) {
        engine::Transform* c = camera_1->transform();
        engine::Vector3 p = c->position();
        p.y = engine::Mathf::Lerp(p.y, kCamera1Height, follow);
        c->set_position(p);
        engine::Vector3 e = c->eulerAngles();
        e.x = engine::Mathf::Lerp(e.x, kCamera1Pitch, follow);
        c->set_eulerAngles(e);
    }
    if (t > 4.5f && On(camera_1)) SwitchCamera(camera_1.get(), camera_2.get());
    if (is_start_fire_ && On(camera_2)) {
        engine::Transform* c = camera_2->transform();
        if (shake_ > 0) {
            c->set_localPosition(originalPos_ + InsideUnitSphere() * shakeAmount_);
            shake_ -= dt * decreaseFactor;
        } else {
            c->set_localPosition(originalPos_);
        }
    }
    if (t > 10.5f && On(camera_2)) SwitchCamera(camera_2.get(), camera_3.get());
    if (On(camera_3)) {
        engine::Transform* c = camera_3->transform();
        engine::Vector3 p = c->position();
        p.y = engine::Mathf::Lerp(p.y, kCamera3Height, follow);
        c->set_position(p);
        if (big_dust_trans_ && big_dust_trans_->position().y < kDustCeiling)
            big_dust_trans_->Translate(engine::Vector3(0, 3 * dt, 0), true);
        if (t > 22 && big_dust_particle_) big_dust_particle_->emissionEnabled = false;
    }
    if (t > d + 2 && !small_dust_shown_) {
        small_dust_shown_ = true;
        Show(small_dust);
    }
    if (t >= d + 5 && !is_start_fire_) {
        is_start_fire_ = true;
        Show(engine_fire);
        Show(Start_Fire);
        Show(big_dust);
        Show(smoke_column);
    }
    if (t > d + 5.3f) {
        if (!is_kill_zombies_) KillZombies();
        Body()->Translate(engine::Vector3(0, (t * 0.25f + 5) * dt, 0), true);
    }
}

}  // namespace game
