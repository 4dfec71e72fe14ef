#include "game/world/Bats.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void TheBat::Start() {
    if (anim) {
        anim->set_enabled(true);
        anim->CrossFade(kFlyClip, kFade);
    }
}

void TheBat::Update() {
    engine::Transform* t = trans ? trans.get() : transform();
    const float dt = engine::Time::deltaTime();
    t->Translate(t->up() * (kSpeed * dt), true);
    timer_ += dt;
    if (timer_ > kFlightSeconds) set_enabled(false);
}

void TheBatOnVisible::OnBecameVisible() {
    if (is_woken_) return;
    is_woken_ = true;
    if (col) col->set_enabled(true);
    if (!anim) return;
    anim->set_enabled(true);
    // Each bat flutters out of step with the others.
    if (anim->Play(kIdleClip))
        anim->set_time(kIdleClip, engine::Random::Range(0.0f, kLatestStart) * anim->Length(kIdleClip));
}

}  // namespace game
