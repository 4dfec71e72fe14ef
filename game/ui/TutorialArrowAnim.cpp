#include "game/ui/TutorialArrowAnim.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

void TutorialArrowAnim::Awake() {
    parent = transform()->parent();
    start_local_pos = transform()->localPosition();
}

void TutorialArrowAnim::OnEnable() {
    timer = engine::Time::realtimeSinceStartup();
    Place();
}

void TutorialArrowAnim::Update() {
    Place();
}

// A triangle wave: out to delta_move and back at a steady speed.
float TutorialArrowAnim::Displacement(float seconds) const {
    if (delta_move <= 0) return 0;
    const float u = std::fmod(kSpeed * seconds, 2 * delta_move);
    return delta_move - std::abs(u - delta_move);
}

void TutorialArrowAnim::Place() {
    const float d = Displacement(engine::Time::realtimeSinceStartup() - timer);
    const engine::Vector3 start = parent ? parent->TransformPoint(start_local_pos) : start_local_pos;
    transform()->set_position(start - transform()->right() * d);
}

}  // namespace game
