#include "engine/render/SceneDraws.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LineStrip.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

bool Drawable(const Component& c) {
    return c.alive() && c.enabled() && c.gameObject()->activeInHierarchy();
}

bool Sees(const Camera& camera, const Component& c) {
    return camera.cullingMask.Contains(c.gameObject()->layer());
}

// Copies only the look of a material; the caller still has to set the mesh and viewDepth, and may
// override the shader or the texture transform.
MeshDraw FromMaterial(const Material& material) {
    MeshDraw draw;
    draw.shader = material.data.shader;
    draw.color = material.data.color;
    draw.texture = material.data.mainTexture;
    draw.textureOffset = material.data.mainTextureOffset;
    draw.textureScale = material.data.mainTextureScale;
    return draw;
}

// Grid of the blob's rays: across and along the projector's footprint.
constexpr int kBlobColumns = 4, kBlobRows = 8;
constexpr float kBlobLift = 0.03f;  // above the ground, so it does not flicker into it

// The nearest solid, static surface straight below `from` (within `reach`).
bool GroundBelow(const Vector3& from, float reach, RaycastHit* out) {
    // Scans every hit for the smallest distance, so the order in which RaycastAll returns them
    // does not matter. When nothing qualifies, *out is left untouched and must not be read.
    bool found = false;
    for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3(0, -1, 0), reach)) {
        if (!hit.collider || hit.collider->isTrigger || hit.rigidbody) continue;
        if (!found || hit.distance < out->distance) *out = hit;
        found = true;
    }
    return found;
}

// A mesh renderer on the projector's own object wins over one on a child. The result is null when
// there is neither, and the shadow then gets a plain dark colour.
const Renderer* ProjectorLook(const Projector& projector) {
    if (auto* own = projector.gameObject()->GetComponent<MeshRenderer>()) return own;
    return projector.gameObject()->GetComponentInChildren<MeshRenderer>(true);
}

// The line renderers among every renderer, found again only when a component came or went (the
// hierarchy epoch moves with each), not on every camera of every frame: a level has thousands of
// renderers and a handful of lines. Whether each is on an active object is asked per call.
std::vector<LineRenderer*> LineRenderersInSceneOrder() {
    static std::vector<LineRenderer*> lines;
    static uint64_t epoch = ~uint64_t{0};
    static size_t count = ~size_t{0};
    const std::vector<Renderer*>& all = Renderer::All();
    if (GameObject::hierarchyEpoch() != epoch || all.size() != count) {
        epoch = GameObject::hierarchyEpoch();
        count = all.size();
        lines.clear();
        for (Renderer* r : all)
            if (auto* line = dynamic_cast<LineRenderer*>(r)) lines.push_back(line);
    }
    return InSceneOrder(lines);
}

}  // namespace

std::vector<MeshDraw> CollectLineDraws(const Camera& camera, const Matrix4x4& view, const Vector3& eye,
                                       bool cull) {
    std::vector<MeshDraw> draws;
    for (LineRenderer* line : LineRenderersInSceneOrder()) {
        if (!Drawable(*line) || !Sees(camera, *line) || CulledByVisibility(camera, *line, cull)) continue;
        const Material* material = line->activeMaterial();
        if (!material) continue;
        std::vector<Vector3> points = line->positions;
        if (!line->useWorldSpace) {
            Transform* t = line->transform();
            const Matrix4x4 m = DrawnPoses::Model(*t);
            for (Vector3& p : points) p = m.MultiplyPoint3x4(p);
        }
        LineStripStyle style{line->startWidth, line->endWidth, material->data.mainTextureOffset,
                             material->data.mainTextureScale};
        std::shared_ptr<Mesh> strip = BuildLineStrip(points, eye, style);
        if (!strip) continue;
        MeshDraw draw = FromMaterial(*material);
        // The strip carries the texture's offset and scale in its own coordinates.
        draw.textureOffset = Vector2(0, 0);
        draw.textureScale = Vector2(1, 1);
        Vector3 centre = (points.front() + points.back()) * 0.5f;
        draw.viewDepth = -view.MultiplyPoint3x4(centre).z;
        draw.mesh = std::move(strip);
        draws.push_back(std::move(draw));
    }
    return draws;
}

bool IsProjectorRenderer(const Renderer& renderer) {
    // Climbs from the renderer to the root, because the projector may sit on any ancestor.
    // Comparing with ProjectorLook matters: a second mesh under the same projector is not its
    // look, so it does not match.
    for (Transform* t = renderer.transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<Projector>(); p && ProjectorLook(*p) == &renderer)
            return true;
    return false;
}

std::vector<const Renderer*> ProjectorLooks() {
    // A projector's look is on its own object or below it, so every renderer it names is one
    // IsProjectorRenderer finds by walking up from the renderer.
    std::vector<const Renderer*> looks;
    for (Projector* p : Projector::All())
        if (p->alive() && p->gameObject() && p->gameObject()->alive())
            if (const Renderer* look = ProjectorLook(*p)) looks.push_back(look);
    return looks;
}

std::vector<MeshDraw> CollectBlobShadows(const Camera& camera, const Matrix4x4& view) {
    std::vector<MeshDraw> draws;
    for (Projector* projector : InSceneOrder(Projector::All())) {
        if (!Drawable(*projector) || !Sees(camera, *projector)) continue;
        const Renderer* look = ProjectorLook(*projector);
        const Material* material = look ? look->activeMaterial() : nullptr;
        Transform* t = projector->transform();
        const Vector3 origin = DrawnPoses::Position(*t);  // under the body as it is drawn
        RaycastHit centre;
        if (!GroundBelow(origin, projector->farClipPlane, &centre)) continue;
        // The footprint widens with the drop; the aspect stretches it along the projector's up.
        const float half_width = centre.distance * std::tan(0.5f * projector->fieldOfView * Mathf::Deg2Rad);
        const float half_length = half_width * projector->aspectRatio;
        Vector3 across = t->right(), along = t->up();
        across.y = 0;
        along.y = 0;
        if (across.sqrMagnitude() < 1e-6f || along.sqrMagnitude() < 1e-6f) continue;
        across = across.normalized();
        along = along.normalized();

        auto mesh = std::make_shared<Mesh>();
        mesh->name = "blob_shadow";
        for (int row = 0; row <= kBlobRows; ++row) {
            for (int col = 0; col <= kBlobColumns; ++col) {
                const float u = static_cast<float>(col) / kBlobColumns,
                            v = static_cast<float>(row) / kBlobRows;
                const Vector3 above =
                    origin + across * ((u * 2 - 1) * half_width) + along * ((v * 2 - 1) * half_length);
                RaycastHit hit;
                Vector3 point(above.x, centre.point.y, above.z);
                Vector3 normal = centre.normal;
                if (GroundBelow(above, projector->farClipPlane, &hit)) {
                    point = hit.point;
                    normal = hit.normal;
                }
                mesh->vertices.push_back(point + normal * kBlobLift);
                mesh->normals.push_back(normal);
                mesh->uv.push_back(Vector2(u, v));
            }
        }
        for (uint32_t row = 0; row < kBlobRows; ++row) {
            for (uint32_t col = 0; col < kBlobColumns; ++col) {
                const uint32_t a = row * (kBlobColumns + 1) + col, b = a + 1, c = a + kBlobColumns + 1,
                               d = c + 1;
                mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
            }
        }
        MeshDraw draw;
        if (material)
            draw = FromMaterial(*material);
        else
            draw.color = Color(0, 0, 0, 0.4f);
        if (draw.texture.empty()) draw.texture = "blob";
        draw.shader = ShaderKind::Transparent;
        // Fainter the higher it falls from.
        draw.color.a *= Mathf::Clamp01(1.15f - centre.distance / std::max(0.01f, projector->farClipPlane));
        draw.viewDepth = -view.MultiplyPoint3x4(centre.point).z;
        draw.mesh = std::move(mesh);
        draws.push_back(std::move(draw));
    }
    return draws;
}

std::vector<ParticleDraw> CollectParticleDraws(
    const Camera& camera, const Matrix4x4& view,
    const std::vector<std::pair<const ParticleSystem*, std::vector<ParticleSample>>>& emitters) {
    std::vector<std::pair<float, ParticleDraw>> sorted;
    for (const auto& [system, particles] : emitters) {
        if (!system || particles.empty() || !Sees(camera, *system)) continue;
        ParticleDraw draw;
        draw.particles = particles;
        // Compares raw view z, where farther means more negative: -10 sorts before -2, which puts
        // the farthest particle first.
        std::stable_sort(draw.particles.begin(), draw.particles.end(),
                         [&view](const ParticleSample& a, const ParticleSample& b) {
                             return view.MultiplyPoint3x4(a.position).z < view.MultiplyPoint3x4(b.position).z;
                         });
        // Whole emitters are ordered by their object's position, not by their particles, so the
        // particles of two overlapping emitters are not interleaved.
        const float depth = -view.MultiplyPoint3x4(system->transform()->position()).z;
        sorted.emplace_back(depth, std::move(draw));
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ParticleDraw> out;
    for (auto& [depth, draw] : sorted) out.push_back(std::move(draw));
    return out;
}

bool CameraFilter(const Camera& camera, ColorFilter* out) {
    auto* effect = camera.gameObject()->GetComponent<ImageEffect>();
    if (!effect || !effect->enabled()) return false;
    if (!ColorFilter::Preset(effect->preset, effect->strength, out)) {
        // Kept between calls so that a bad preset name is logged once rather than on each call.
        static std::set<std::string> warned;
        if (warned.insert(effect->preset).second)
            Log::Warning("Unknown colour filter preset: " + effect->preset);
        return false;
    }
    // A filter that changes nothing also counts as none, although *out has been written by then.
    return !out->isIdentity();
}

void AddEffectDraws(std::vector<MeshDraw>& draws, const Camera& camera, const Matrix4x4& view,
                    const Vector3& eye, bool cull) {
    std::vector<MeshDraw> extra = CollectBlobShadows(camera, view);
    for (MeshDraw& line : CollectLineDraws(camera, view, eye, cull)) extra.push_back(std::move(line));
    if (extra.empty()) return;
    auto is_transparent = [](const MeshDraw& d) { return d.shader == ShaderKind::Transparent; };
    // Relies on the incoming list being split already: everything from the first transparent draw
    // onward is treated as transparent.
    auto first_transparent = std::find_if(draws.begin(), draws.end(), is_transparent);
    std::vector<MeshDraw> transparent(std::make_move_iterator(first_transparent),
                                      std::make_move_iterator(draws.end()));
    draws.erase(first_transparent, draws.end());
    for (MeshDraw& d : extra) (is_transparent(d) ? transparent : draws).push_back(std::move(d));
    // Equal depths keep their order, so existing draws come before shadows, and shadows before
    // lines.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
    for (MeshDraw& d : transparent) draws.push_back(std::move(d));
}

// The direction points from the scene towards the light, and is normalized because the literals
// only come close to unit length.
Lighting DefaultSun() {
    Lighting l;
    l.toLight = Vector3(0.45f, 0.8f, -0.4f).normalized();
    l.light = Color(0.72f, 0.68f, 0.6f, 1);
    l.ambient = Color(0.46f, 0.47f, 0.52f, 1);
    return l;
}

}  // namespace engine
