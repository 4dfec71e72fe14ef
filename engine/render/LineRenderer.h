#pragma once
// A line through a few points (a beam, a trail), drawn as a camera-facing strip with its
// material; the material's main texture offset and scale run along the line.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions{Vector3(0, 0, 0), Vector3(0, 0, 1)};
    bool useWorldSpace = true;  // positions are world points; otherwise in the object's space
    float startWidth = 0.2f;
    float endWidth = 0.2f;

    void SetPosition(int index, const Vector3& p) {
        if (index >= 0 && index < static_cast<int>(positions.size())) positions[index] = p;
    }
    static void Fields(FieldList<LineRenderer>& f);
};

}  // namespace engine
