#pragma once
// Meshes: vertex data built procedurally (the game's models are chunky low-poly shapes),
// shared by renderers and mesh colliders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;  // three indices per triangle, clockwise seen from the front

    // What a road strip was built from (empty for every other mesh): the physics meets a road as
    // one convex slab per straight piece of this line rather than as its triangles.
    struct RoadProfile {
        std::vector<Vector2> centre_line;  // (z, y) as RoadStrip takes it
        float width = 0, thickness = 0;
    };
    RoadProfile road_profile;

    // Computed once and kept: meshes are built, then shared and never edited in place (the
    // GPU copy makes the same assumption). A mesh refilled with new vertices is measured again.
    Bounds bounds() const;
    size_t triangleCount() const { return triangles.size() / 3; }
    void RecalculateNormals();

    // Unit-sized primitives centred on the origin.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1, 1, 1));
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1,
                                          int segments = 16);  // along y
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12);
    // A road strip through the given centre points (x of each point: distance along the road,
    // which is world z; y: height), `width` across in x, its top facing up and the side the
    // camera sees (+x) dropping by `thickness`.
    static std::shared_ptr<Mesh> RoadStrip(const std::vector<Vector2>& centre_line, float width,
                                           float thickness);
    // Several meshes in one (their vertices already placed).
    static std::shared_ptr<Mesh> Merge(const std::vector<std::shared_ptr<Mesh>>& parts);

private:
    mutable Bounds bounds_;
    mutable const Vector3* bounds_of_ = nullptr;  // the vertex storage bounds_ was measured on
    mutable size_t bounds_count_ = 0;
};

// Where an object's mesh comes from: a primitive by kind, or a road strip by its points.
enum class MeshShape { Box, Quad, Cylinder, Sphere, Road };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::pair<MeshShape, const char*> values[] = {{MeshShape::Box, "box"},
                                                                   {MeshShape::Quad, "quad"},
                                                                   {MeshShape::Cylinder, "cylinder"},
                                                                   {MeshShape::Sphere, "sphere"},
                                                                   {MeshShape::Road, "road"}};
};

class MeshFilter : public Component {
public:
    MeshShape shape = MeshShape::Box;
    std::vector<Vector2> road_points;  // for a road
    float road_width = 4;
    float road_thickness = 1;

    static void Fields(FieldList<MeshFilter>& f);

    // Built on first use from the authored shape, or set by code.
    std::shared_ptr<Mesh> mesh();
    void set_mesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
