/*
 * Gives the program a small 2D value type whose arithmetic runs through free operators, mostly
 * usable at compile time. The struct declares its operations first, and the longer bodies follow
 * the operators they are built from. Lengths start from the squared magnitude, so comparisons can
 * skip the square root, and it is taken only where a real length or direction is needed. Nothing
 * is kept between calls: SmoothDamp, the one operation that spans frames, leaves its velocity with
 * the caller.
 */
#pragma once
// 2D vector, float precision: screen positions, touch deltas, interface layout.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // With asserts compiled out, every index other than 0 selects y.
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    void Set(float new_x, float new_y) {
        x = new_x;
        y = new_y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero for vectors too short to give a direction.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: Min((1, 5), (3, 2)) is (1, 2),
    // the lower corner of the box around both points.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Counter-clockwise perpendicular.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees, 0..180; 0 if either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive when to is counter-clockwise from from (-180..180).
    static float SignedAngle(Vector2 from, Vector2 to);
    // currentVelocity is read and written, so pass the same variable on each step of one motion.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
// The divisor is not checked; normalized(), MoveTowards and ClampMagnitude rule out a zero length
// before they divide.
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& v, float s) {
    return v = v * s;
}
constexpr Vector2& operator/=(Vector2& v, float s) {
    return v = v / s;
}

// Approximate: equal when the squared distance is below 1e-10, so values that went through a little
// arithmetic still compare equal. Not transitive; compare components when exactness matters.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // An offset of 0.000005 on one axis squares to 2.5e-11 and counts as equal, while 0.00002
    // gives 4e-10 and does not. A NaN difference compares unequal.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

// "(x, y)", each value in its shortest round-trip form: for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Vector2& v);

// Lengths up to 1e-5 give zero, which also keeps the division away from a zero length.
inline Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero;
}

inline float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

// t outside 0..1 extrapolates: from (0, 0) to (10, 20), t = 1.5 gives (15, 30), where Lerp stops
// at (10, 20).
constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
constexpr Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 to = target - current;
    const float sqr = to.sqrMagnitude();
    // Returning target itself makes arrival exact and avoids dividing by zero. A negative step
    // skips the distance test, because its square would look like a reach, and so moves away from
    // target. From (0, 0) towards (3, 4) with step 2, 25 > 4, so the result is (1.2, 1.6).
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqr) * maxDistanceDelta;
}

inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Also returns a zero vector before the division below.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

// normal must be unit length, or the reflected part is scaled by its squared length. (1, -1)
// against (0, 1) has dot -1 and becomes (1, 1).
inline Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

// Neither input needs to be unit length, since cross and dot scale by the same factor.
inline float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 of |cross| and dot keeps small angles exact where acos of the dot loses them.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

// The sign comes from the cross product: (1, 0) to (0, -1) gives -1, hence -90.
inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                                   float smoothTime, float maxSpeed, float deltaTime) {
    // The same spring as Mathf::SmoothDamp, with the speed limit on the vector's length.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Close to exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. A zero deltaTime
    // gives 1, so nothing moves.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Kept because target is overwritten below, while the overshoot test needs the real
    // destination.
    const Vector2 goal = target;
    // Limiting the gap limits the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see at
    // most 5 units.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity before this line replaces it.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // A positive dot means the step went past goal: moving from 0 to 10 and landing on 11 gives 10
    // * 1. Snapping there and clearing the velocity prevents oscillation.
    if (Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
