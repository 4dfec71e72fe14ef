#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) so data() can go straight to OpenGL. Vectors are
// columns: M * v, and A * B applies B first.
#include <iosfwd>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // default-constructed is the identity

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    const float* data() const { return m; }

    // Translation part (the last column).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    // OpenGL clip space (x, y, z in -1..1 after the divide) from a right-handed view space looking
    // down -z. Our world is left-handed with z forward, so the camera's view matrix must flip z
    // (Scale(1, 1, -1) * inverse of the camera's pose) before these apply.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 transpose() const;
    float determinant() const;
    // General inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;

    // Full projective transform, dividing by w (for projection matrices).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point, ignoring the bottom row (faster; for TRS-style matrices).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

// Row by row, "(m00, m01, m02, m03); (m10, ...); ...", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& v);

}  // namespace engine
