/*
 * Builds a ribbon mesh from a polyline and an eye position. It drops repeated points, measures the
 * distance along the rest, emits a pair of vertices per point and joins neighbouring pairs with
 * two triangles. The result depends on the eye, so it has to be rebuilt when the eye moves.
 */
#include "engine/render/LineStrip.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

std::shared_ptr<Mesh> BuildLineStrip(const std::vector<Vector3>& input, const Vector3& eye,
                                     const LineStripStyle& style) {
    // Repeated points give no direction: keep the first of each run.
    std::vector<Vector3> points;
    for (const Vector3& p : input)
        if (points.empty() || (p - points.back()).sqrMagnitude() > 1e-10f) points.push_back(p);
    if (points.size() < 2) return nullptr;
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + (points[i] - points[i - 1]).magnitude();
    const float length = along.back();

    auto mesh = std::make_shared<Mesh>();
    mesh->name = "line";
    // Used only if the very first point already has no facing side.
    Vector3 last_side(0, 1, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3& p = points[i];
        // Inner points use the direction between their two neighbours, which smooths the bend; the
        // end points use their single segment.
        const Vector3 tangent =
            (points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1]).normalized();
        Vector3 side = Vector3::Cross(tangent, eye - p);
        // Looking straight down the line there is no facing side: keep the last one.
        side = side.sqrMagnitude() > 1e-12f ? side.normalized() : last_side;
        last_side = side;
        // Points at distances 0, 1 and 4 give f = 0, 0.25 and 1. With widths 0.2 to 1.0, the
        // middle one is 0.4 wide.
        const float f = length > 0 ? along[i] / length : 0;
        const float half = 0.5f * Mathf::Lerp(style.startWidth, style.endWidth, f);
        const Vector3 normal = (eye - p).normalized();
        const float u = f * style.textureScale.x + style.textureOffset.x;
        mesh->vertices.push_back(p - side * half);
        mesh->vertices.push_back(p + side * half);
        mesh->normals.push_back(normal);
        mesh->normals.push_back(normal);
        mesh->uv.push_back(Vector2(u, style.textureOffset.y));
        mesh->uv.push_back(Vector2(u, style.textureScale.y + style.textureOffset.y));
    }
    for (uint32_t i = 0; i + 1 < points.size(); ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Wound clockwise as seen from the eye, matching the mesh builders' front faces.
        mesh->triangles.insert(mesh->triangles.end(), {a, b, d, a, d, c});
    }
    return mesh;
}

}  // namespace engine
