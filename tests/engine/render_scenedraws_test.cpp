// What a camera draws beyond mesh renderers: blob shadows laid on the ground, line strips,
// particles handed to the back-end, the image effect and the sun of a scene without a light.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/EngineAssembly.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneDraws.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

class SceneDraws : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics::Reset();
        AssembleEngine();  // the physics reset took its world out of the frame
        Screen::SetResolution(1280, 720);
        camera_ = GameObject::Create("cam")->AddComponent<Camera>();
        camera_->transform()->set_position(Vector3(14, 2, 0));
        camera_->transform()->set_rotation(Quaternion::Euler(0, -90, 0));
        ParticleWorld::Get().Clear();
    }
    void TearDown() override {
        ParticleWorld::Get().Clear();
        EngineTest::TearDown();
        Physics::Reset();
    }

    GameObject* Ground(float top) {
        GameObject* g = GameObject::Create("ground");
        g->transform()->set_position(Vector3(0, top - 0.5f, 0));
        g->AddComponent<BoxCollider>()->size = Vector3(20, 1, 100);
        return g;
    }

    // A projector looking straight down, with its blob's material on a child quad.
    Projector* MakeProjector(Vector3 at) {
        GameObject* go = GameObject::Create("projector");
        go->transform()->set_position(at);
        go->transform()->set_rotation(Quaternion::Euler(90, 0, 0));
        auto* p = go->AddComponent<Projector>();
        GameObject* look = GameObject::Create("blob");
        look->transform()->SetParent(go->transform(), false);
        auto* r = look->AddComponent<MeshRenderer>();
        r->mesh = MeshKind::Quad;
        r->sharedMaterial = std::make_shared<Material>();
        r->sharedMaterial->data.shader = ShaderKind::Transparent;
        r->sharedMaterial->data.color = Color(0, 0, 0, 0.5f);
        return p;
    }

    Matrix4x4 View() const {
        return ViewMatrix(camera_->transform()->position(), camera_->transform()->rotation());
    }

    Camera* camera_ = nullptr;
};

TEST_F(SceneDraws, ABlobShadowLiesOnTheStaticGroundAndFadesWithHeight) {
    Ground(1.0f);
    Projector* projector = MakeProjector(Vector3(0, 4, 10));
    // A body between the projector and the ground (the car itself) catches no shadow.
    GameObject* car = GameObject::Create("car");
    car->transform()->set_position(Vector3(0, 2.5f, 10));
    car->AddComponent<BoxCollider>()->size = Vector3(2, 1, 4);
    car->AddComponent<Rigidbody>()->isKinematic = true;
    RunFrames(1);  // bodies join the physics world

    std::vector<MeshDraw> blobs = CollectBlobShadows(*camera_, View());
    ASSERT_EQ(blobs.size(), 1u);
    const MeshDraw& blob = blobs[0];
    EXPECT_EQ(blob.shader, ShaderKind::Transparent);
    EXPECT_EQ(blob.texture, "blob");
    for (const Vector3& v : blob.mesh->vertices) EXPECT_NEAR(v.y, 1.03f, 1e-3);
    Bounds b = blob.mesh->bounds();
    EXPECT_NEAR(b.center.z, 10, 1e-3);
    EXPECT_GT(b.size().z, b.size().x) << "the aspect stretches it along the projector's up";
    EXPECT_GT(blob.color.a, 0.2f);
    EXPECT_LE(blob.color.a, 0.5f);
    // The projector's own quad is its look, not a draw of its own.
    for (const MeshDraw& d : CollectDraws(*camera_, View())) EXPECT_NE(d.color.a, 0.5f);

    // Higher up: a fainter, wider blob; out of reach: none.
    projector->transform()->set_position(Vector3(0, 8, 10));
    std::vector<MeshDraw> high = CollectBlobShadows(*camera_, View());
    ASSERT_EQ(high.size(), 1u);
    EXPECT_LT(high[0].color.a, blob.color.a);
    EXPECT_GT(high[0].mesh->bounds().size().z, b.size().z);
    projector->transform()->set_position(Vector3(0, 30, 10));
    EXPECT_TRUE(CollectBlobShadows(*camera_, View()).empty());
}

TEST_F(SceneDraws, ABlobDrapesOverAStep) {
    Ground(0.0f);
    GameObject* step = GameObject::Create("step");
    step->transform()->set_position(Vector3(0, 0.25f, 12));
    step->AddComponent<BoxCollider>()->size = Vector3(20, 0.5f, 4);
    MakeProjector(Vector3(0, 3, 10));
    RunFrames(1);
    std::vector<MeshDraw> blobs = CollectBlobShadows(*camera_, View());
    ASSERT_EQ(blobs.size(), 1u);
    float low = 1e9f, high = -1e9f;
    for (const Vector3& v : blobs[0].mesh->vertices) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
    EXPECT_NEAR(low, 0.03f, 1e-3);
    EXPECT_NEAR(high, 0.53f, 1e-3);
}

TEST_F(SceneDraws, LinesAreStripsWithTheirMaterialAndSortWithTheTransparentDraws) {
    GameObject* go = GameObject::Create("trail");
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {Vector3(0, 1, 0), Vector3(0, 1, 20)};
    line->sharedMaterial = std::make_shared<Material>();
    line->sharedMaterial->data.shader = ShaderKind::Transparent;
    line->sharedMaterial->data.mainTexture = "stripes";
    line->sharedMaterial->data.mainTextureScale = Vector2(4, 1);
    GameObject* glass = GameObject::Create("glass");
    glass->transform()->set_position(Vector3(-20, 0, 0));  // far behind the line
    auto* r = glass->AddComponent<MeshRenderer>();
    r->sharedMaterial = std::make_shared<Material>();
    r->sharedMaterial->data.shader = ShaderKind::Transparent;

    std::vector<MeshDraw> lines = CollectLineDraws(*camera_, View(), camera_->transform()->position());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].texture, "stripes");
    EXPECT_NEAR(lines[0].mesh->uv[2].x, 4, 1e-5) << "the scale runs along the strip";
    EXPECT_EQ(lines[0].textureScale.x, 1) << "and is not applied twice";

    std::vector<MeshDraw> draws = CollectDraws(*camera_, View());
    AddEffectDraws(draws, *camera_, View(), camera_->transform()->position());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].mesh, PrimitiveMesh(MeshKind::Box)) << "farthest transparent draw first";
    EXPECT_EQ(draws[1].mesh->name, "line");

    // A camera that does not see the line's layer leaves it out.
    go->set_layer(9);
    camera_->cullingMask = LayerMask{1u};
    EXPECT_TRUE(CollectLineDraws(*camera_, View(), camera_->transform()->position()).empty());
}

TEST_F(SceneDraws, TheImageEffectOnACameraPicksItsFilter) {
    ColorFilter f;
    EXPECT_FALSE(CameraFilter(*camera_, &f));
    auto* effect = camera_->gameObject()->AddComponent<ImageEffect>();
    effect->preset = "Valencia";
    EXPECT_TRUE(CameraFilter(*camera_, &f));
    ColorFilter expected;
    ColorFilter::Preset("Valencia", 1, &expected);
    EXPECT_EQ(f.matrix, expected.matrix);
    effect->strength = 0;
    EXPECT_FALSE(CameraFilter(*camera_, &f)) << "no strength, no pass";
    effect->strength = 1;
    effect->preset = "nonsense";
    EXPECT_FALSE(CameraFilter(*camera_, &f));
    EXPECT_FALSE(Log::Echo());
    effect->preset = "vintage";
    effect->set_enabled(false);
    EXPECT_FALSE(CameraFilter(*camera_, &f));
}

// Keeps the passes and the particle draws.
class Recorder : public RenderDevice {
public:
    void BeginFrame(int, int) override {}
    void BeginCamera(const CameraPass& pass) override { passes.push_back(pass); }
    void Draw(const MeshDraw&) override {}
    void DrawText(const TextDraw&) override {}
    void DrawParticles(const ParticleDraw& draw) override { particles.push_back(draw); }
    void EndCamera() override { ++ended; }
    void EndFrame() override {}
    std::vector<CameraPass> passes;
    std::vector<ParticleDraw> particles;
    int ended = 0;
};

TEST_F(SceneDraws, TheRenderPassHandsOverParticlesFilterAndDaylight) {
    GameObject* smoke = GameObject::Create("smoke");
    smoke->transform()->set_position(Vector3(0, 1, 5));
    auto* emitter = smoke->AddComponent<ParticleSystem>();
    emitter->emissionRate = 30;
    camera_->gameObject()->AddComponent<ImageEffect>()->preset = "1977";
    auto device = std::make_unique<Recorder>();
    Recorder* rec = device.get();
    RenderSystem system(std::move(device));
    system.Render();
    RunFrames(20);
    system.Render();
    ASSERT_EQ(rec->passes.size(), 2u);
    EXPECT_EQ(rec->ended, 2);
    EXPECT_TRUE(rec->passes[1].filtered);
    EXPECT_EQ(rec->passes[1].eye, Vector3(14, 2, 0));
    // No light in the scene: a sun all the same.
    EXPECT_GT(rec->passes[1].lighting.light.r, 0.3f);
    EXPECT_GT(rec->passes[1].lighting.toLight.y, 0.5f);
    ASSERT_EQ(rec->particles.size(), 2u);
    EXPECT_GT(rec->particles[1].particles.size(), rec->particles[0].particles.size());
    // Farthest first within an emitter's draw.
    const Matrix4x4 view = rec->passes[1].view;
    const auto& ps = rec->particles[1].particles;
    for (size_t i = 1; i < ps.size(); ++i)
        EXPECT_LE(view.MultiplyPoint3x4(ps[i - 1].position).z,
                  view.MultiplyPoint3x4(ps[i].position).z + 1e-5f);
    // A scene light takes over from the default sun.
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->set_rotation(Quaternion::Euler(90, 0, 0));
    sun->AddComponent<Light>()->color = Color(1, 0, 0, 1);
    system.Render();
    EXPECT_NEAR(rec->passes.back().lighting.light.g, 0, 1e-6);
}

}  // namespace
}  // namespace engine
