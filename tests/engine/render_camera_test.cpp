// What the render pass computes before any pixel: view and projection matrices for our
// left-handed world, camera order, and which renderers a camera draws in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Checks what the renderer works out before drawing: matrices, camera order, draw lists, lighting
// and the passes given to a device. The matrix tests send points through ToClip and look at the
// resulting coordinates. The RenderPass tests build small scenes from Box and MakeCamera, then
// either call the collecting functions directly or let RenderSystem render into a device that
// counts or records. No test needs a window or a graphics context.
struct Clip {
    float x, y, z, w;
    // The divide needs a w other than zero, and behind a perspective camera w is negative, which
    // flips the signs. That is why the tests look at w itself when the side of the camera matters.
    float nx() const { return x / w; }
    float ny() const { return y / w; }
    float nz() const { return z / w; }
};

// Treats the point as a column (x, y, z, 1), so the translation sits in column 3 and projection *
// view applies the view first.
Clip ToClip(const Matrix4x4& m, const Vector3& p) {
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3),
            m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3)};
}

// Values within 1e-4 of zero count as zero, so rounding left over from the rotations still reads
// as the centre of the screen.
int Sign(float v) {
    return v > 1e-4f ? 1 : v < -1e-4f ? -1 : 0;
}

struct PoseCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector3 point;
    int x_sign, y_sign;  // where on screen the point lands
};

TEST(RenderCameraMatrices, PointsInFrontLandWhereTheLeftHandedCameraSeesThem) {
    const PoseCase cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, 0, 0},
        {"right is +x", {0, 0, 0}, {0, 0, 0}, {1, 0, 5}, 1, 0},
        {"up is +y", {0, 0, 0}, {0, 0, 0}, {0, 1, 5}, 0, 1},
        {"moved camera", {3, 2, -4}, {0, 0, 0}, {3, 2, 6}, 0, 0},
        // Turned right a quarter: looking along +x, so -z is on the right.
        {"yawed 90", {0, 0, 0}, {0, 90, 0}, {5, 0, -1}, 1, 0},
        // Looking straight down from above: world forward is up the screen.
        {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 1}, 0, 1},
    };
    // All the points in the table are 5 or 10 units ahead of their camera, well between the near
    // plane at 0.3 and the far plane at 100, so each depth must fall strictly inside −1 to 1.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100);
    for (const PoseCase& c : cases) {
        Matrix4x4 vp = projection * ViewMatrix(c.position, Quaternion::Euler(c.euler));
        Clip clip = ToClip(vp, c.point);
        EXPECT_GT(clip.w, 0) << c.name;
        EXPECT_EQ(Sign(clip.nx()), c.x_sign) << c.name;
        EXPECT_EQ(Sign(clip.ny()), c.y_sign) << c.name;
        EXPECT_GT(clip.nz(), -1) << c.name;
        EXPECT_LT(clip.nz(), 1) << c.name;
    }
}

TEST(RenderCameraMatrices, DepthRunsFromNearToFarAndBehindIsClipped) {
    // Near is 1 and far is 50, and they must map to −1 and 1, the depth range OpenGL uses.
    Matrix4x4 vp = Matrix4x4::Perspective(45, 1, 1, 50) * ViewMatrix({0, 0, 0}, Quaternion());
    EXPECT_NEAR(ToClip(vp, {0, 0, 1}).nz(), -1, 1e-4);
    EXPECT_NEAR(ToClip(vp, {0, 0, 50}).nz(), 1, 1e-4);
    EXPECT_LT(ToClip(vp, {0, 0, 5}).nz(), ToClip(vp, {0, 0, 6}).nz());
    EXPECT_LT(ToClip(vp, {0, 0, -5}).w, 0);  // behind the camera
}

TEST(RenderCameraMatrices, OrthographicSizeIsHalfTheHeight) {
    // This test has no fixture, so it clears the world itself, both here and at the end.
    World::Reset();
    GameObject* go = GameObject::Create("cam");
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    Matrix4x4 vp = ProjectionMatrix(*camera, 2.0f) * ViewMatrix({0, 0, -10}, Quaternion());
    // A size of 5 with an aspect of 2 shows 5 units up and 10 sideways from the centre, so (10, 5)
    // lands exactly on the corner. Depth does not shift it, because the projection is parallel.
    Clip corner = ToClip(vp, {10, 5, 3});
    EXPECT_NEAR(corner.nx(), 1, 1e-5);
    EXPECT_NEAR(corner.ny(), 1, 1e-5);
    Clip low = ToClip(vp, {-10, -5, 3});
    EXPECT_NEAR(low.nx(), -1, 1e-5);
    EXPECT_NEAR(low.ny(), -1, 1e-5);
    World::Reset();
}

class RenderPass : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the aspect ratio and the pixel size that the screen mapping test computes with.
        Screen::SetResolution(1280, 720);
    }

    GameObject* Box(const std::string& name, Vector3 position, ShaderKind shader, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->set_position(position);
        auto* r = go->AddComponent<MeshRenderer>();
        // Each box gets its own material, so setting the shader on one leaves the others as they
        // were.
        r->sharedMaterial = std::make_shared<Material>();
        r->sharedMaterial->data.shader = shader;
        return go;
    }

    Camera* MakeCamera(const std::string& name, float depth) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }

    static std::vector<std::string> Names(const std::vector<MeshDraw>& draws,
                                          const std::vector<GameObject*>& objects) {
        // Draws carry no object; match them back by position, which each test keeps unique.
        std::vector<std::string> names;
        // The outer loop goes over the draws, so the names come out in drawing order. A draw that
        // matches no object adds no name, and two objects in one place would both be named.
        for (const MeshDraw& d : draws)
            for (GameObject* go : objects)
                if (Vector3::Distance(d.model.GetPosition(), go->transform()->position()) < 1e-4f)
                    names.push_back(go->name());
        return names;
    }
};

TEST_F(RenderPass, MatchesTheCameraScreenMapping) {
    Camera* camera = MakeCamera("cam", 0);
    camera->fieldOfView = 50;
    camera->transform()->set_position({-7, 2.2f, -1});
    camera->transform()->set_rotation(Quaternion::Euler(8, 75, 0));
    Transform* t = camera->transform();
    Matrix4x4 vp = ProjectionMatrix(*camera, camera->aspect()) * ViewMatrix(t->position(), t->rotation());
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-2, 0.5f, 4)}) {
        Clip clip = ToClip(vp, p);
        Vector3 screen = camera->WorldToScreenPoint(p);
        // Maps −1..1 to 0..1280, so 0 becomes 640. The y below is mapped without a flip, so screen
        // y grows upwards from the bottom edge.
        EXPECT_NEAR((clip.nx() + 1) * 0.5f * 1280, screen.x, 0.05f);
        EXPECT_NEAR((clip.ny() + 1) * 0.5f * 720, screen.y, 0.05f);
    }
}

TEST_F(RenderPass, CamerasDrawLowestDepthFirstAndSkipDisabledOnes) {
    Camera* ui = MakeCamera("ui", 5);
    Camera* world = MakeCamera("world", -1);
    Camera* off = MakeCamera("off", 0);
    off->set_enabled(false);
    Camera* hidden = MakeCamera("hidden", 1);
    hidden->gameObject()->SetActive(false);
    // ui was created first but draws last, so depth decides and not creation order. The two
    // missing cameras cover both ways to be off: a disabled component and an inactive object.
    EXPECT_EQ(CamerasInDrawOrder(), (std::vector<Camera*>{world, ui}));
}

TEST_F(RenderPass, CullingMaskActivityAndMaterialDecideWhatIsDrawn) {
    Camera* camera = MakeCamera("cam", 0);
    // Bits 0 and 9 let road and car through and stop button, which is on layer 8. Each of the last
    // three boxes is on a visible layer and fails for just one other reason.
    camera->cullingMask = LayerMask{(1u << 0) | (1u << 9)};
    std::vector<GameObject*> all = {Box("road", {0, 0, 5}, ShaderKind::Lit, 0),
                                    Box("car", {1, 0, 5}, ShaderKind::Lit, 9),
                                    Box("button", {2, 0, 5}, ShaderKind::Lit, 8),
                                    Box("asleep", {3, 0, 5}, ShaderKind::Lit, 0),
                                    Box("switched_off", {4, 0, 5}, ShaderKind::Lit, 0),
                                    Box("no_material", {5, 0, 5}, ShaderKind::Lit, 0)};
    all[3]->SetActive(false);
    all[4]->GetComponent<MeshRenderer>()->set_enabled(false);
    // A renderer without a material has to be passed over, not dereferenced.
    all[5]->GetComponent<MeshRenderer>()->sharedMaterial = nullptr;
    auto draws = CollectDraws(*camera, ViewMatrix({0, 0, 0}, Quaternion()));
    EXPECT_EQ(Names(draws, all), (std::vector<std::string>{"road", "car"}));
}

TEST_F(RenderPass, TransparentDrawsComeAfterOpaqueOnesFarthestFirst) {
    Camera* camera = MakeCamera("cam", 0);
    std::vector<GameObject*> all = {
        Box("glass_near", {0, 0, 3}, ShaderKind::Transparent), Box("wall", {0, 1, 20}, ShaderKind::Lit),
        Box("glass_far", {0, 0, 15}, ShaderKind::Transparent), Box("sign", {0, 2, 2}, ShaderKind::Unlit),
        Box("glass_mid", {1, 0, 8}, ShaderKind::Transparent)};
    // Blending needs whatever lies behind to be on screen already, so the glass goes from distance
    // 15 to 8 to 3. The opaque wall and sign come before all of it, even though the sign is nearer
    // than any glass.
    auto draws = CollectDraws(*camera, ViewMatrix({0, 0, 0}, Quaternion()));
    EXPECT_EQ(Names(draws, all),
              (std::vector<std::string>{"wall", "sign", "glass_far", "glass_mid", "glass_near"}));
}

TEST_F(RenderPass, AMeshFilterWinsOverThePrimitive) {
    Camera* camera = MakeCamera("cam", 0);
    GameObject* road = Box("road", {0, 0, 5}, ShaderKind::Lit);
    GameObject* ball = Box("ball", {1, 0, 5}, ShaderKind::Lit);
    ball->GetComponent<MeshRenderer>()->mesh = MeshKind::Sphere;
    auto strip = Mesh::RoadStrip({{0, 0}, {10, 1}, {20, 0}}, 4, 1);
    road->AddComponent<MeshFilter>()->set_mesh(strip);
    auto draws = CollectDraws(*camera, ViewMatrix({0, 0, 0}, Quaternion()));
    ASSERT_EQ(draws.size(), 2u);
    // The draw must share the very mesh object that was set, since the pointers are compared. The
    // same check on the sphere relies on PrimitiveMesh returning one shared mesh per kind.
    EXPECT_EQ(draws[0].mesh, strip);
    EXPECT_EQ(draws[1].mesh, PrimitiveMesh(MeshKind::Sphere));
    EXPECT_EQ(PrimitiveMesh(MeshKind::None), nullptr);
}

TEST_F(RenderPass, TheSceneIsLitByItsDirectionalLight) {
    EXPECT_EQ(SceneLighting().light.r, 0);  // no light: ambient only
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->set_rotation(Quaternion::Euler(90, 0, 0));  // shining straight down
    auto* light = sun->AddComponent<Light>();
    light->intensity = 2;
    light->color = Color(1, 0.5f, 0.25f, 1);
    Lighting l = SceneLighting();
    // toLight points from the surface back to the light, against the direction it shines, so a sun
    // shining down gives +y.
    EXPECT_NEAR(l.toLight.y, 1, 1e-5);
    // The colour is multiplied by the intensity and not capped at 1: red is 1 × 2 = 2 and blue
    // 0.25 × 2 = 0.5.
    EXPECT_NEAR(l.light.r, 2, 1e-5);
    EXPECT_NEAR(l.light.b, 0.5f, 1e-5);
}

TEST_F(RenderPass, TheNullBackEndReceivesEveryCameraAndDraw) {
    MakeCamera("a", 0);
    Camera* b = MakeCamera("b", 1);
    b->cullingMask = LayerMask{1u << 9};
    Box("road", {0, 0, 5}, ShaderKind::Lit, 0);
    Box("car", {0, 0, 6}, ShaderKind::Lit, 9);
    auto device = std::make_unique<NullRenderer>();
    // The raw pointer is taken before the move hands the device to the system, and it can be used
    // only while the system lives.
    NullRenderer* null = device.get();
    RenderSystem system(std::move(device));
    system.Render();
    EXPECT_EQ(null->frames(), 1);
    EXPECT_EQ(null->cameras(), 2);
    EXPECT_EQ(null->draws(), 3);  // both boxes for camera a, the car for camera b
}

// Keeps what each camera pass asked for.
class PassRecorder : public RenderDevice {
public:
    void BeginFrame(int, int) override {}
    // Stores a copy of the pass, so the tests can read it after Render has returned.
    void BeginCamera(const CameraPass& pass) override { passes.push_back(pass); }
    void Draw(const MeshDraw&) override {}
    void DrawText(const TextDraw&) override {}
    void EndFrame() override {}
    std::vector<CameraPass> passes;
};

TEST_F(RenderPass, EachCameraClearsItsOwnWayAndSharesTheFog) {
    Camera* ui = MakeCamera("ui", 3);
    ui->clearFlags = CameraClearFlags::Depth;
    Camera* world = MakeCamera("world", 0);
    world->clearFlags = CameraClearFlags::SolidColor;
    world->backgroundColor = Color(0.2f, 0.1f, 0.05f, 1);
    auto* settings = GameObject::Create("settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogColor = Color(0.7f, 0.7f, 0.8f, 1);
    settings->fogStartDistance = 10;
    settings->fogEndDistance = 90;
    auto device = std::make_unique<PassRecorder>();
    PassRecorder* recorder = device.get();
    RenderSystem system(std::move(device));
    system.Render();
    ASSERT_EQ(recorder->passes.size(), 2u);
    EXPECT_EQ(recorder->passes[0].clearFlags, CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(recorder->passes[0].background.g, 0.1f);
    EXPECT_EQ(recorder->passes[1].clearFlags, CameraClearFlags::Depth);
    for (const CameraPass& pass : recorder->passes) {
        EXPECT_TRUE(pass.fog.enabled);
        EXPECT_FLOAT_EQ(pass.fog.end, 90);
    }
}

}  // namespace
}  // namespace engine
