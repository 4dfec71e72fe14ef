#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Radians to degrees in 0 <= a < 360, checked again after the cast because a value just below 360 in
// double rounds up to 360.0f. -0 becomes 0, so read-backs print and compare cleanly.
float ToFoldedDegrees(double radians) {
    double degrees = std::fmod(radians * kRad2Deg, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    if (degrees == 0.0) degrees = 0.0;
    const float folded = static_cast<float>(degrees);
    return folded >= 360.0f ? 0.0f : folded;
}

// The quaternion of an orthonormal basis given as the columns of a rotation matrix (mRC = row R,
// column C). Picks the largest diagonal term so the square root never sees a small argument.
Quaternion FromRotationMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                              double m20, double m21, double m22) {
    double x, y, z, w;
    const double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = 0.5 / std::sqrt(trace + 1.0);
        w = 0.25 / s;
        x = (m21 - m12) * s;
        y = (m02 - m20) * s;
        z = (m10 - m01) * s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)});
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz multiplied out, in double so that right angles come out clean.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm == 0.0) return Vector3::zero;
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;

    // The rotation matrix R = Ry * Rx * Rz has m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x),
    // m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double sin_x = -m12;
    const double cos_x = std::hypot(m02, m22);  // >= 0: the arcsine branch
    double ax, ay, az;
    // Below this, y and z are each lost in the float noise of the quaternion; only their sum or
    // difference is meaningful.
    if (cos_x > 1e-5) {
        ax = std::atan2(sin_x, cos_x);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else if (sin_x > 0.0) {  // x = +90: m00 = cos(y - z), m01 = sin(y - z)
        ax = 0.5 * 3.14159265358979323846;
        ay = std::atan2(m01, m00);
        az = 0.0;
    } else {  // x = -90: m00 = cos(y + z), m01 = -sin(y + z)
        ax = -0.5 * 3.14159265358979323846;
        ay = std::atan2(-m01, m00);
        az = 0.0;
    }
    return {ToFoldedDegrees(ax), ToFoldedDegrees(ay), ToFoldedDegrees(az)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const double mag = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (mag < 1e-9) return identity;
    const double half = angle * kDeg2Rad * 0.5;
    const double s = std::sin(half) / mag;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const Vector3 v{q.x, q.y, q.z};
    const float sin_half = v.magnitude();
    angle = 2.0f * std::atan2(sin_half, q.w) * Mathf::Rad2Deg;  // 0..360
    axis = sin_half > 1e-7f ? v / sin_half : Vector3::right;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Vector3::Cross(up.normalized(), f);
    const float r_mag = r.magnitude();
    if (r_mag < 1e-6f) return FromToRotation(Vector3::forward, f);
    r = r / r_mag;
    const Vector3 u = Vector3::Cross(f, r);
    return FromRotationMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite: any axis at right angles to from will do.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    // Half-way form: (a x b, 1 + a.b) is twice the rotation's half angle, normalised below.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n <= 0.0f) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation's half angle from atan2, which stays exact for small angles.
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float sin_half = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(sin_half, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double d = Dot(a, b);
    double sign = 1.0;
    if (d < 0.0) {  // the short way round
        d = -d;
        sign = -1.0;
    }
    double wa, wb;
    if (d > 0.9995) {
        // Nearly equal: sin(theta) is too small to divide by, and a lerp is exact enough.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sin_theta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sin_theta;
        wb = std::sin(t * theta) / sin_theta;
    }
    wb *= sign;
    return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t, wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-9f) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
