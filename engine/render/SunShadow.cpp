#include "engine/render/SunShadow.h"

#include <cmath>

namespace engine {

Matrix4x4 SunShadowMatrix(const Vector3& to_light, const Vector3& focus, const SunShadowFrame& frame) {
    // The light travels along f; r and u span the square across it.
    const Vector3 f = (to_light * -1.0f).normalized();
    const Vector3 up = std::abs(f.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 r = Vector3::Cross(up, f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Snapped across the light to the map's texels; along it the depth may slide freely.
    const float texel = 2 * frame.halfSize / static_cast<float>(frame.mapSize);
    const float x = std::floor(Vector3::Dot(focus, r) / texel) * texel;
    const float y = std::floor(Vector3::Dot(focus, u) / texel) * texel;
    const float z = Vector3::Dot(focus, f);
    Matrix4x4 m;
    const Vector3 axes[3] = {r, u, f};
    const float centre[3] = {x, y, z};
    const float scale[3] = {1 / frame.halfSize, 1 / frame.halfSize, 1 / frame.depthHalf};
    for (int row = 0; row < 3; ++row) {
        m(row, 0) = axes[row].x * scale[row];
        m(row, 1) = axes[row].y * scale[row];
        m(row, 2) = axes[row].z * scale[row];
        m(row, 3) = -centre[row] * scale[row];
    }
    return m;
}

Vector3 ViewFocus(const Matrix4x4& view_projection, float distance) {
    const Matrix4x4 inverse = view_projection.inverse();
    auto unproject = [&](float ndc_z) {
        const float v[4] = {0, 0, ndc_z, 1};
        float out[4] = {};
        for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 4; ++c) out[row] += inverse(row, c) * v[c];
        return Vector3(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
    };
    const Vector3 near = unproject(-1), far = unproject(1);
    return near + (far - near).normalized() * distance;
}

}  // namespace engine
