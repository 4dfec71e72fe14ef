#pragma once
// Small motion helpers the finish set-pieces share: turning a part about another object's axis
// and reading its Euler angles the way the authored limits are written (0..360).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace game {

// Turns `t` by `degrees` about the world direction `axis` (through its own position).
inline void TurnAbout(engine::Transform* t, const engine::Vector3& axis, float degrees) {
    if (!t) return;
    t->set_rotation(engine::Quaternion::AngleAxis(degrees, axis) * t->rotation());
}

inline float Pitch(const engine::Transform* t) {
    return t ? t->localEulerAngles().x : 0;
}
inline float Roll(const engine::Transform* t) {
    return t ? t->localEulerAngles().z : 0;
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

}  // namespace game
