// The draw step leaves out what the frame's visibility pass saw in no camera, and only that:
// a camera outside the pass, text, and what the pass has not judged yet still draw.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

TEST(RenderCulling, OnlyACameraOfThePassTrustsItsAnswer) {
    struct Case {
        bool wakes, visible, pass_ran, culled;
    } cases[] = {
        {true, false, true, true},    // seen by no camera of the pass
        {true, true, true, false},    // seen
        {false, false, true, false},  // a camera outside the pass judges nothing
        {true, false, false, false},  // no answer yet this frame
    };
    for (const Case& c : cases) {
        World::Reset();
        Camera* camera = GameObject::Create("cam")->AddComponent<Camera>();
        camera->wakesObjects = c.wakes;
        auto* renderer = GameObject::Create("box")->AddComponent<MeshRenderer>();
        renderer->set_visible(c.visible);
        EXPECT_EQ(CulledByVisibility(*camera, *renderer, c.pass_ran), c.culled)
            << c.wakes << c.visible << c.pass_ran;
    }
    World::Reset();
}

// Counts what each camera pass drew, by the camera's position in the draw order.
class DrawCounter : public RenderDevice {
public:
    void BeginFrame(int, int) override { meshes.clear(), texts.clear(); }
    void BeginCamera(const CameraPass&) override {
        meshes.push_back(0);
        texts.push_back(0);
    }
    void Draw(const MeshDraw&) override { ++meshes.back(); }
    void DrawText(const TextDraw&) override { ++texts.back(); }
    void EndFrame() override {}
    std::vector<int> meshes, texts;
};

class RenderCullingPass : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        // The world camera at the origin looks along +z.
        world_ = GameObject::Create("world")->AddComponent<Camera>();
        material_ = std::make_shared<Material>();
        auto device = std::make_unique<DrawCounter>();
        counter_ = device.get();
        system_ = std::make_unique<RenderSystem>(std::move(device));
    }
    void TearDown() override {
        system_.reset();
        EngineTest::TearDown();
    }
    MeshRenderer* Box(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = material_;
        return r;
    }
    void Line(const std::string& name, float z) {
        auto* line = GameObject::Create(name)->AddComponent<LineRenderer>();
        line->sharedMaterial = material_;
        line->useWorldSpace = true;
        line->positions = {Vector3(-1, 0, z), Vector3(1, 0, z)};
    }
    void Render() {
        RunFrames(1);
        system_->Render();
    }

    Camera* world_ = nullptr;
    std::shared_ptr<Material> material_;
    DrawCounter* counter_ = nullptr;
    std::unique_ptr<RenderSystem> system_;
};

TEST_F(RenderCullingPass, WhatNoCameraSeesIsNotDrawn) {
    MeshRenderer* ahead = Box("ahead", Vector3(0, 0, 10));
    MeshRenderer* behind = Box("behind", Vector3(0, 0, -10));
    Line("line_ahead", 12);
    Line("line_behind", -12);
    Render();
    ASSERT_EQ(counter_->meshes.size(), 1u);
    EXPECT_EQ(counter_->meshes[0], 2) << "the box and the line ahead";
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    // Turned round, the camera draws the other one in the next frame.
    world_->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    Render();
    EXPECT_EQ(counter_->meshes[0], 2);
    EXPECT_TRUE(behind->isVisible());
    EXPECT_FALSE(ahead->isVisible());
}

TEST_F(RenderCullingPass, ACameraOutsideThePassAndTextsStillDrawEverything) {
    Box("behind", Vector3(0, 0, -10));
    Camera* overlay = GameObject::Create("overlay")->AddComponent<Camera>();
    overlay->depth = 5;
    overlay->wakesObjects = false;
    GameObject* label = GameObject::Create("label");
    label->transform()->set_position(Vector3(0, 0, -10));
    label->AddComponent<TextMesh>()->set_text("12");
    Render();
    ASSERT_EQ(counter_->meshes.size(), 2u);
    EXPECT_EQ(counter_->meshes[0], 0) << "the world camera leaves out what is behind it";
    EXPECT_EQ(counter_->meshes[1], 1) << "a camera outside the pass cannot trust its answers";
    EXPECT_EQ(counter_->texts[0], 1) << "texts are not judged by the pass";
}

TEST_F(RenderCullingPass, ARenderWithoutACullingStepJudgesFirst) {
    // No frame has run: drawing runs the pass itself, so a fresh renderer in view is drawn.
    Box("ahead", Vector3(0, 0, 10));
    Box("behind", Vector3(0, 0, -10));
    system_->Render();
    ASSERT_EQ(counter_->meshes.size(), 1u);
    EXPECT_EQ(counter_->meshes[0], 1);
}

}  // namespace
}  // namespace engine
