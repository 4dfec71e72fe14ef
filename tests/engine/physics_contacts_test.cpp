// Contact messages when a handler changes the world while they are going out: the messages the
// step found still reach everyone, and a pair that came apart that way is left once and entered
// again when it touches again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// What the floor hears, in order, as "Enter a" / "Exit b"; stays are counted apart.
struct FloorLog : Component {
    std::vector<std::string> events;
    int stays = 0;
    void OnCollisionEnter(const Collision& c) override { events.push_back("Enter " + c.gameObject->name()); }
    void OnCollisionStay(const Collision&) override { stays++; }
    void OnCollisionExit(const Collision& c) override { events.push_back("Exit " + c.gameObject->name()); }
};

// On its first touch of the floor, switches another crate's collider off.
struct SwitchOff : Component {
    Collider* target = nullptr;
    void OnCollisionEnter(const Collision&) override {
        if (target) target->set_enabled(false);
        target = nullptr;
    }
};

class PhysicsContactsTest : public ::testing::Test {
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
    static Rigidbody* Crate(const char* name, float x) {
        GameObject* crate = GameObject::Create(name);
        crate->transform()->set_position(Vector3(x, 0.5f, 0));
        crate->AddComponent<BoxCollider>();
        auto* rb = crate->AddComponent<Rigidbody>();
        rb->mass = 10;
        rb->ApplySettings();
        return rb;
    }
};

TEST_F(PhysicsContactsTest, AColliderSwitchedOffByAHandlerStillGetsThisStepsMessagesAndLeavesOnce) {
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->set_position(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
    auto* log = floor->AddComponent<FloorLog>();
    // Made in this order, the pairs go out a first, then b (the order of the objects' handles).
    Rigidbody* a = Crate("a", -2);
    Rigidbody* b = Crate("b", 2);
    auto* b_collider = b->gameObject()->GetComponent<BoxCollider>();
    a->gameObject()->AddComponent<SwitchOff>()->target = b_collider;

    Frames(3);
    // b's touch was found in the same step as a's and is delivered although a's handler has
    // switched b's collider off by then.
    ASSERT_GE(log->events.size(), 2u);
    EXPECT_EQ(log->events[0], "Enter a");
    EXPECT_EQ(log->events[1], "Enter b");
    Frames(30);  // b falls through the floor
    EXPECT_LT(b->transform()->position().y, -0.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Enter a", "Enter b", "Exit b"}));

    // Back on the floor with its collider: a new touch, entered once more.
    b->transform()->set_position(Vector3(2, 0.5f, 0));
    b->set_velocity(Vector3(0, 0, 0));
    b_collider->set_enabled(true);
    const int stays_before = log->stays;
    Frames(10);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Enter a", "Enter b", "Exit b", "Enter b"}));
    EXPECT_GT(log->stays, stays_before);
}

}  // namespace
}  // namespace engine
