#include "engine/render/MeshShell.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Positions on a fine grid: the corners a primitive computes twice (a sphere's seam) meet even
// when the two sums differ in their last bits.
using Point = std::tuple<long long, long long, long long>;

Point Snap(const Vector3& v, float step) {
    return {std::llround(v.x / step), std::llround(v.y / step), std::llround(v.z / step)};
}

}  // namespace

bool IsClosedOutwardShell(const Mesh& mesh) {
    if (mesh.triangles.size() < 12 || mesh.triangles.size() % 3 != 0) return false;  // a tetrahedron at least
    const Bounds bounds = mesh.bounds();
    const Vector3 size = bounds.size();
    const float extent = std::max(size.x, std::max(size.y, size.z));
    if (!(extent > 0)) return false;
    const float step = extent * 1e-5f;
    std::map<Point, int> ids;
    std::vector<int> id_of(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        id_of[i] = ids.emplace(Snap(mesh.vertices[i], step), static_cast<int>(ids.size())).first->second;
    // Each edge's uses, from the lower to the higher id minus the uses the other way round: a
    // closed, consistently wound shell leaves every count at zero.
    std::map<std::pair<int, int>, int> balance;
    double volume = 0;  // six times the signed volume; its sign says which way the faces turn
    const Vector3 centre = bounds.center;
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a >= id_of.size() || b >= id_of.size() || c >= id_of.size()) return false;
        const int ia = id_of[a], ib = id_of[b], ic = id_of[c];
        if (ia == ib || ib == ic || ia == ic) continue;  // a sliver at a pole: no area, no edge
        for (auto [from, to] : {std::pair{ia, ib}, std::pair{ib, ic}, std::pair{ic, ia}}) {
            if (from < to)
                ++balance[{from, to}];
            else
                --balance[{to, from}];
        }
        const Vector3 pa = mesh.vertices[a] - centre, pb = mesh.vertices[b] - centre,
                      pc = mesh.vertices[c] - centre;
        volume += static_cast<double>(Vector3::Dot(pa, Vector3::Cross(pb, pc)));
    }
    for (const auto& [edge, count] : balance)
        if (count != 0) return false;
    // Clockwise seen from the front in our left-handed world: an outward shell sums positive.
    return !balance.empty() && volume > 0;
}

std::vector<uint32_t> CoveringTriangles(const Mesh& mesh) {
    const std::vector<Vector3>& v = mesh.vertices;
    // Bit for bit: Vector3's == forgives a little arithmetic, and a small triangle is still drawn.
    auto same = [&](uint32_t i, uint32_t j) {
        return v[i].x == v[j].x && v[i].y == v[j].y && v[i].z == v[j].z;
    };
    std::vector<uint32_t> out;
    out.reserve(mesh.triangles.size());
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        if (same(a, b) || same(b, c) || same(a, c)) continue;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

}  // namespace engine
