#pragma once
// A half-line: origin plus a unit direction. The direction is kept normalised so distances along the
// ray are world units.
#include "engine/math/Vector3.h"

namespace engine {

class Ray {
public:
    Vector3 origin;

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction_(direction.normalized()) {}

    const Vector3& direction() const { return direction_; }
    // Normalised on the way in; a zero direction stays zero.
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return origin + direction_ * distance; }

private:
    Vector3 direction_ = Vector3::forward;
};

}  // namespace engine
