#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererIndex.h"
#include "engine/render/SceneDraws.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Visibility.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

bool Drawable(const Component& c) {
    return c.alive() && c.enabled() && c.gameObject()->activeInHierarchy();
}

}  // namespace

// Applied right to left: move the camera to the origin, undo its rotation, flip z. For an
// unrotated camera at (0, 0, -10) the world origin becomes (0, 0, 10) and then (0, 0, -10), in
// front of a viewer looking down -z.
Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation) {
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
           Matrix4x4::Translate(Vector3(-position.x, -position.y, -position.z));
}

Matrix4x4 ProjectionMatrix(const Camera& camera, float aspect) {
    return ProjectionMatrix(camera, aspect, camera.farClipPlane);
}

Matrix4x4 ProjectionMatrix(const Camera& camera, float aspect, float far_plane) {
    if (camera.orthographic) {
        float h = camera.orthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, camera.nearClipPlane, far_plane);
    }
    return Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, far_plane);
}

std::vector<Camera*> CamerasInSceneOrder() {
    return InSceneOrder(Camera::All());
}

std::vector<Camera*> CamerasInDrawOrder() {
    std::vector<Camera*> cameras;
    for (Camera* c : CamerasInSceneOrder())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::shared_ptr<Mesh> PrimitiveMesh(MeshKind kind) {
    // Built once: every renderer of a kind shares the same vertex data.
    static std::map<MeshKind, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    switch (kind) {
        case MeshKind::None:
            break;
        case MeshKind::Box:
            mesh = Mesh::Box();
            break;
        case MeshKind::Cylinder:
            mesh = Mesh::Cylinder();
            break;
        case MeshKind::Sphere:
            mesh = Mesh::Sphere();
            break;
        // A capsule drawn as its cylinder until the mesh has its own primitive.
        case MeshKind::Capsule:
            mesh = Mesh::Cylinder(0.5f, 2.0f);
            break;
        case MeshKind::Quad:
            mesh = Mesh::Quad();
            break;
        case MeshKind::Plane: {
            // A plane lies flat, facing up: the quad turned onto the xz plane, ten units a side.
            mesh = std::make_shared<Mesh>(*Mesh::Quad(10, 10));
            // The quad stands in the xy plane, so its y becomes z: a corner at (5, 5, 0) moves to
            // (5, 0, 5). This edits a fresh copy, not a shared mesh.
            for (Vector3& v : mesh->vertices) v = Vector3(v.x, 0, v.y);
            for (Vector3& n : mesh->normals) n = Vector3(0, 1, 0);
            break;
        }
    }
    // The null for MeshKind::None is cached as well. Callers get the shared pointer itself, so
    // changing its vertices would change every user of that kind.
    cache[kind] = mesh;
    return mesh;
}

std::shared_ptr<Mesh> MeshFor(const MeshRenderer& renderer) {
    // A filter wins even when its mesh is null; the renderer's own kind is not a fallback for it.
    if (auto* filter = renderer.gameObject()->GetComponent<MeshFilter>()) return filter->mesh();
    return PrimitiveMesh(renderer.mesh);
}

bool CulledByVisibility(const Camera& camera, const Renderer& renderer, bool pass_ran) {
    return pass_ran && camera.wakesObjects && !renderer.isVisible();
}

bool DrawsFlat(const Camera& camera) {
    return camera.orthographic;
}

std::vector<MeshDraw> CollectDraws(const Camera& camera, const Matrix4x4& view, bool cull,
                                   const std::vector<std::string>* lightmaps) {
    // A camera that takes part in the visibility pass draws only what the pass saw, so it need
    // not look at the rest; either way the draws keep scene order (object, then component).
    std::vector<MeshRenderer*> renderers;
    if (cull && camera.wakesObjects) {
        for (Renderer* r : RendererIndex::Get().seen())
            if (auto* mesh_renderer = dynamic_cast<MeshRenderer*>(r)) renderers.push_back(mesh_renderer);
        std::sort(renderers.begin(), renderers.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
            const uint64_t oa = a->gameObject()->creationOrder(), ob = b->gameObject()->creationOrder();
            return oa != ob ? oa < ob : a->creationOrder() < b->creationOrder();
        });
    } else {
        for (Renderer* r : Renderer::All())
            if (auto* mesh_renderer = dynamic_cast<MeshRenderer*>(r)) renderers.push_back(mesh_renderer);
        renderers = InSceneOrder(renderers);
    }
    const std::vector<const Renderer*> projected = ProjectorLooks();
    std::vector<MeshDraw> opaque, transparent;
    if (lightmaps && lightmaps->empty()) lightmaps = nullptr;
    for (MeshRenderer* r : renderers) {
        if (!Drawable(*r) || !camera.cullingMask.Contains(r->gameObject()->layer())) continue;
        if (CulledByVisibility(camera, *r, cull)) continue;
        const Material* material = r->activeMaterial();
        if (!material) continue;  // nothing to draw it with
        // Drawn as the projector's blob instead.
        if (std::find(projected.begin(), projected.end(), r) != projected.end()) continue;
        std::shared_ptr<Mesh> mesh = MeshFor(*r);
        if (!mesh || mesh->triangles.empty()) continue;
        Transform* t = r->transform();
        MeshDraw draw;
        draw.mesh = std::move(mesh);
        // Where it is drawn: a body moved by physics steps between its last two states.
        draw.model = DrawnPoses::Model(*t);
        draw.shader = material->data.shader;
        draw.color = material->data.color;
        draw.texture = material->data.mainTexture;
        draw.textureOffset = material->data.mainTextureOffset;
        draw.textureScale = material->data.mainTextureScale;
        if (lightmaps && r->lightmapIndex >= 0 && r->lightmapIndex < static_cast<int>(lightmaps->size())) {
            draw.lightmap = (*lightmaps)[static_cast<size_t>(r->lightmapIndex)];
            draw.lightmapScale = r->lightmapScale;
            draw.lightmapOffset = r->lightmapOffset;
        }
        draw.viewDepth = -view.MultiplyPoint3x4(draw.model.MultiplyPoint3x4(Vector3(0, 0, 0))).z;
        (draw.shader == ShaderKind::Transparent ? transparent : opaque).push_back(std::move(draw));
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
    opaque.insert(opaque.end(), std::make_move_iterator(transparent.begin()),
                  std::make_move_iterator(transparent.end()));
    return opaque;
}

Lighting SceneLighting() {
    Lighting lighting;
    for (Light* light : InSceneOrder(Light::All())) {
        if (!light->enabled() || light->type != LightType::Directional) continue;
        // A directional light shines along its forward axis.
        Vector3 f = light->transform()->forward();
        lighting.toLight = Vector3(-f.x, -f.y, -f.z);
        const Color& c = light->color;
        lighting.light = Color(c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1);
        break;
    }
    return lighting;
}

// What every camera of one frame shares.
struct RenderSystem::Frame {
    std::vector<std::string> lightmaps;  // the scene's lightmap table
    float aspect = 1;
    Lighting lighting;
    Fog fog;
    std::vector<std::pair<const ParticleSystem*, std::vector<ParticleSample>>> emitters;
};

void RenderSystem::Render() {
    // The frame's culling step has normally run the pass already; a redraw outside the frame
    // (a screenshot) makes sure its answers are this frame's before any renderer is left out.
    Visibility::EnsureUpdated();
    const int w = Screen::width(), h = Screen::height();
    Frame frame;
    frame.aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    // A scene that brings no directional light is still drawn in daylight, not flat.
    bool has_sun = false;
    for (Light* light : InSceneOrder(Light::All()))
        has_sun |= light->enabled() && light->type == LightType::Directional;
    const RenderSettings* settings = RenderSettings::Active();
    frame.lighting = ApplyAmbient(has_sun ? SceneLighting() : DefaultSun(), settings);
    frame.fog = settings ? ResolveFog(*settings) : Fog{};  // a scene without settings has no fog
    if (settings) frame.lightmaps = settings->lightmaps;
    // Particles live in game time: a paused game freezes them.
    frame.emitters = ParticleWorld::Get().Step(Time::time());
    // Pictures asked of one camera are drawn first, alone; the frame then draws over them.
    for (ScreenCapture::CameraRequest& request : ScreenCapture::TakeCameraRequests()) {
        Image image;
        if (request.camera) {
            device_->BeginFrame(w, h);
            DrawCamera(*request.camera, frame);
            device_->EndFrame();
            device_->ReadBack(&image);
        }
        request.done(image);
    }
    device_->BeginFrame(w, h);
    for (Camera* camera : CamerasInDrawOrder()) DrawCamera(*camera, frame);
    device_->EndFrame();
    for (ScreenCapture::Done& done : ScreenCapture::TakeScreenRequests()) {
        Image image;
        device_->ReadBack(&image);
        done(image);
    }
}

void RenderSystem::DrawCamera(Camera& camera_ref, const Frame& frame) {
    Camera* camera = &camera_ref;
    const RenderQuality& quality = RenderQuality::Current();
    const auto& emitters = frame.emitters;
    {
        Transform* t = camera->transform();
        CameraPass pass;
        const float far_plane = DrawnFarPlane(*camera, quality);
        const Vector3 eye = DrawnPoses::Position(*t);
        pass.view = ViewMatrix(eye, DrawnPoses::Rotation(*t));
        pass.projection = ProjectionMatrix(*camera, frame.aspect, far_plane);
        pass.clearFlags = camera->clearFlags;
        pass.background = camera->backgroundColor;
        pass.lighting = frame.lighting;
        pass.fog = FogWithin(frame.fog, far_plane);
        pass.flat = DrawsFlat(*camera);
        if (pass.flat) pass.fog.enabled = false;
        pass.eye = eye;
        pass.filtered = quality.postEffects && CameraFilter(*camera, &pass.filter);
        device_->BeginCamera(pass);
        std::vector<MeshDraw> draws = CollectDraws(*camera, pass.view, true, &frame.lightmaps);
        AddEffectDraws(draws, *camera, pass.view, pass.eye, true);
        for (const MeshDraw& draw : draws) device_->Draw(draw);
        for (ParticleDraw& particles : CollectParticleDraws(*camera, pass.view, emitters)) {
            particles.particles = ThinParticles(particles.particles, quality.particleShare);
            if (!particles.particles.empty()) device_->DrawParticles(particles);
        }
        for (TextMesh* text : InSceneOrder(TextMesh::All())) {
            if (!Drawable(*text) || !camera->cullingMask.Contains(text->gameObject()->layer())) continue;
            if (text->text().empty()) continue;
            Transform* tt = text->transform();
            device_->DrawText(TextDraw{text, DrawnPoses::Model(*tt)});
        }
        device_->EndCamera();
    }
}

}  // namespace engine
