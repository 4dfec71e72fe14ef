// Interpolated bodies are drawn between their last two physics states: with 50 Hz steps under
// 60 Hz frames the simulated pose stands still one frame in six, the drawn one never does, and
// nothing the simulation reads changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kSpeed = 6;  // m/s along z: 0.1 m a frame, 0.12 m a step

class InterpolationTest : public ::testing::Test {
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

    // A weightless box gliding along z at kSpeed, far from anything it could touch.
    static Rigidbody* Glider(float x, RigidbodyInterpolation mode) {
        GameObject* go = GameObject::Create("glider");
        go->transform()->set_position(Vector3(x, 5, 0));
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->drag = 0;
        rb->angularDrag = 0;
        rb->interpolation = mode;
        rb->set_velocity(Vector3(0, 0, kSpeed));
        return rb;
    }

    struct Sample {
        float simulated, drawn;
    };
    static std::vector<Sample> Frames(const Transform* t, int n) {
        std::vector<Sample> out;
        for (int i = 0; i < n; ++i) {
            World::Get().Frame();
            out.push_back({t->position().z, DrawnPoses::Position(*t).z});
        }
        return out;
    }
};

TEST_F(InterpolationTest, TheDrawnPoseAdvancesEveryFrameWhereTheSimulatedOneStallsOneFrameInSix) {
    Rigidbody* rb = Glider(0, RigidbodyInterpolation::Interpolate);
    Frames(rb->transform(), 6);  // under way, with two states behind it
    const std::vector<Sample> s = Frames(rb->transform(), 25);
    int stalls = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const float simulated_step = s[i].simulated - s[i - 1].simulated;
        const float drawn_step = s[i].drawn - s[i - 1].drawn;
        stalls += simulated_step == 0 ? 1 : 0;
        EXPECT_NEAR(drawn_step, kSpeed / 60, 1e-3f) << "frame " << i;
        // A step behind the simulation at most, never ahead of it.
        EXPECT_LE(s[i].drawn, s[i].simulated + 1e-4f) << "frame " << i;
        EXPECT_GE(s[i].drawn, s[i].simulated - kSpeed * 0.02f - 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(stalls, 4);  // 24 frames: four turns of the 50/60 beat, one stalled frame each
}

TEST_F(InterpolationTest, ABodyThatDoesNotAskIsDrawnWhereItIs) {
    Rigidbody* rb = Glider(0, RigidbodyInterpolation::None);
    for (const Sample& s : Frames(rb->transform(), 12)) EXPECT_EQ(s.drawn, s.simulated);
}

TEST_F(InterpolationTest, TheSimulationIsTheSameWithAndWithoutIt) {
    // Two gliders far apart, one interpolated: their simulated paths match bit for bit.
    Rigidbody* smooth = Glider(-100, RigidbodyInterpolation::Interpolate);
    Rigidbody* plain = Glider(100, RigidbodyInterpolation::None);
    smooth->transform()->set_rotation(Quaternion::Euler(0, 10, 0));
    plain->transform()->set_rotation(Quaternion::Euler(0, 10, 0));
    smooth->set_angularVelocity(Vector3(0, 1, 0));
    plain->set_angularVelocity(Vector3(0, 1, 0));
    for (int i = 0; i < 40; ++i) {
        World::Get().Frame();
        ASSERT_EQ(smooth->transform()->position().z, plain->transform()->position().z) << "frame " << i;
        ASSERT_EQ(smooth->transform()->rotation().y, plain->transform()->rotation().y) << "frame " << i;
        ASSERT_EQ(smooth->velocity().z, plain->velocity().z) << "frame " << i;
    }
    EXPECT_NE(DrawnPoses::Rotation(*smooth->transform()).y, smooth->transform()->rotation().y);
}

TEST_F(InterpolationTest, AJumpMadeByCodeIsDrawnAtOnceNotSweptThrough) {
    Rigidbody* rb = Glider(0, RigidbodyInterpolation::Interpolate);
    Frames(rb->transform(), 10);
    // Placed between steps: drawn where it was put in that very frame.
    struct Mover : Component {
        Transform* target = nullptr;
        bool armed = false;
        void LateUpdate() override {
            if (!armed) return;
            armed = false;
            target->set_position(Vector3(0, 5, 500));
        }
    };
    auto* mover = GameObject::Create("mover")->AddComponent<Mover>();
    mover->target = rb->transform();
    mover->armed = true;
    World::Get().Frame();
    EXPECT_EQ(DrawnPoses::Position(*rb->transform()).z, 500);
    // And the frames after it start from there.
    for (const Sample& s : Frames(rb->transform(), 3)) {
        EXPECT_GE(s.drawn, 500);
        EXPECT_LT(s.drawn, 501);
    }
}

TEST_F(InterpolationTest, ChildrenAndAFollowingCameraAreDrawnWithTheBody) {
    Rigidbody* rb = Glider(0, RigidbodyInterpolation::Interpolate);
    rb->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
    rb->set_angularVelocity(Vector3(0, 2, 0));
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform()->SetParent(rb->transform(), false);
    wheel->transform()->set_localPosition(Vector3(1, -0.5f, 1.5f));
    auto* look = wheel->AddComponent<MeshRenderer>();
    look->mesh = MeshKind::Box;
    look->sharedMaterial = std::make_shared<Material>();
    GameObject* eye = GameObject::Create("eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 1000;
    DrawnPoses::Follow(eye->transform(), rb->transform());

    World::Get().Frame();
    World::Get().Frame();
    bool apart = false;
    for (int i = 0; i < 12; ++i) {
        World::Get().Frame();
        // The camera is placed from the body as a chase camera is, after the step.
        eye->transform()->set_position(rb->transform()->position() + Vector3(-10, 2, 0));
        const Transform* body = rb->transform();
        const Vector3 offset = DrawnPoses::Position(*body) - body->position();
        apart |= offset.magnitude() > 1e-3f;
        // The wheel keeps its place on the body as drawn: the drawn body's own transform of its
        // local point.
        const Vector3 wheel_drawn =
            DrawnPoses::Position(*body) + DrawnPoses::Rotation(*body) * Vector3(1, -0.5f, 1.5f);
        const Vector3 wheel_model = DrawnPoses::Model(*wheel->transform()).MultiplyPoint3x4(Vector3(0, 0, 0));
        EXPECT_LT((wheel_model - wheel_drawn).magnitude(), 1e-4f) << "frame " << i;
        const Vector3 eye_drawn = DrawnPoses::Position(*eye->transform());
        EXPECT_LT((eye_drawn - (eye->transform()->position() + offset)).magnitude(), 1e-4f) << "frame " << i;
        // The draws are made at the drawn pose.
        const auto draws = CollectDraws(*camera, ViewMatrix(eye_drawn, Quaternion::Euler(0, 90, 0)));
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_LT((draws[0].model.MultiplyPoint3x4(Vector3(0, 0, 0)) - wheel_drawn).magnitude(), 1e-4f);
    }
    EXPECT_TRUE(apart);  // the frames did fall between steps
    DrawnPoses::Follow(eye->transform(), nullptr);
    EXPECT_EQ(DrawnPoses::Position(*eye->transform()).z, eye->transform()->position().z);
}

}  // namespace
}  // namespace engine
