#pragma once
// The geometry of a line renderer: a strip through the points that turns about the line to face
// the eye, its width running from the start width to the end width by length. The texture runs
// along the line: u goes 0..1 from the first point to the last (then the material's main texture
// scale and offset apply), v across it.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

struct LineStripStyle {
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
};

// Null for fewer than two distinct points. Points are in the same space as `eye`.
std::shared_ptr<Mesh> BuildLineStrip(const std::vector<Vector3>& points, const Vector3& eye,
                                     const LineStripStyle& style);

}  // namespace engine
