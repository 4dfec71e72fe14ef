#pragma once
// The render step of the frame: every enabled camera in depth order, each drawing the active
// renderers whose layer its culling mask holds. The walk over the scene is the same for every
// back-end; a RenderDevice only turns the resulting draw calls into pixels (or into nothing).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorFilter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"

namespace engine {

class TextMesh;
class Transform;

// What a lit draw is lit by: one directional light and the ambient term.
struct Lighting {
    Vector3 toLight{0, 1, 0};  // unit vector pointing at the light
    Color light{0, 0, 0, 1};   // colour times intensity; black without a light
    Color ambient{0.42f, 0.42f, 0.46f, 1};
};

// Linear distance fog, off until a level turns it on.
struct Fog {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 20;  // view distance where fog begins
    float end = 150;   // and where it hides everything
};

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 model;
    ShaderKind shader = ShaderKind::Lit;
    Color color{1, 1, 1, 1};
    float viewDepth = 0;  // distance along the camera's view; transparent draws go far to near
    std::string texture;  // the material's main texture by name; empty for none
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    // Baked light read from this texture (empty: lit by the scene's light) at the mesh's texture
    // coordinates times the scale plus the offset; it stands for the sun and the ambient.
    std::string lightmap;
    Vector2 lightmapScale{1, 1};
    Vector2 lightmapOffset{0, 0};
};

// One emitter's live particles, drawn as camera-facing soft puffs.
struct ParticleDraw {
    std::vector<ParticleSample> particles;
    std::string texture = "puff";
};

struct TextDraw {
    const TextMesh* text = nullptr;
    Matrix4x4 model;  // the object's pose and scale; the text's own layout is in ems
};

struct CameraPass {
    Matrix4x4 view;
    Matrix4x4 projection;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    Lighting lighting;
    Fog fog;
    Vector3 eye;  // the camera's world position
    // The interface: drawn in its authored colours, without the scene's light or fog.
    bool flat = false;
    bool filtered = false;  // an image effect on the camera: draw offscreen, then filter
    ColorFilter filter;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void BeginCamera(const CameraPass& pass) = 0;
    virtual void Draw(const MeshDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual void DrawParticles(const ParticleDraw&) {}
    // The camera's draws are done (its colour filter, if any, runs here).
    virtual void EndCamera() {}
    virtual void EndFrame() = 0;
    // The frame drawn so far, rows top to bottom; false for a device that keeps no pixels.
    virtual bool ReadBack(Image*) { return false; }
};

// The view matrix of a pose: world to a right-handed view space looking down -z, as the
// projections expect (our world is left-handed, so z is flipped here).
Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
Matrix4x4 ProjectionMatrix(const Camera& camera, float aspect);
// The same with another far plane (the quality's draw distance).
Matrix4x4 ProjectionMatrix(const Camera& camera, float aspect, float far_plane);

// Cameras on active objects, enabled or not, in the order of their objects (and components), as
// a search of every object would list them.
std::vector<Camera*> CamerasInSceneOrder();
// Enabled cameras on active objects, lowest depth first (ties keep scene order).
std::vector<Camera*> CamerasInDrawOrder();

// The mesh a renderer shows: its MeshFilter's when it has one, else the primitive of its kind
// (null for MeshKind::None).
std::shared_ptr<Mesh> MeshFor(const MeshRenderer& renderer);
std::shared_ptr<Mesh> PrimitiveMesh(MeshKind kind);

// Whether `camera` may leave `renderer` out on the visibility pass's word. Only a camera that
// takes part in the pass (wakesObjects) can: a renderer the pass saw in no such camera lies
// outside this one too. `pass_ran` says the answers are this frame's.
bool CulledByVisibility(const Camera& camera, const Renderer& renderer, bool pass_ran);

// Orthographic cameras draw the interface: flat, whatever the level's light and fog.
bool DrawsFlat(const Camera& camera);

// One camera's draws: opaque ones first in scene order, then transparent ones far to near.
// With `cull`, renderers the frame's visibility pass saw nowhere are left out.
// `lightmaps`: the scene's lightmap table, for the renderers that carry baked light.
std::vector<MeshDraw> CollectDraws(const Camera& camera, const Matrix4x4& view, bool cull = false,
                                   const std::vector<std::string>* lightmaps = nullptr);
Lighting SceneLighting();

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {}
    void OnRender() override { Render(); }
    // Draws the current state once; also used to redraw the last frame for a screenshot.
    void Render();
    RenderDevice& device() { return *device_; }

private:
    struct Frame;
    void DrawCamera(Camera& camera, const Frame& frame);
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace engine
