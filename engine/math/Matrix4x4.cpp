/*
 * Builds transform and projection matrices, multiplies them and inverts them. Everything goes
 * through the (row, column) accessor except MultiplyPoint, which indexes the column-major array
 * directly. The determinant and the inverse share one elimination routine, which signals a
 * singular matrix by returning exactly 0.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace engine {

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The terms below describe a pure rotation only for a unit quaternion. A quarter turn about y
    // has yy = wy = 1, so z forward (0, 0, 1) maps to (1, 0, 0).
    const Quaternion q = Quaternion::Normalize(rotation);
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 r;
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The rotation's columns scaled by the scale, then the position as the last column.
    Matrix4x4 r = Rotate(rotation);
    // Same result as Translate * Rotate * Scale without the two full products.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    // Starts from zero, not identity, because element (3, 3) must be 0 for w to be purely -z.
    Matrix4x4 r = zero;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Maps -zNear to -1 and -zFar to 1 after the divide. With planes 1 and 3 this row is -2z - 3:
    // z = -1 gives -1 over w = 1, z = -3 gives 3 over w = 3.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row stays, so w remains 1 and depth is linear. With left 0 and right
    // 800, x = 0 lands on -1 and x = 800 on 1.
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    }
    return r;
}

namespace {

// Gauss-Jordan elimination with partial pivoting, in double. Fills inv (if given) and returns the
// determinant, 0 for a singular matrix.
double Eliminate(const Matrix4x4& src, Matrix4x4* inv) {
    // The left half holds the source and the right half the identity. Row operations that turn the
    // left into the identity turn the right into the inverse.
    double a[4][8];
    double largest = 0.0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            a[row][col] = src(row, col);
            a[row][col + 4] = row == col ? 1.0 : 0.0;
            largest = std::fmax(largest, std::fabs(a[row][col]));
        }
    }
    if (largest == 0.0) return 0.0;
    // A pivot this far below the largest element is rounding noise: the rows were dependent.
    const double tiny = largest * 1e-12;

    // The determinant is the product of the pivots, negated once for each row swap.
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        // Leaves before inv is written, so the caller's matrix is untouched when singular.
        if (std::fabs(a[pivot][col]) <= tiny) return 0.0;
        if (pivot != col) {
            for (int k = 0; k < 8; ++k) std::swap(a[pivot][k], a[col][k]);
            det = -det;
        }
        const double p = a[col][col];
        det *= p;
        for (int k = 0; k < 8; ++k) a[col][k] /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            // Copied first, since the loop below overwrites a[row][col] while still needing its
            // old value; p above is copied for the same reason.
            const double factor = a[row][col];
            if (factor == 0.0) continue;
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[col][k];
        }
    }
    if (inv) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) (*inv)(row, col) = static_cast<float>(a[row][col + 4]);
        }
    }
    return det;
}

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(Eliminate(*this, nullptr));
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    // Tests the double result, as a tiny but valid determinant such as 1e-48 would become 0 as a
    // float.
    if (Eliminate(*this, &r) == 0.0) return zero;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    // The bottom row times the point; for a Perspective matrix this is -p.z.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return v / w;
}

}  // namespace engine
