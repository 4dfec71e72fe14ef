// The same scripted run gives the same world, bit for bit: a pile of crates knocked over by
// a heavy ball, hashed after three seconds of steps.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Plays one scripted physics scene three times in one process and expects the same 64-bit hash
// each time. RunOnce resets the world and physics, seeds the random stream, builds the scene and
// runs 180 frames; HashWorld then folds each object's position and rotation into one number by xor
// and multiply. The first run serves as the reference, so no expected hash is written down.
uint64_t HashWorld() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float v) {
        // Hashing the raw bits lets a difference in the last bit show, and 0.0 and -0.0 count as
        // different.
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (GameObject* go : World::Get().Objects()) {
        Vector3 p = go->transform()->position();
        Quaternion q = go->transform()->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
    return h;
}

uint64_t RunOnce() {
    World::Reset();
    Physics::Reset();
    AssembleEngine();  // the physics reset took its world out of the frame
    Random::InitState(7);
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->set_position(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->size = Vector3(50, 1, 50);
    for (int i = 0; i < 12; ++i) {
        GameObject* crate = GameObject::Create("crate");
        crate->transform()->set_position(
            Vector3(Random::Range(-0.3f, 0.3f), 0.5f + i * 1.02f, Random::Range(-0.3f, 0.3f)));
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>()->mass = 10;
    }
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->set_position(Vector3(0, 3, -6));
    ball->AddComponent<SphereCollider>()->radius = 0.8f;
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->mass = 80;
    rb->ApplySettings();
    rb->set_velocity(Vector3(0, 0, 12));
    for (int i = 0; i < 180; ++i) World::Get().Frame();
    uint64_t h = HashWorld();
    World::Reset();
    Physics::Reset();
    return h;
}

TEST(PhysicsDeterminismTest, TheSameRunHashesTheSameEveryTime) {
    Log::SetEcho(false);
    uint64_t first = RunOnce();
    EXPECT_EQ(RunOnce(), first);
    EXPECT_EQ(RunOnce(), first);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
