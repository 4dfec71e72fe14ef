#include "game/online/GhostSpline.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

Quaternion Scaled(const Quaternion& q, float s) {
    return Quaternion(q.x * s, q.y * s, q.z * s, q.w * s);
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return Quaternion(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

// The same rotation on the side of `towards`: q and -q turn alike, and the curve must not take
// the long way round between 359 and 1 degree.
Quaternion Near(const Quaternion& q, const Quaternion& towards) {
    return Quaternion::Dot(q, towards) < 0 ? Scaled(q, -1) : q;
}

// Logarithm of a unit quaternion (a pure quaternion) and exponential of a pure one.
Quaternion Log(const Quaternion& q) {
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    const float angle = std::acos(w);
    const float s = std::sin(angle);
    if (std::fabs(s) < 1e-6f) return Quaternion(0, 0, 0, 0);
    const float k = angle / s;
    return Quaternion(q.x * k, q.y * k, q.z * k, 0);
}

Quaternion Exp(const Quaternion& q) {
    const float angle = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (angle < 1e-6f) return Quaternion(0, 0, 0, 1);
    const float k = std::sin(angle) / angle;
    return Quaternion(q.x * k, q.y * k, q.z * k, std::cos(angle));
}

// The inner control point of q1 between its neighbours.
Quaternion Control(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2) {
    const Quaternion inv = Quaternion::Inverse(q1);
    const Quaternion sum = Sum(Log(inv * q2), Log(inv * q0));
    return q1 * Exp(Scaled(sum, -0.25f));
}

}  // namespace

void GhostSpline::AddPoint(const Vector3& position, const Quaternion& rotation, float time) {
    if (!nodes_.empty() && time <= nodes_.back().time) return;
    Quaternion q = rotation;
    if (!nodes_.empty()) q = Near(q, nodes_.back().rotation);
    nodes_.push_back(Node{position, q, time});
}

Vector3 GhostSpline::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                float t) {
    const Vector3 m1 = (p2 - p0) * 0.5f;
    const Vector3 m2 = (p3 - p1) * 0.5f;
    const float t2 = t * t, t3 = t2 * t;
    return p1 * (2 * t3 - 3 * t2 + 1) + m1 * (t3 - 2 * t2 + t) + p2 * (-2 * t3 + 3 * t2) + m2 * (t3 - t2);
}

Quaternion GhostSpline::Squad(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2,
                              const Quaternion& q3, float t) {
    const Quaternion a = Control(q0, q1, q2);
    const Quaternion b = Control(q1, q2, q3);
    return Quaternion::SlerpUnclamped(Quaternion::SlerpUnclamped(q1, q2, t),
                                      Quaternion::SlerpUnclamped(a, b, t), 2 * t * (1 - t));
}

GhostSpline::Pose GhostSpline::Evaluate(float time) const {
    if (nodes_.empty()) return Pose{Vector3(0, 0, 0), Quaternion::identity};
    if (time <= nodes_.front().time || nodes_.size() == 1)
        return Pose{nodes_.front().position, nodes_.front().rotation};
    if (time >= nodes_.back().time) return Pose{nodes_.back().position, nodes_.back().rotation};
    // The segment [i, i + 1] holding `time`.
    const auto after = std::upper_bound(nodes_.begin(), nodes_.end(), time,
                                        [](float t, const Node& n) { return t < n.time; });
    const size_t i = static_cast<size_t>(after - nodes_.begin()) - 1;
    const Node& n1 = nodes_[i];
    const Node& n2 = nodes_[i + 1];
    // The ends repeat their own node as the missing neighbour.
    const Node& n0 = i > 0 ? nodes_[i - 1] : n1;
    const Node& n3 = i + 2 < nodes_.size() ? nodes_[i + 2] : n2;
    const float t = (time - n1.time) / (n2.time - n1.time);
    return Pose{CatmullRom(n0.position, n1.position, n2.position, n3.position, t),
                Squad(n0.rotation, n1.rotation, n2.rotation, n3.rotation, t).normalized()};
}

}  // namespace game
