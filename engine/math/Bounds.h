#pragma once
// Axis-aligned box as centre and half-size. Faces count as inside: a point on the surface is
// contained and boxes that touch intersect.
#include <cmath>
#include <iosfwd>
#include <utility>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size, never negative for a box built by these functions

    constexpr Bounds() = default;
    // Takes the full size, as authored data does; extents is half of it.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold the point (or the other box).
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        return Vector3::Max(min(), Vector3::Min(p, max()));
    }
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // Slab test. On a hit, distance is how far along the ray the box is entered (0 when the origin is
    // inside it).
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const {
        const Vector3 lo = min(), hi = max();
        float enter = 0.0f;
        float leave = Mathf::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            const float o = ray.origin[axis], d = ray.direction()[axis];
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[axis] || o > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = Mathf::Max(enter, t0);
            leave = Mathf::Min(leave, t1);
            if (enter > leave) return false;
        }
        if (distance) *distance = enter;
        return true;
    }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

// "center: (x, y, z), extents: (x, y, z)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Bounds& v);

}  // namespace engine
