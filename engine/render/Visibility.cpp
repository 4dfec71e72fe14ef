#include "engine/render/Visibility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererIndex.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The world box of a local box: the centre through the matrix, the half-size through the
// matrix's absolute values (the reach of the turned box along each world axis).
Bounds TransformBox(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    out.extents = Vector3(std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                          std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                          std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z);
    return out;
}

bool LineBounds(const LineRenderer& line, Bounds* out) {
    if (line.positions.empty()) return false;
    const Transform* t = line.transform();
    const Matrix4x4 m = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    Bounds box;
    for (size_t i = 0; i < line.positions.size(); ++i) {
        const Vector3 p = line.useWorldSpace ? line.positions[i] : m.MultiplyPoint3x4(line.positions[i]);
        if (i == 0)
            box = Bounds(p, Vector3());
        else
            box.Encapsulate(p);
    }
    // The wider end counts for the whole line, so the box may be loose around a thin end.
    box.Expand(Mathf::Max(line.startWidth, line.endWidth));
    *out = box;
    return true;
}

struct ViewOf {
    ViewVolume volume;
    LayerMask mask;
};

}  // namespace

Bounds MeshWorldBounds(const Mesh& mesh, const Transform& t) {
    return TransformBox(mesh.bounds(), Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()));
}

Bounds TextWorldBounds(const TextMesh& text) {
    return text.bounds();
}

bool RendererWorldBounds(const Renderer& renderer, Bounds* out) {
    if (auto* line = dynamic_cast<const LineRenderer*>(&renderer)) return LineBounds(*line, out);
    if (auto* mesh_renderer = dynamic_cast<const MeshRenderer*>(&renderer)) {
        if (std::shared_ptr<Mesh> mesh = MeshFor(*mesh_renderer); mesh && !mesh->vertices.empty()) {
            *out = MeshWorldBounds(*mesh, *renderer.transform());
            return true;
        }
    }
    // A renderer with no shape of its own shows its object's text.
    if (auto* text = renderer.gameObject()->GetComponent<TextMesh>()) {
        *out = TextWorldBounds(*text);
        return true;
    }
    return false;
}

ViewVolume ViewVolume::Of(const Camera& camera, float aspect) {
    const Transform* t = camera.transform();
    const Vector3 p = t->position(), f = t->forward(), r = t->right(), u = t->up();
    ViewVolume v;
    auto set = [&](int i, const Vector3& normal, const Vector3& through) {
        // A point x is inside when n·x + distance >= 0. With normal (0, 0, 1) through z = 2 the
        // distance is -2, and a point at z = 5 scores 3. Unit normals make the score a distance in
        // world units.
        const Vector3 n = normal.normalized();
        v.planes[i] = Plane{n, -Vector3::Dot(n, through)};
    };
    set(0, f, p + f * camera.nearClipPlane);
    set(1, f * -1.0f, p + f * camera.farClipPlane);
    if (camera.orthographic) {
        // orthographicSize is half the height: 5 with an aspect of 2 reaches 5 up and 10 sideways.
        const float h = camera.orthographicSize, w = h * aspect;
        set(2, r, p - r * w);
        set(3, r * -1.0f, p + r * w);
        set(4, u, p - u * h);
        set(5, u * -1.0f, p + u * h);
    } else {
        // Half the vertical angle: a field of view of 90 degrees gives th = 1, so the view is as
        // far up as it is deep.
        const float th = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad), tw = th * aspect;
        // Side planes through the eye: inside is where |x| <= z * tw and |y| <= z * th.
        set(2, r + f * tw, p);
        set(3, r * -1.0f + f * tw, p);
        set(4, u + f * th, p);
        set(5, u * -1.0f + f * th, p);
    }
    return v;
}

bool ViewVolume::Touches(const Bounds& box) const {
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        // The box corner furthest along the plane's inward normal.
        const Vector3 far(box.center.x + (n.x >= 0 ? box.extents.x : -box.extents.x),
                          box.center.y + (n.y >= 0 ? box.extents.y : -box.extents.y),
                          box.center.z + (n.z >= 0 ? box.extents.z : -box.extents.z));
        // If even this corner is behind the plane, the whole box is. Exactly on the plane counts
        // as touching.
        if (Vector3::Dot(n, far) + plane.distance < 0) return false;
    }
    return true;
}

Visibility& Visibility::Instance() {
    static Visibility pass;
    return pass;
}

Visibility& Visibility::Get() {
    return Joined(Instance(), "The visibility pass");
}

void Visibility::EnsureUpdated() {
    const Visibility& pass = Instance();
    if (pass.joined() && pass.last_frame_ != Time::frameCount()) Update();
}

void Visibility::Update() {
    Visibility& pass = Instance();
    pass.last_frame_ = Time::frameCount();
    const int w = Screen::width(), h = Screen::height();
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    std::vector<ViewVolume> volumes;
    std::vector<LayerMask> masks;
    for (Camera* camera : CamerasInDrawOrder())
        if (camera->wakesObjects) {
            volumes.push_back(ViewVolume::Of(*camera, aspect));
            masks.push_back(camera->cullingMask);
        }

    // Only what may have changed is looked at: renderers near a view and those seen last time
    // (a renderer far from every view stays unseen). Every answer first, then the messages:
    // what a handler does shows in the next frame's pass.
    RendererIndex& index = RendererIndex::Get();
    index.Refresh();
    const uint64_t passes = pass.stats_.passes + 1, all_candidates = pass.stats_.all_candidates;
    pass.stats_ = Stats{};
    pass.stats_.passes = passes;
    std::vector<Renderer*> changes;
    index.ForEachCandidate(volumes, ++pass.stamp_, [&](Renderer* renderer) {
        ++pass.stats_.candidates;
        if (!renderer->alive() || !renderer->gameObject()->alive()) return;
        GameObject* go = renderer->gameObject();
        const int layer = go->layer();
        const bool seen =
            renderer->enabled() && go->activeInHierarchy() &&
            index.Touches(renderer, volumes, pass.stamp_, [&](size_t i) { return masks[i].Contains(layer); });
        pass.stats_.seen += seen ? 1 : 0;
        if (seen != renderer->isVisible()) changes.push_back(renderer);
    });
    // In creation order, as a walk over every renderer would send them.
    std::sort(changes.begin(), changes.end(),
              [](const Renderer* a, const Renderer* b) { return a->creationOrder() < b->creationOrder(); });
    std::vector<std::pair<Ref<GameObject>, bool>> messages;
    for (Renderer* renderer : changes) {
        const bool seen = !renderer->isVisible();
        renderer->set_visible(seen);
        index.SetSeen(renderer, seen);
        messages.emplace_back(Ref<GameObject>(renderer->gameObject()), seen);
    }
    pass.stats_.changes = changes.size();
    pass.stats_.all_candidates = all_candidates + pass.stats_.candidates;
    for (auto& [ref, seen] : messages) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            Component* c = target.get();
            if (!c || !ref) continue;
            if (seen)
                World::Guard(c, "OnBecameVisible", [c] { c->OnBecameVisible(); });
            else
                World::Guard(c, "OnBecameInvisible", [c] { c->OnBecameInvisible(); });
        }
    }
}

}  // namespace engine
