// Which meshes may lose their back faces when drawn: closed shells whose faces turn outwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShell.h"

namespace engine {
namespace {

std::shared_ptr<Mesh> Flipped(const Mesh& mesh) {
    auto out = std::make_shared<Mesh>(mesh);
    for (size_t t = 0; t < out->triangles.size(); t += 3)
        std::swap(out->triangles[t + 1], out->triangles[t + 2]);
    return out;
}

TEST(MeshShellTest, ThePrimitiveSolidsAreClosedAndTurnOutwards) {
    // The sphere's seam and poles are computed twice (and its poles are slivers): they must still meet.
    for (const auto& mesh : {Mesh::Box(), Mesh::Box(Vector3(30, 0.2f, 30)), Mesh::Sphere(),
                             Mesh::Sphere(2, 7), Mesh::Cylinder(), Mesh::Cylinder(0.5f, 2.0f, 5)})
        EXPECT_TRUE(IsClosedOutwardShell(*mesh))
            << mesh->name << " with " << mesh->triangleCount() << " triangles";
}

TEST(MeshShellTest, OpenOrInsideOutMeshesKeepTheirBackFaces) {
    auto open_box = std::make_shared<Mesh>(*Mesh::Box());
    open_box->triangles.resize(open_box->triangles.size() - 6);  // without its bottom
    // Every edge matched, but the outer shell turns inwards.
    auto mixed = Mesh::Merge({Mesh::Box(), Flipped(*Mesh::Box(Vector3(3, 3, 3)))});
    // A face wound the wrong way round leaves its edges unmatched.
    auto one_wrong = std::make_shared<Mesh>(*Mesh::Box());
    std::swap(one_wrong->triangles[1], one_wrong->triangles[2]);
    std::swap(one_wrong->triangles[4], one_wrong->triangles[5]);
    const struct {
        const char* what;
        std::shared_ptr<Mesh> mesh;
    } cases[] = {
        {"a quad", Mesh::Quad()},
        {"a road strip", Mesh::RoadStrip({{0, 0}, {10, 1}, {20, 0}}, 4, 1)},
        {"a box without its bottom", open_box},
        {"a box turned inside out", Flipped(*Mesh::Box())},
        {"a sphere turned inside out", Flipped(*Mesh::Sphere())},
        {"a box with one face wound the wrong way", one_wrong},
        {"a box inside a larger one turned inside out", mixed},
        {"two coincident boxes wound against each other", Mesh::Merge({Mesh::Box(), Flipped(*Mesh::Box())})},
        {"an empty mesh", std::make_shared<Mesh>()},
    };
    for (const auto& c : cases) EXPECT_FALSE(IsClosedOutwardShell(*c.mesh)) << c.what;
}

TEST(MeshShellTest, SeveralClosedSolidsMergedStayClosed) {
    auto a = std::make_shared<Mesh>(*Mesh::Box());
    auto b = std::make_shared<Mesh>(*Mesh::Sphere());
    for (Vector3& v : b->vertices) v = v + Vector3(5, 0, 0);
    EXPECT_TRUE(IsClosedOutwardShell(*Mesh::Merge({a, b})));
}

// What the GPU is given of a mesh: every triangle that covers something, however thin.
TEST(CoveringTrianglesTest, OnlyTrianglesWithTwoCornersInOnePlaceOrABadIndexAreLeftOut) {
    EXPECT_EQ(CoveringTriangles(*Mesh::Box()), Mesh::Box()->triangles);
    // Six rings of twelve quads: the first half of each quad of the top ring has two corners at
    // the pole, 12 of the 144 triangles. The bottom ring's corners at the other pole differ in
    // their last bits (sin(pi) is not 0 in floats), so those slivers stay.
    const auto sphere = Mesh::Sphere(0.5f, 12);
    ASSERT_EQ(sphere->triangleCount(), 144u);
    EXPECT_EQ(CoveringTriangles(*sphere).size(), 132u * 3);

    Mesh thin;
    thin.vertices = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1e-6f, 0), Vector3(1, 0, 0)};
    thin.triangles = {0, 1, 2,   // a micron high: thin but drawn (Vector3's == would call it a point)
                      0, 1, 3,   // two corners at (1, 0, 0)
                      0, 2, 7};  // an index past the vertices
    EXPECT_EQ(CoveringTriangles(thin), (std::vector<uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace engine
