#pragma once
// The physics world takes a changed body (a collider switched on or off, a kinematic flag
// cleared, new settings) at its next sync; a sleep or a push given before then lands on the old
// body and is lost when the new one is built. A world query syncs first, so asking one that
// can hit nothing brings every pending change in.
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace game {

inline void SyncPhysics() {
    engine::Physics::RaycastAll(engine::Vector3(0, 0, 0), engine::Vector3(0, 1, 0), 0, 0);
}

}  // namespace game
