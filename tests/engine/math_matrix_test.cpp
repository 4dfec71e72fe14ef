/*
 * Pins down the conventions of Matrix4x4: points are multiplied on the right, storage is
 * column-major, and projections look along negative z into a clip range of -1 to 1. Expected
 * values come from hand-worked numbers or from Quaternion and Vector3 arithmetic. Literal matrices
 * enter through FromRows, and the two matchers compare results within a stated float tolerance.
 * The tests share no state, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// A tolerance of 0 demands an exact match, as for GetPosition below. A NaN component makes the
// distance NaN and the comparison false, so the match fails.
MATCHER_P2(IsNear, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected)) {
    return Vector3::Distance(arg, expected) <= tolerance;
}

MATCHER_P(IsIdentityWithin, tolerance, "is the identity within " + ::testing::PrintToString(tolerance)) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (std::fabs(arg(row, col) - (row == col ? 1.0f : 0.0f)) > tolerance) return false;
        }
    }
    return true;
}

// Takes values in reading order, one row after another, and writes through operator() so callers
// need not know the storage order. Pass exactly 16: a seventeenth would address row 4, and a
// shorter list leaves the remaining elements as the default constructor set them.
Matrix4x4 FromRows(std::initializer_list<float> values) {
    Matrix4x4 m;
    int i = 0;
    for (float v : values) {
        // The seventh value has i = 6 and lands in row 1, column 2.
        m(i / 4, i % 4) = v;
        ++i;
    }
    return m;
}

struct NamedMatrix {
    std::string name;
    Matrix4x4 m;
};

// The tiny scale has determinant 0.01 cubed, about 1e-6, so an inverse that calls small
// determinants singular too eagerly fails here. The mirrored case has a negative one, -1 * 0.5 * 2
// = -1.
TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    const std::vector<NamedMatrix> cases = {
        {"identity", Matrix4x4::identity},
        {"trs", Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4})},
        {"trs mirrored", Matrix4x4::TRS({-5, 0, 9}, Quaternion::Euler(-80, 170, 5), {-1, 0.5f, 2})},
        {"tiny scale", Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(0, 45, 0), {0.01f, 0.01f, 0.01f})},
        {"perspective", Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000)},
        {"ortho", Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.1f, 100)},
        // Dense, with a zero on the diagonal so elimination has to swap rows.
        {"general", FromRows({0, 2, -1, 3, 4, 1, 0, -2, -3, 5, 2, 1, 1, -1, 3, 2})},
    };
    for (const NamedMatrix& c : cases) {
        const Matrix4x4 inv = c.m.inverse();
        EXPECT_THAT(inv * c.m, IsIdentityWithin(1e-4f)) << c.name;
        EXPECT_THAT(c.m * inv, IsIdentityWithin(1e-4f)) << c.name;
    }
}

// Squashing y to 0 loses information, so no true inverse exists. The agreed answer is a matrix of
// exact zeros, not infinities or NaN from dividing by the determinant.
TEST(Matrix4x4Test, SingularMatrixHasZeroInverseAndDeterminant) {
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    const Matrix4x4 inv = flat.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inv.m[i], 0.0f) << i;
    // Two equal rows.
    EXPECT_EQ(FromRows({1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 1, 5, 6, 7, 8}).determinant(), 0.0f);
}

// Rotation and translation leave volume alone, so the TRS determinant is just 2 * 3 * 4 = 24.
// Mirroring one axis turns the sign negative.
TEST(Matrix4x4Test, DeterminantIsTheVolumeScale) {
    EXPECT_NEAR(Matrix4x4::TRS({7, 8, 9}, Quaternion::Euler(30, 60, 90), {2, 3, 4}).determinant(), 24.0f,
                1e-3f);
    EXPECT_NEAR(Matrix4x4::Scale({-1, 1, 1}).determinant(), -1.0f, 1e-6f);
    // Expanding along the first row gives -2 * 26 - 1 * 55 - 3 * 79 = -344.
    EXPECT_NEAR(FromRows({0, 2, -1, 3, 4, 1, 0, -2, -3, 5, 2, 1, 1, -1, 3, 2}).determinant(), -344.0f, 1e-3f);
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    Vector3 point;
};

// In the second case (1, 0, 0) scales to (2, 0, 0), the 90 degree yaw takes it to (0, 0, -2), and
// the translation gives (10, 0, -2). Another order would end elsewhere.
TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const std::vector<TrsCase> cases = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}},
        {{10, 0, 0}, {0, 90, 0}, {2, 1, 1}, {1, 0, 0}},
        {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}, {-1, 0.5f, 2}},
        {{-4, 5, -6}, {-80, 170, 5}, {-1, 0.5f, 2}, {3, 3, -3}},
    };
    for (const TrsCase& c : cases) {
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, c.point);
        // The bottom row of a TRS matrix is 0 0 0 1, so w stays 1 and both point functions must
        // agree.
        EXPECT_THAT(m.MultiplyPoint3x4(c.point), IsNear(expected, 1e-4f)) << c.point;
        EXPECT_THAT(m.MultiplyPoint(c.point), IsNear(expected, 1e-4f)) << c.point;
        // Directions ignore the translation.
        EXPECT_THAT(m.MultiplyVector(c.point), IsNear(rotation * Vector3::Scale(c.scale, c.point), 1e-4f));
        // Same as composing the three simple matrices.
        const Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale);
        EXPECT_THAT(composed.MultiplyPoint3x4(c.point), IsNear(expected, 1e-4f));
    }
}

// Element (row, col) sits at index col * 4 + row. The translation is column 3 and so fills 12 to
// 14, while the scale lies on the diagonal at 0, 5 and 10.
TEST(Matrix4x4Test, StorageIsColumnMajorForOpenGl) {
    const Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::identity, {2, 3, 4});
    const float* d = m.data();
    EXPECT_EQ(d[12], 7.0f);
    EXPECT_EQ(d[13], 8.0f);
    EXPECT_EQ(d[14], 9.0f);
    EXPECT_EQ(d[15], 1.0f);
    EXPECT_EQ(d[0], 2.0f);
    EXPECT_EQ(d[5], 3.0f);
    EXPECT_EQ(d[10], 4.0f);
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_THAT(m.GetPosition(), IsNear(Vector3(7, 8, 9), 0));
}

// With move * turn, forward first turns to (1, 0, 0) and then moves to (11, 0, 0). With turn *
// move it first moves to (10, 0, 1) and then turns to (1, 0, -10).
TEST(Matrix4x4Test, ProductAppliesTheRightHandSideFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    const Vector3 p = Vector3::forward;
    EXPECT_THAT((move * turn).MultiplyPoint3x4(p), IsNear(Vector3(11, 0, 0), 1e-5f));
    EXPECT_THAT((turn * move).MultiplyPoint3x4(p), IsNear(Vector3(1, 0, -10), 1e-5f));

    const Matrix4x4 a = FromRows({0, 2, -1, 3, 4, 1, 0, -2, -3, 5, 2, 1, 1, -1, 3, 2});
    const Matrix4x4 b = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(5, 6, 7), {1, 2, 1});
    const Vector3 q{0.5f, -1, 2};
    // The bottom row of a is 1 -1 3 2, so this also covers the divide by w.
    EXPECT_THAT((a * b).MultiplyPoint(q), IsNear(a.MultiplyPoint(b.MultiplyPoint(q)), 1e-4f));
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumnsAndInvertsRotations) {
    const Matrix4x4 a = FromRows({0, 2, -1, 3, 4, 1, 0, -2, -3, 5, 2, 1, 1, -1, 3, 2});
    const Matrix4x4 t = a.transpose();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) EXPECT_EQ(t(row, col), a(col, row));
    }
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(33, 44, 55));
    EXPECT_THAT(r.transpose() * r, IsIdentityWithin(1e-5f));
}

// At depth 10 with a 60 degree field of view, half_height is 10 * tan(30), about 5.77, and the
// half width is twice that. Dividing by w, which equals the depth, brings both to 1.
TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToTheClipCube) {
    const float fov = 60, aspect = 2, near = 0.5f, far = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, near, far);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -near}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -far}).z, 1.0f, 1e-4f);
    // The edges of the field of view land on the edges of the screen, at any depth.
    const float depth = 10, half_height = depth * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const Vector3 top_right = p.MultiplyPoint({half_height * aspect, half_height, -depth});
    EXPECT_NEAR(top_right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(top_right.y, 1.0f, 1e-5f);
    EXPECT_GT(top_right.z, -1.0f);
    EXPECT_LT(top_right.z, 1.0f);
}

// The box is off centre on purpose, so a missing offset shows up. Its middle is (-2, 1.5, -25.5),
// which must land on the origin.
TEST(Matrix4x4Test, OrthoMapsTheBoxToTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-8, 4, -3, 6, 1, 50);
    EXPECT_THAT(o.MultiplyPoint({-8, -3, -1}), IsNear(Vector3(-1, -1, -1), 1e-5f));
    EXPECT_THAT(o.MultiplyPoint({4, 6, -50}), IsNear(Vector3(1, 1, 1), 1e-5f));
    EXPECT_THAT(o.MultiplyPoint({-2, 1.5f, -25.5f}), IsNear(Vector3(0, 0, 0), 1e-5f));
}

TEST(Matrix4x4Test, FlippedViewPutsPointsInFrontOfALeftHandedCameraOnScreen) {
    // Camera at (0, 2, -10) looking along world forward; a point ahead of it and to its right.
    const Matrix4x4 pose = Matrix4x4::TRS({0, 2, -10}, Quaternion::identity, Vector3::one);
    // The pose looks along positive z but Perspective expects negative z ahead. The point (1, 2,
    // 0) becomes (1, 0, 10) in camera space and (1, 0, -10) after the flip, which has to come
    // after the inverse.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
    const Matrix4x4 clip = Matrix4x4::Perspective(60, 1, 0.3f, 100) * view;
    const Vector3 ahead_right = clip.MultiplyPoint({1, 2, 0});
    EXPECT_GT(ahead_right.x, 0.0f);  // right stays right
    EXPECT_NEAR(ahead_right.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead_right.z, -1.0f);
    EXPECT_LT(ahead_right.z, 1.0f);
    // Behind the camera is outside the clip range (w < 0 flips it past the near plane).
    const Vector3 behind = clip.MultiplyPoint({0, 2, -20});
    // Here w is -10 and z comes out near 1.07, beyond the far side of the range.
    EXPECT_FALSE(behind.z > -1.0f && behind.z < 1.0f);
}

}  // namespace
}  // namespace engine
