#pragma once
// The sun's shadow map: an orthographic view along the light over a square of the world around
// where the camera looks, so every caster between the sun and that square writes its depth.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SunShadowFrame {
    float halfSize = 28;   // metres from the focus to each side of the mapped square
    float depthHalf = 90;  // metres along the light before and behind the focus
    int mapSize = 2048;    // texels along each side of the map
};

// World to the map's clip space: x and y across the square, z the depth along the light (nearer
// the sun is smaller). The focus is snapped to whole texels across the light, so the shadows of
// still objects hold still while the camera moves.
Matrix4x4 SunShadowMatrix(const Vector3& to_light, const Vector3& focus, const SunShadowFrame& frame);

// Where the camera of `view_projection` looks: `distance` metres out along its centre ray from
// the near plane.
Vector3 ViewFocus(const Matrix4x4& view_projection, float distance);

}  // namespace engine
