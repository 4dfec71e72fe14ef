#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds();
    // The cached box is reused while the vertex buffer's address and count both match those it was
    // computed from.
    if (bounds_of_ == vertices.data() && bounds_count_ == vertices.size()) return bounds_;
    // Starts from the first vertex rather than the origin, which would otherwise be included in
    // the box of a mesh lying away from it.
    Bounds b(vertices.front(), Vector3(0, 0, 0));
    for (const auto& v : vertices) b.Encapsulate(v);
    bounds_ = b;
    bounds_of_ = vertices.data();
    bounds_count_ = vertices.size();
    return b;
}

void Mesh::RecalculateNormals() {
    // Starts from zero because the loop below accumulates; one or two leftover indices at the end
    // of the list are ignored.
    normals.assign(vertices.size(), Vector3(0, 0, 0));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& a = vertices[triangles[i]];
        const Vector3& b = vertices[triangles[i + 1]];
        const Vector3& c = vertices[triangles[i + 2]];
        // Clockwise front faces in a left-handed world.
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The cross product is not normalised first: its length is twice the triangle's area, so
        // larger triangles weigh more at a shared vertex.
        for (int k = 0; k < 3; ++k) normals[triangles[i + k]] = normals[triangles[i + k]] + n;
    }
    for (auto& n : normals) n = n.normalized();
}

namespace {

// Splits the quad along a-c and leaves normals alone, so callers must run RecalculateNormals after
// the last quad.
void AddQuad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // a-b-c-d clockwise seen from the front
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.uv.insert(m.uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    Vector3 h = size * 0.5f;
    // Indices 0 to 3 are the -z face and 4 to 7 the matching corners at +z. Each face gets its own
    // four vertices, 24 in all, for flat shading.
    Vector3 p[8] = {{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z},
                    {-h.x, -h.y, h.z},  {-h.x, h.y, h.z},  {h.x, h.y, h.z},  {h.x, -h.y, h.z}};
    AddQuad(*m, p[0], p[1], p[2], p[3]);  // front (-z)
    AddQuad(*m, p[7], p[6], p[5], p[4]);  // back (+z)
    AddQuad(*m, p[4], p[5], p[1], p[0]);  // left
    AddQuad(*m, p[3], p[2], p[6], p[7]);  // right
    AddQuad(*m, p[1], p[5], p[6], p[2]);  // top
    AddQuad(*m, p[4], p[0], p[3], p[7]);  // bottom
    m->RecalculateNormals();
    return m;
}

// Lies in the xy plane, centred on the origin, with its front towards -z.
std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    float w = width * 0.5f, h = height * 0.5f;
    AddQuad(*m, {-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0});
    m->RecalculateNormals();
    return m;
}

// Centred on the origin with its axis along y. Each segment adds a side quad and one triangle for
// each cap, ten vertices in total. Fewer than three segments are raised to three, the least that
// encloses a volume.
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    segments = std::max(3, segments);
    float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        Vector3 b0(radius * std::cos(a0), -h, radius * std::sin(a0)),
            b1(radius * std::cos(a1), -h, radius * std::sin(a1));
        Vector3 t0(b0.x, h, b0.z), t1(b1.x, h, b1.z);
        AddQuad(*m, b0, t0, t1, b1);
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        // The top triangle lists t1 before t0 and the bottom one b0 before b1: the caps face
        // opposite ways, so their orders must differ to keep both fronts outward.
        m->vertices.insert(m->vertices.end(), {Vector3(0, h, 0), t1, t0, Vector3(0, -h, 0), b0, b1});
        m->uv.insert(m->uv.end(), 6, Vector2(0.5f, 0.5f));
        m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 5});
    }
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    segments = std::max(4, segments);
    // Half as many rings as segments keeps the angular steps about equal, since latitude spans pi
    // and longitude 2 pi. The minimum of four segments gives two rings.
    int rings = segments / 2;
    // Ring 0 is the top pole and the last ring the bottom one. At a pole both upper or both lower
    // corners of a quad coincide, so one of its triangles has no area.
    auto point = [&](int ring, int seg) {
        float theta = Mathf::PI * ring / rings, phi = 2 * Mathf::PI * seg / segments;
        return Vector3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                       radius * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            AddQuad(*m, point(r + 1, s), point(r, s), point(r, s + 1), point(r + 1, s + 1));
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<Mesh> Mesh::RoadStrip(const std::vector<Vector2>& centre_line, float width, float thickness) {
    // The road runs along z (the direction of travel), rises in y, spans x.
    auto m = std::make_shared<Mesh>();
    m->name = "road";
    float w = width * 0.5f;
    for (size_t i = 0; i + 1 < centre_line.size(); ++i) {
        Vector2 a = centre_line[i], b = centre_line[i + 1];
        AddQuad(*m, {-w, a.y, a.x}, {-w, b.y, b.x}, {w, b.y, b.x}, {w, a.y, a.x});  // top
        AddQuad(*m, {w, a.y - thickness, a.x}, {w, a.y, a.x}, {w, b.y, b.x},
                {w, b.y - thickness, b.x});  // the side the camera sees
        // Texture coordinates in road widths along the road, so a texture tiles square on it.
        const float ua = a.x / width, ub = b.x / width, t = thickness / width;
        const size_t n = m->uv.size();
        m->uv[n - 8] = Vector2(0, ua), m->uv[n - 7] = Vector2(0, ub), m->uv[n - 6] = Vector2(1, ub);
        m->uv[n - 5] = Vector2(1, ua), m->uv[n - 4] = Vector2(ua, 0), m->uv[n - 3] = Vector2(ua, t);
        m->uv[n - 2] = Vector2(ub, t), m->uv[n - 1] = Vector2(ub, 0);
    }
    m->RecalculateNormals();
    if (centre_line.size() >= 2) m->road_profile = {centre_line, width, thickness};
    return m;
}

// Null parts are skipped. The others need one normal and one uv per vertex, or the attributes of
// later parts would line up with the wrong vertices.
std::shared_ptr<Mesh> Mesh::Merge(const std::vector<std::shared_ptr<Mesh>>& parts) {
    auto m = std::make_shared<Mesh>();
    m->name = "merged";
    for (const auto& part : parts) {
        if (!part) continue;
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), part->vertices.begin(), part->vertices.end());
        m->normals.insert(m->normals.end(), part->normals.begin(), part->normals.end());
        m->uv.insert(m->uv.end(), part->uv.begin(), part->uv.end());
        // Indices shift by the vertices already merged: after a 24-vertex box, the next part's
        // index 0 becomes 24.
        for (uint32_t t : part->triangles) m->triangles.push_back(base + t);
    }
    return m;
}

void MeshFilter::set_mesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The renderer's cached bounds follow the new shape.
    GameObject::NoteComponentsChanged();
    if (Transform* t = transform()) t->MarkMoved();
}

// Once built, the mesh is returned as is, so the shape and road settings count only while mesh_ is
// null.
std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (mesh_) return mesh_;
    switch (shape) {
        case MeshShape::Box:
            mesh_ = Mesh::Box();
            break;
        case MeshShape::Quad:
            mesh_ = Mesh::Quad();
            break;
        case MeshShape::Cylinder:
            mesh_ = Mesh::Cylinder();
            break;
        case MeshShape::Sphere:
            mesh_ = Mesh::Sphere();
            break;
        case MeshShape::Road:
            mesh_ = Mesh::RoadStrip(road_points, road_width, road_thickness);
            break;
    }
    return mesh_;
}

}  // namespace engine
