#include "game/world/SceneAnimators.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void RotateObj::Update() {
    transform()->Rotate(vector * engine::Time::deltaTime());
}

float ScaleAnimator::Pulse(float t) {
    return 1 - std::fabs(std::fmod(t, 2.0f) - 1);
}

void ScaleAnimator::Start() {
    start_scale_ = transform()->localScale();
}

void ScaleAnimator::Update() {
    const float p = Pulse(engine::Time::realtimeSinceStartup());
    transform()->set_localScale(start_scale_ + (start_scale_ * scale_factor - start_scale_) * p);
}

}  // namespace game
