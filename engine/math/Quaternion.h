#pragma once
// Unit quaternion rotations in our left-handed, y-up, z-forward world. A positive angle turns clockwise
// as seen from the positive end of its axis: Euler(0, 90, 0) * forward == right, Euler(90, 0, 0) * forward
// == down, Euler(0, 0, 90) * right == up. Euler angles are degrees, applied z first, then x, then y.
#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed is the identity, never the invalid all-zero quaternion

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Rotation about z, then x, then y (q = qy * qx * qz), angles in degrees.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The angles that rebuild this rotation with Euler(), each in 0 <= a < 360. x comes from the arcsine
    // branch (-90..90, folded into 0..360), so Euler(100, 0, 0) reads back as (80, 180, 180). At x = +-90
    // only y - z (or y + z) is defined; the whole turn is then given to y and z reads 0.
    Vector3 eulerAngles() const;

    // Rotation of angle degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Rotation whose forward is along forward and whose up is as close to up as it can be. Identity for
    // a zero forward; when up is parallel to forward, the shortest turn from world forward is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees (0..180) of the rotation between a and b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Interpolation takes the short way round; t is clamped to 0..1 except in the Unclamped forms.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Component lerp, normalised: cheaper than Slerp, uneven in speed over wide angles.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length; identity for a zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// a * b applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) {
    return a = a * b;
}

// Rotates v by q (q v q^-1 for a unit q).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Same rotation within about 0.16 degrees, by the 4D dot product. q and -q are the same rotation but
// compare unequal, as in the common engines; use Angle() to compare rotations.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

// "(x, y, z, w)", each value in its shortest round-trip form: for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Quaternion& v);

}  // namespace engine
