#pragma once
// The ghost is drawn as one mesh: every visible part below a car, placed by its transform
// relative to the car, merged into a single mesh for one translucent material.
#include <memory>

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

// The meshes of every enabled mesh renderer on an active object below `car` (the car's own
// renderers too), in the car's local space; null when there is none.
std::shared_ptr<engine::Mesh> MergeVisibleMeshes(engine::GameObject& car);

}  // namespace game
