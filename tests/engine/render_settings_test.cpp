// A scene's fog and ambient light: what the settings component asks for, how it is sanitised, and
// what every camera pass then draws with (the interface camera draws flat, without either). The
// quality switches: the share of particles drawn, the draw distance and the image effects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

// The rows cover both ways fog is turned off: the switch itself, and an end that isn't beyond the
// start. Start is checked even on disabled rows, so 80 to 20 still resolves its start to 80, while
// -5 is raised to 0.
TEST(RenderFog, ResolvedFromTheSettings) {
    struct Case {
        const char* what;
        bool on;
        float start, end;
        bool enabled;
        float resolved_start;
    } cases[] = {
        {"off stays off", false, 10, 90, false, 10},
        {"a plain range", true, 10, 90, true, 10},
        {"a start behind the eye starts at it", true, -5, 40, true, 0},
        {"an end at the start has no depth", true, 30, 30, false, 30},
        {"an end before the start is no fog", true, 80, 20, false, 80},
    };
    for (const Case& c : cases) {
        RenderSettings settings;
        settings.fog = c.on;
        settings.fogStartDistance = c.start;
        settings.fogEndDistance = c.end;
        // Alpha 0.2 differs from the expected 1, so a colour copied through unchanged would fail
        // the last check.
        settings.fogColor = Color(0.3f, 0.4f, 0.5f, 0.2f);
        const Fog fog = ResolveFog(settings);
        EXPECT_EQ(fog.enabled, c.enabled) << c.what;
        EXPECT_FLOAT_EQ(fog.start, c.resolved_start) << c.what;
        EXPECT_FLOAT_EQ(fog.color.b, 0.5f) << c.what;
        EXPECT_FLOAT_EQ(fog.color.a, 1) << c.what << ": fog is opaque whatever the authored alpha";
    }
}

TEST(RenderFog, AmountRisesLinearlyFromStartToEnd) {
    // With 20 to 100 the span is 80, so distance 40 gives (40 - 20) / 80 = 0.25 and 60 gives 0.5.
    // Distances outside the span clamp to 0 or 1.
    const Fog fog{true, Color(1, 1, 1, 1), 20, 100};
    struct Case {
        float distance, amount;
    } cases[] = {{0, 0}, {20, 0}, {40, 0.25f}, {60, 0.5f}, {100, 1}, {500, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FogAmount(fog, c.distance), c.amount) << c.distance;
    EXPECT_FLOAT_EQ(FogAmount(Fog{false, Color(), 20, 100}, 500), 0) << "switched off";
    EXPECT_FLOAT_EQ(FogAmount(Fog{true, Color(), 50, 50}, 500), 0) << "no range, no division by zero";
}

// Keeps what each camera pass asked for.
class PassRecorder : public RenderDevice {
public:
    void BeginFrame(int, int) override {}
    // The pass is copied because it is read after Render has returned.
    void BeginCamera(const CameraPass& pass) override { passes.push_back(pass); }
    void Draw(const MeshDraw&) override {}
    void DrawText(const TextDraw&) override {}
    void EndFrame() override {}
    std::vector<CameraPass> passes;
};

class RenderSettingsPass : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        GameObject::Create("world")->AddComponent<Camera>()->depth = 0;
        Camera* ui = GameObject::Create("ui")->AddComponent<Camera>();
        ui->orthographic = true;
        ui->depth = 5;
    }
    void TearDown() override {
        RenderQuality::Reset();
        EngineTest::TearDown();
    }
    std::vector<CameraPass> Passes() {
        auto device = std::make_unique<PassRecorder>();
        PassRecorder* recorder = device.get();
        RenderSystem system(std::move(device));
        system.Render();
        return recorder->passes;
    }
};

TEST_F(RenderSettingsPass, TheScenesSettingsGiveTheWorldItsFogAndAmbient) {
    auto* settings = GameObject::Create("settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogColor = Color(0.6f, 0.5f, 0.4f, 1);
    settings->fogStartDistance = 15;
    settings->fogEndDistance = 120;
    settings->ambientLight = Color(0.2f, 0.25f, 0.3f, 1);
    std::vector<CameraPass> passes = Passes();
    ASSERT_EQ(passes.size(), 2u);
    const CameraPass& world = passes[0];
    EXPECT_FALSE(world.flat);
    EXPECT_TRUE(world.fog.enabled);
    EXPECT_FLOAT_EQ(world.fog.start, 15);
    EXPECT_FLOAT_EQ(world.fog.end, 120);
    EXPECT_FLOAT_EQ(world.fog.color.r, 0.6f);
    EXPECT_FLOAT_EQ(world.lighting.ambient.g, 0.25f);
    // The interface is drawn as authored: no fog on it, whatever the level's.
    const CameraPass& ui = passes[1];
    EXPECT_TRUE(ui.flat);
    EXPECT_FALSE(ui.fog.enabled);
}

TEST_F(RenderSettingsPass, WithoutActiveSettingsTheWorldHasNoFog) {
    // Settings on an inactive object count for nothing: their fog would be on and their ambient dim.
    GameObject* holder = GameObject::Create("settings");
    auto* settings = holder->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = 10;
    settings->fogEndDistance = 90;
    settings->ambientLight = Color(0.1f, 0.1f, 0.1f, 1);
    holder->SetActive(false);
    std::vector<CameraPass> passes = Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FALSE(passes[0].fog.enabled);
    EXPECT_GT(passes[0].lighting.ambient.r, 0.3f) << "an inactive object's settings do not count";
}

// The types must be registered before loading, because the scene names its component by the
// "$type" string.
TEST_F(RenderSettingsPass, ASceneFileSetsItByFieldName) {
    RegisterEngineTypes();
    WriteContent("scenes/Foggy.json", R"({"objects": [{"name": "settings", "components": [
        {"$type": "RenderSettings", "fog": true, "fogColor": "#8090A0FF", "fogStartDistance": 25,
         "fogEndDistance": 180, "ambientLight": "#404850FF"}]}]})");
    SceneManager::SetBuildScenes({"Foggy"});
    SceneManager::LoadSceneNow("Foggy");
    ASSERT_EQ(ErrorText(), "");
    const RenderSettings* settings = RenderSettings::Active();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->fog);
    EXPECT_FLOAT_EQ(settings->fogStartDistance, 25);
    EXPECT_FLOAT_EQ(settings->fogEndDistance, 180);
    // Hex pairs map to bytes over 255: in #8090A0FF blue is A0, 160 / 255 or about 0.627, and in
    // #404850FF red is 40, 64 / 255 or about 0.251.
    EXPECT_NEAR(settings->fogColor.b, 0xA0 / 255.0f, 1e-3);
    EXPECT_NEAR(settings->ambientLight.r, 0x40 / 255.0f, 1e-3);
}

TEST(RenderQuality, ThinningKeepsAnEvenShareOfTheParticlesStartingWithTheFirst) {
    struct Case {
        float share;
        size_t count, kept;
    } cases[] = {{1, 100, 100}, {0.5f, 100, 50}, {0.35f, 100, 35}, {0.35f, 3, 2},
                 {0.7f, 10, 7}, {0, 100, 0},     {2, 5, 5},        {0.5f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " of " << c.count);
        std::vector<ParticleSample> particles(c.count);
        for (size_t i = 0; i < c.count; ++i) particles[i].size = static_cast<float>(i);
        const auto kept = ThinParticles(particles, c.share);
        ASSERT_EQ(kept.size(), c.kept);
        if (kept.empty()) continue;
        EXPECT_EQ(kept.front().size, 0) << "the oldest is always drawn";
        // Evenly spread: no gap wider than one step of 1 / share.
        const float step = c.share < 1 ? 1 / c.share : 1;
        for (size_t i = 1; i < kept.size(); ++i) EXPECT_LE(kept[i].size - kept[i - 1].size, std::ceil(step));
    }
}

TEST_F(RenderSettingsPass, TheDrawDistanceCutsOnlyAPerspectiveCamerasFarPlane) {
    Camera* world = Camera::All()[0];
    Camera* ui = Camera::All()[1];
    ASSERT_FALSE(world->orthographic);
    ASSERT_TRUE(ui->orthographic);
    world->farClipPlane = 1000;
    ui->farClipPlane = 30;
    struct Case {
        float distance;
        float world_far;
    } cases[] = {{0, 1000}, {160, 160}, {2000, 1000}, {0.01f, world->nearClipPlane}};
    for (const Case& c : cases) {
        RenderQuality q;
        q.drawDistance = c.distance;
        EXPECT_FLOAT_EQ(DrawnFarPlane(*world, q), c.world_far) << c.distance;
        EXPECT_FLOAT_EQ(DrawnFarPlane(*ui, q), 30) << "the interface keeps its own";
    }
}

TEST(RenderQuality, FogThatWouldEndBeyondTheCutEndsAtIt) {
    struct Case {
        const char* what;
        Fog fog;
        float far_plane;
        float start, end;
    } cases[] = {
        {"ends at the cut, starts where it did", {true, {}, 20, 300}, 160, 20, 160},
        {"a late start moves in to leave half the view to fade", {true, {}, 150, 300}, 160, 80, 160},
        {"fog inside the view stays", {true, {}, 10, 90}, 160, 10, 90},
        {"no fog is not made", {false, {}, 20, 300}, 160, 20, 300},
    };
    for (const Case& c : cases) {
        const Fog out = FogWithin(c.fog, c.far_plane);
        EXPECT_EQ(out.enabled, c.fog.enabled) << c.what;
        EXPECT_FLOAT_EQ(out.start, c.start) << c.what;
        EXPECT_FLOAT_EQ(out.end, c.end) << c.what;
    }
}

TEST_F(RenderSettingsPass, TheQualityShortensTheWorldsViewAndSwitchesItsImageEffectOff) {
    Camera* world = Camera::All().front();
    ASSERT_EQ(world->gameObject()->name(), "world");
    world->gameObject()->AddComponent<ImageEffect>()->preset = "vintage";
    auto* settings = GameObject::Create("settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = 50;
    settings->fogEndDistance = 600;
    std::vector<CameraPass> full = Passes();
    ASSERT_EQ(full.size(), 2u);
    EXPECT_TRUE(full[0].filtered) << "the effect is drawn by default";

    RenderQuality::Current().drawDistance = 160;
    RenderQuality::Current().postEffects = false;
    std::vector<CameraPass> low = Passes();
    ASSERT_EQ(low.size(), 2u);
    EXPECT_FALSE(low[0].filtered);
    EXPECT_FLOAT_EQ(low[0].fog.end, 160);
    const float aspect = 1280.0f / 720.0f;
    const Matrix4x4 cut = ProjectionMatrix(*world, aspect, 160);
    const Matrix4x4 whole = ProjectionMatrix(*world, aspect);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(low[0].projection.m[i], cut.m[i]) << i;
        EXPECT_FLOAT_EQ(full[0].projection.m[i], whole.m[i]) << i;
    }
    EXPECT_FALSE(low[0].projection.m[10] == full[0].projection.m[10]) << "the far plane moved";
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(low[1].projection.m[i], full[1].projection.m[i]) << "the interface";
}

}  // namespace
}  // namespace engine
