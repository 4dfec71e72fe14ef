// Which faces the GL back-end draws: a closed solid shows its front faces whichever way its model
// is scaled (a mirrored one turns its winding round), and an open mesh is drawn from either side.
// Drawn in a real window under Xvfb; skipped without a usable GL window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "GlWindowRun.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 240;
const Vector3 kEye(0, 0, -10);

Matrix4x4 ViewProjection() {
    return Matrix4x4::Perspective(60, float(kWidth) / kHeight, 0.1f, 100) *
           ViewMatrix(kEye, Quaternion::LookRotation(Vector3(0, 0, 1)));
}

const uint8_t* PixelAt(const Image& image, const Vector3& p) {
    const Vector3 ndc = ViewProjection().MultiplyPoint(p);
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
    const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
    return image.rgb.data() + (static_cast<size_t>(y) * kWidth + x) * 3;
}

struct Shape {
    const char* what;
    Vector3 at;
    Quaternion rotation;
    Vector3 scale;
    bool solid;  // a white lit box; else a red unlit quad
};

// Lit from straight behind the eye: a face towards the eye takes all of the sun (white, 255), a
// face turned away only the ambient (0.3 x 0.85 of white, about 65).
const Shape kShapes[] = {
    {"a box", Vector3(-6, 0, 0), Quaternion::identity, Vector3(1.2f, 1.2f, 1.2f), true},
    {"a box mirrored in x", Vector3(-3, 0, 0), Quaternion::identity, Vector3(-1.2f, 1.2f, 1.2f), true},
    {"a box mirrored in x and y", Vector3(0, 0, 0), Quaternion::identity, Vector3(-1.2f, -1.2f, 1.2f), true},
    {"a box mirrored in z and turned round", Vector3(3, 0, 0), Quaternion::Euler(0, 180, 0),
     Vector3(1.2f, 1.2f, -1.2f), true},
    {"a quad seen from behind", Vector3(6, 0, 0), Quaternion::Euler(0, 180, 0), Vector3(1.2f, 1.2f, 1.2f),
     false},
};

// Runs in the window's process: 0 when every shape shows what it should, else 10 + its index
// (a box showing the inside of its far face or nothing, or a quad left out); 3 when the frame's
// draw calls were not recorded.
int DrawTheShapes() {
    std::string error;
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(settings, &error);
    if (!window) return 77;
    GlDevice device;
    if (!device.Init(&error)) return 78;
    CameraPass pass;
    pass.view = ViewMatrix(kEye, Quaternion::LookRotation(Vector3(0, 0, 1)));
    pass.projection = Matrix4x4::Perspective(60, float(kWidth) / kHeight, 0.1f, 100);
    pass.clearFlags = CameraClearFlags::SolidColor;
    pass.background = Color(0.2f, 0.3f, 0.5f, 1);
    pass.lighting.toLight = Vector3(0, 0, -1);  // towards the eye
    pass.lighting.light = Color(0.9f, 0.9f, 0.9f, 1);
    pass.lighting.ambient = Color(0.3f, 0.3f, 0.3f, 1);
    pass.eye = kEye;
    FrameStats::Reset();
    device.BeginFrame(kWidth, kHeight);
    device.BeginCamera(pass);
    for (const Shape& s : kShapes) {
        MeshDraw draw;
        draw.mesh = s.solid ? Mesh::Box() : Mesh::Quad();
        draw.model = Matrix4x4::TRS(s.at, s.rotation, s.scale);
        if (!s.solid) {
            draw.shader = ShaderKind::Unlit;
            draw.color = Color(1, 0, 0, 1);
        }
        draw.viewDepth = s.at.z - kEye.z;
        device.Draw(draw);
    }
    device.EndCamera();
    const Image image = device.ReadPixels();
    device.EndFrame();
    int failed = 0;
    for (size_t i = 0; i < std::size(kShapes); ++i) {
        const Shape& s = kShapes[i];
        const uint8_t* c = PixelAt(image, s.at);
        std::fprintf(stderr, "%s: %d %d %d\n", s.what, c[0], c[1], c[2]);
        const bool right =
            s.solid ? c[0] > 240 && c[1] > 240 && c[2] > 240 : c[0] > 240 && c[1] < 15 && c[2] < 15;
        if (!right && !failed) failed = 10 + static_cast<int>(i);
    }
    if (failed) return failed;
    // The counter the frame counter reads has this frame's calls.
    if (FrameStats::lastDrawCalls() == 0) return 3;
    return 0;
}

TEST(GlFacesTest, ClosedSolidsShowTheirFrontFacesHoweverScaledAndOpenMeshesBothSides) {
    if (std::getenv("RR_GL_FACES_CHECK"))
        return test::CheckInWindow(
            DrawTheShapes(), "10 + the index of the first shape drawn wrong; 3: no draw calls recorded");
    test::RunAgainInWindow("RR_GL_FACES_CHECK=1", "GlFacesTest.*");
}

}  // namespace
}  // namespace engine
