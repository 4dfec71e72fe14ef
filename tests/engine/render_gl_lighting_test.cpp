// The scene's light as the GL back-end draws it. The sun's shadow map: the light's view over the
// square around where the camera looks, and, drawn in a real window (under Xvfb), a cube's shadow
// on the floor under it that only the quality's switch puts there. Baked light: a floor that
// carries a lightmap shows the half of it its coordinates pick, in place of the sun.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "GlWindowRun.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SunShadow.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {
namespace {

TEST(SunShadowMatrixTest, MapsTheSquareAroundTheFocusAndOrdersDepthFromTheSun) {
    const Vector3 to_light = Vector3(0.6f, 0.6f, -0.5f).normalized();
    const Vector3 focus(10, 2, 40);
    SunShadowFrame frame;
    frame.halfSize = 20;
    frame.depthHalf = 50;
    frame.mapSize = 1000;  // texels of 4 cm
    const Matrix4x4 m = SunShadowMatrix(to_light, focus, frame);
    const Vector3 centre = m.MultiplyPoint3x4(focus);
    // Snapped to a texel: at most one texel (2/1000 of clip space) off the middle.
    EXPECT_LE(std::abs(centre.x), 2.0f / 1000);
    EXPECT_LE(std::abs(centre.y), 2.0f / 1000);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    // Towards the sun is nearer; 25 m either way along the light is half the depth range.
    EXPECT_NEAR(m.MultiplyPoint3x4(focus + to_light * 25).z, -0.5f, 1e-4f);
    EXPECT_NEAR(m.MultiplyPoint3x4(focus - to_light * 25).z, 0.5f, 1e-4f);
    // Along the light a point keeps its place on the map: it shades what lies under it.
    const Vector3 above = m.MultiplyPoint3x4(focus + to_light * 30);
    EXPECT_NEAR(above.x, centre.x, 1e-4f);
    EXPECT_NEAR(above.y, centre.y, 1e-4f);
    // 20 m across the light reaches the square's edge.
    const Vector3 across = Vector3::Cross(Vector3::up, to_light * -1.0f).normalized();
    EXPECT_NEAR(std::abs(m.MultiplyPoint3x4(focus + across * 20).x - centre.x), 1.0f, 1e-4f);
}

TEST(SunShadowMatrixTest, AFocusMovingLessThanATexelLeavesTheMapWhereItWas) {
    const Vector3 to_light = Vector3(0, 1, 0);  // straight down: the square lies in x and z
    SunShadowFrame frame;
    frame.halfSize = 10;
    frame.mapSize = 100;  // texels of 20 cm
    const Matrix4x4 a = SunShadowMatrix(to_light, Vector3(1.01f, 0, 3.01f), frame);
    const Matrix4x4 b = SunShadowMatrix(to_light, Vector3(1.15f, 0, 3.15f), frame);
    const Matrix4x4 c = SunShadowMatrix(to_light, Vector3(1.25f, 0, 3.25f), frame);
    const Vector3 p(4, 0, -2);
    EXPECT_NEAR(a.MultiplyPoint3x4(p).x, b.MultiplyPoint3x4(p).x, 1e-5f);
    EXPECT_NEAR(a.MultiplyPoint3x4(p).y, b.MultiplyPoint3x4(p).y, 1e-5f);
    // Past a texel's edge on both axes, the map moves by exactly one texel on each.
    EXPECT_NEAR(std::abs(a.MultiplyPoint3x4(p).x - c.MultiplyPoint3x4(p).x), 2.0f / 100, 1e-4f);
    EXPECT_NEAR(std::abs(a.MultiplyPoint3x4(p).y - c.MultiplyPoint3x4(p).y), 2.0f / 100, 1e-4f);
}

TEST(SunShadowMatrixTest, TheViewFocusLiesOnTheCamerasCentreRay) {
    const Vector3 eye(0, 6, -8);
    const Quaternion rotation = Quaternion::LookRotation(Vector3(0, -6, 8).normalized());
    const Matrix4x4 vp = Matrix4x4::Perspective(60, 16.0f / 9, 0.1f, 200) * ViewMatrix(eye, rotation);
    // The eye is 10 m from the origin it looks at; the near plane 0.1 m of that.
    const Vector3 focus = ViewFocus(vp, 9.9f);
    EXPECT_NEAR(focus.x, 0, 1e-3f);
    EXPECT_NEAR(focus.y, 0, 1e-2f);
    EXPECT_NEAR(focus.z, 0, 1e-2f);
}

// --- drawn -----------------------------------------------------------------------------------

constexpr int kWidth = 320, kHeight = 240;

struct Scene {
    Vector3 eye{0, 6, -8};
    Vector3 cube{0, 1.5f, 0};
    Vector3 to_light = Vector3(0.2f, 1, 0.1f).normalized();
    Matrix4x4 view_projection() const {
        const Quaternion rotation = Quaternion::LookRotation((Vector3(0, 0, 0) - eye).normalized());
        return Matrix4x4::Perspective(60, float(kWidth) / kHeight, 0.1f, 100) * ViewMatrix(eye, rotation);
    }
};

struct FloorLight {
    std::string lightmap;  // empty: lit by the sun
    Vector2 scale{1, 1}, offset{0, 0};
};

Image Draw(GlDevice& device, const Scene& s, bool shadows, const FloorLight& floor_light = {}) {
    RenderQuality::Current().sunShadows = shadows;
    CameraPass pass;
    const Quaternion rotation = Quaternion::LookRotation((Vector3(0, 0, 0) - s.eye).normalized());
    pass.view = ViewMatrix(s.eye, rotation);
    pass.projection = Matrix4x4::Perspective(60, float(kWidth) / kHeight, 0.1f, 100);
    pass.clearFlags = CameraClearFlags::SolidColor;
    pass.background = Color(0.2f, 0.3f, 0.5f, 1);
    pass.lighting.toLight = s.to_light;
    pass.lighting.light = Color(0.9f, 0.9f, 0.9f, 1);
    pass.lighting.ambient = Color(0.3f, 0.3f, 0.3f, 1);
    pass.eye = s.eye;
    device.BeginFrame(kWidth, kHeight);
    device.BeginCamera(pass);
    MeshDraw floor;
    floor.mesh = Mesh::Box(Vector3(30, 0.2f, 30));
    floor.model = Matrix4x4::Translate(Vector3(0, -0.1f, 0));
    floor.lightmap = floor_light.lightmap;
    floor.lightmapScale = floor_light.scale;
    floor.lightmapOffset = floor_light.offset;
    device.Draw(floor);
    MeshDraw cube;
    cube.mesh = Mesh::Box(Vector3(1, 1, 1));
    cube.model = Matrix4x4::Translate(s.cube);
    cube.color = Color(0.8f, 0.2f, 0.2f, 1);
    device.Draw(cube);
    device.EndCamera();
    const Image image = device.ReadPixels();
    device.EndFrame();
    return image;
}

// The brightness (0..765) of the pixel where the world point `p` is seen.
int BrightnessAt(const Image& image, const Matrix4x4& view_projection, const Vector3& p) {
    const Vector3 ndc = view_projection.MultiplyPoint(p);
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
    const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
    const uint8_t* c = image.rgb.data() + (static_cast<size_t>(y) * kWidth + x) * 3;
    return c[0] + c[1] + c[2];
}

// A small window with its GL device ready; 77 without a window, 78 without a usable context.
int OpenWindow(std::unique_ptr<SdlWindow>& window, GlDevice& device) {
    std::string error;
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    window = SdlWindow::Open(settings, &error);
    if (!window) return 77;
    return device.Init(&error) ? 0 : 78;
}

// Runs in the window's process: the cube's footprint on the floor darkens only with the switch
// on, and the floor away from it is the same either way.
int DrawTheCubesShadow() {
    std::unique_ptr<SdlWindow> window;
    GlDevice device;
    if (const int refused = OpenWindow(window, device)) return refused;
    const Scene s;
    const Image lit = Draw(device, s, false);
    const Image shaded = Draw(device, s, true);
    RenderQuality::Reset();
    if (lit.width != kWidth || shaded.width != kWidth) return 3;
    const Matrix4x4 vp = s.view_projection();
    const Vector3 footprint = s.cube - s.to_light * (s.cube.y / s.to_light.y);
    const Vector3 away(4, 0, 3);
    const int in_sun = BrightnessAt(lit, vp, footprint), in_shadow = BrightnessAt(shaded, vp, footprint);
    std::fprintf(stderr, "footprint %d -> %d, away %d -> %d\n", in_sun, in_shadow,
                 BrightnessAt(lit, vp, away), BrightnessAt(shaded, vp, away));
    if (in_shadow > in_sun * 0.7) return 4;  // the sun's share is gone
    if (std::abs(BrightnessAt(lit, vp, away) - BrightnessAt(shaded, vp, away)) > 6) return 5;
    return 0;
}

// Runs in the window's process: a floor lightmapped from a picture that is black on its left half
// and a mid grey on its right shows the half its lightmap coordinates pick, not the sun.
int DrawTheBakedLight() {
    std::unique_ptr<SdlWindow> window;
    GlDevice device;
    if (const int refused = OpenWindow(window, device)) return refused;
    Pixels halves(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            halves.Set(x, y, x < 32 ? Color(0, 0, 0, 1) : Color(0.5f, 0.5f, 0.5f, 1));
    Texture::SetRuntime("test_lightmap_halves", halves);
    Scene s;
    s.cube = Vector3(40, 1.5f, 40);  // out of the way
    const Image sun = Draw(device, s, false);
    const Image left = Draw(device, s, false, {"test_lightmap_halves", Vector2(0.4f, 1), Vector2(0.05f, 0)});
    const Image right = Draw(device, s, false, {"test_lightmap_halves", Vector2(0.4f, 1), Vector2(0.55f, 0)});
    const Matrix4x4 vp = s.view_projection();
    const Vector3 middle(0, 0, 0);
    const int lit = BrightnessAt(sun, vp, middle), dark = BrightnessAt(left, vp, middle),
              grey = BrightnessAt(right, vp, middle);
    std::fprintf(stderr, "floor by the sun %d, left half %d, right half %d\n", lit, dark, grey);
    if (dark > 20) return 6;                         // the black half, nothing of the sun
    if (grey < 3 * 110 || grey > 3 * 145) return 7;  // a white floor under the mid grey: 128 a channel
    if (lit < 3 * 200) return 8;                     // without a lightmap the sun lights it
    return 0;
}

TEST(SunShadowGlTest, ACubeShadowsTheFloorUnderItOnlyWithTheSwitchOn) {
    if (std::getenv("RR_GL_LIGHTING_CHECK"))
        return test::CheckInWindow(
            DrawTheCubesShadow(),
            "3: no picture, 4: no shadow under the cube, 5: the floor changed away from it");
    test::RunAgainInWindow("RR_GL_LIGHTING_CHECK=shadow",
                           "SunShadowGlTest.ACubeShadowsTheFloorUnderItOnlyWithTheSwitchOn");
}

TEST(LightmapGlTest, ALightmappedFloorShowsTheHalfOfItsLightmapItsCoordinatesPick) {
    if (std::getenv("RR_GL_LIGHTING_CHECK"))
        return test::CheckInWindow(DrawTheBakedLight(),
                                   "6: the black half is not black, 7: the grey half is not grey, "
                                   "8: the sun does not light the floor without a lightmap");
    test::RunAgainInWindow("RR_GL_LIGHTING_CHECK=lightmap",
                           "LightmapGlTest.ALightmappedFloorShowsTheHalfOfItsLightmapItsCoordinatesPick");
}

}  // namespace
}  // namespace engine
