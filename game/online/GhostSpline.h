#pragma once
// GhostSpline: the interpolator a ghost follows. Timed nodes (position and rotation); between
// two nodes the position runs on a Catmull-Rom curve (a cubic Hermite whose tangents are half
// the difference of the neighbouring nodes) and the rotation on a spherical quadrangle, so
// that a path sampled five times a second plays back smooth and passes through every sample.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class GhostSpline {
public:
    struct Node {
        engine::Vector3 position;
        engine::Quaternion rotation;
        float time = 0;
    };
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    void Reset() { nodes_.clear(); }
    // Nodes come in time order; a node not later than the one before is dropped.
    void AddPoint(const engine::Vector3& position, const engine::Quaternion& rotation, float time);
    size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    float duration() const { return nodes_.empty() ? 0 : nodes_.back().time; }
    // The pose at `time` (clamped to the first and last node).
    Pose Evaluate(float time) const;

    // The two curve pieces, exposed for their tests.
    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);
    static engine::Quaternion Squad(const engine::Quaternion& q0, const engine::Quaternion& q1,
                                    const engine::Quaternion& q2, const engine::Quaternion& q3, float t);

private:
    std::vector<Node> nodes_;
};

}  // namespace game
