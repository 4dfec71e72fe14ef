// A road strip as the physics sees it: bodies rest on its surface wherever the profile puts it,
// slide over the joints between its pieces without catching, are not let through when they
// fall fast, and queries (rays, spheres) read the surface exactly and meet the road once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class RoadPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Reset();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
    }
    void TearDown() override {
        World::Reset();
        Physics::Reset();
        Log::SetEcho(true);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame();
    }

    static MeshCollider* Road(const std::vector<Vector2>& line, const Vector3& at = Vector3(0, 0, 0),
                              float friction = 0.6f) {
        GameObject* road = GameObject::Create("road");
        road->transform()->set_position(at);
        road->AddComponent<MeshFilter>()->set_mesh(Mesh::RoadStrip(line, 8, 1));
        auto* collider = road->AddComponent<MeshCollider>();
        collider->friction = friction;
        return collider;
    }

    static Rigidbody* Crate(const Vector3& at, float friction = 0.6f) {
        GameObject* crate = GameObject::Create("crate");
        crate->transform()->set_position(at);
        crate->AddComponent<BoxCollider>()->friction = friction;
        auto* rb = crate->AddComponent<Rigidbody>();
        rb->mass = 10;
        rb->ApplySettings();
        return rb;
    }
};

// A valley, a crest and a long straight made of many points, as the level tool writes curves.
std::vector<Vector2> RollingLine() {
    std::vector<Vector2> line{Vector2(-40, 0)};
    for (int i = 1; i <= 20; ++i) line.push_back(Vector2(-40 + i * 2.0f, 0));  // straight, in pieces
    line.push_back(Vector2(10, 1));                                            // up 1 in 10
    line.push_back(Vector2(20, 1.5f));                                         // gentler: a crest
    line.push_back(Vector2(30, 0.5f));                                         // down: a valley after
    line.push_back(Vector2(60, 0.5f));
    return line;
}

// Height of the line at z, worked out by hand from the points above.
float RollingHeight(float z) {
    if (z <= 0) return 0;
    if (z <= 10) return z / 10;
    if (z <= 20) return 1 + (z - 10) / 20;
    if (z <= 30) return 1.5f - (z - 20) / 10;
    return 0.5f;
}

TEST_F(RoadPhysicsTest, RaysReadTheSurfaceExactlyAndMeetTheRoadOnce) {
    MeshCollider* road = Road(RollingLine());
    for (float z : {-29.0f, -13.0f, 5.0f, 15.0f, 25.0f, 45.0f}) {
        SCOPED_TRACE(z);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(1, 10, z), Vector3(0, -1, 0), &hit));
        EXPECT_NEAR(hit.point.y, RollingHeight(z), 1e-4f);
        EXPECT_EQ(hit.collider, road);
        EXPECT_GT(hit.normal.y, 0.99f);
        EXPECT_EQ(Physics::RaycastAll(Vector3(1, 10, z), Vector3(0, -1, 0), 20).size(), 1u);
    }
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 5), 2), (std::vector<Collider*>{road}));
}

// Dropped, thrown down fast, or on a road placed away from the origin: a crate ends up resting
// on the surface (its centre half its size above it), not in it or under it.
TEST_F(RoadPhysicsTest, ACrateComesToRestOnTheSurface) {
    struct Case {
        const char* name;
        Vector3 road_at;
        float z;
        float drop_speed;
    };
    const Case cases[] = {
        {"straight made of pieces", Vector3(0, 0, 0), -17, 0},
        {"the end of the straight", Vector3(0, 0, 0), -1.5f, 0},
        {"after the valley", Vector3(0, 0, 0), 45, 0},
        {"thrown down at 60 m/s", Vector3(0, 0, 0), -25, 60},
        {"road moved up and along", Vector3(0, 3, 100), 145, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
        Road(RollingLine(), c.road_at);
        Rigidbody* crate = Crate(Vector3(0, c.road_at.y + 4, c.z));
        crate->set_velocity(Vector3(0, -c.drop_speed, 0));
        Frames(180);
        const float surface = c.road_at.y + RollingHeight(c.z - c.road_at.z);
        EXPECT_NEAR(crate->transform()->position().y, surface + 0.5f, 0.05f);
        EXPECT_LT(crate->velocity().magnitude(), 0.05f);
    }
}

// Without friction a crate keeps its speed along the road: a joint between two pieces that
// stuck up or pushed back would take speed off it or throw it up.
TEST_F(RoadPhysicsTest, ACrateSlidesOverTheJointsWithoutCatching) {
    Road(RollingLine(), Vector3(0, 0, 0), 0);
    Rigidbody* crate = Crate(Vector3(0, 0.52f, -39), 0);
    Frames(30);  // settled on the straight
    crate->set_velocity(Vector3(0, 0, 12));
    float lowest_speed = 12, highest_lift = 0;
    for (int i = 0; i < 300 && crate->transform()->position().z < -1; ++i) {
        Frames(1);
        lowest_speed = std::min(lowest_speed, crate->velocity().z);
        highest_lift = std::max(highest_lift, crate->transform()->position().y - 0.5f);
    }
    EXPECT_GT(crate->transform()->position().z, -1);  // it got to the end of the straight
    EXPECT_GT(lowest_speed, 11.8f);
    EXPECT_LT(highest_lift, 0.02f);
}

}  // namespace
}  // namespace engine
