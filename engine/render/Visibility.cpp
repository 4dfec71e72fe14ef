/*
 * Decides which renderers the cameras can see and tells their objects when that changes. Update
 * builds a ViewVolume for each camera that wakes objects, gets every live, active renderer's box
 * from RendererWorldBounds and tests it with Touches; it stores the answers first and sends the
 * messages afterwards. The single static pass remembers the last frame it ran and whether it has
 * joined the world, and EnsureUpdated uses both to avoid a second run.
 */
#include "engine/render/Visibility.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Moves all eight corners and boxes them again, so a turned box grows: a square of side 1 turned
// by 45 degrees becomes about 1.41 wide.
Bounds TransformBox(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    bool first = true;
    // The bits of i choose max or min for each axis: 5 takes max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                             i & 4 ? local.max().z : local.min().z);
        const Vector3 p = m.MultiplyPoint3x4(corner);
        // The first corner starts the box, so the default value of `out` is not counted in.
        if (first) {
            out = Bounds(p, Vector3());
            first = false;
        } else {
            out.Encapsulate(p);
        }
    }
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

// Called for the side effect: Get registers the pass with the world.
void JoinVisibilityPass() {
    Visibility::Get();
}

Bounds TextWorldBounds(const TextMesh& text) {
    return text.bounds();
}

bool RendererWorldBounds(const Renderer& renderer, Bounds* out) {
    if (auto* line = dynamic_cast<const LineRenderer*>(&renderer)) return LineBounds(*line, out);
    if (auto* mesh_renderer = dynamic_cast<const MeshRenderer*>(&renderer)) {
        // A mesh renderer without a mesh, or with an empty one, falls through to the object's
        // text.
        if (std::shared_ptr<Mesh> mesh = MeshFor(*mesh_renderer); mesh && !mesh->vertices.empty()) {
            const Transform* t = renderer.transform();
            *out =
                TransformBox(mesh->bounds(), Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale()));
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
    Visibility& pass = Instance();
    // Done on every call, because a world reset clears joined_ and the next camera has to bring
    // the pass back.
    World::Get().AddSystem(&pass);
    pass.joined_ = true;
    return pass;
}

void Visibility::EnsureUpdated() {
    const Visibility& pass = Instance();
    if (pass.joined_ && pass.last_frame_ != Time::frameCount()) Update();
}

void Visibility::Update() {
    // Stamped before any message goes out, so a handler that reaches EnsureUpdated does not start
    // a second pass in the same frame.
    Instance().last_frame_ = Time::frameCount();
    const int w = Screen::width(), h = Screen::height();
    // A screen of zero height would divide by zero; it counts as square.
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    std::vector<ViewOf> views;
    for (Camera* camera : CamerasInDrawOrder())
        if (camera->wakesObjects)
            views.push_back(ViewOf{ViewVolume::Of(*camera, aspect), camera->cullingMask});

    // Every answer first, then the messages: what a handler does shows in the next frame's pass.
    std::vector<std::pair<Ref<GameObject>, bool>> changes;
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->alive() || !renderer->gameObject()->alive()) continue;
        GameObject* go = renderer->gameObject();
        bool seen = false;
        Bounds box;
        // Disabled or inactive renderers are not skipped: they stay unseen here, so switching one
        // off sends its invisible message.
        if (renderer->enabled() && go->activeInHierarchy() && RendererWorldBounds(*renderer, &box))
            for (const ViewOf& v : views)
                if (v.mask.Contains(go->layer()) && v.volume.Touches(box)) {
                    seen = true;
                    break;
                }
        if (seen == renderer->isVisible()) continue;
        renderer->set_visible(seen);
        // One entry per renderer: an object whose two renderers both change gets its messages
        // twice.
        changes.emplace_back(Ref<GameObject>(go), seen);
    }
    for (auto& [ref, seen] : changes) {
        GameObject* go = ref.get();
        if (!go) continue;
        // Listed beforehand, because a handler may add or remove components while the loop runs.
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            Component* c = target.get();
            // Checked again before each call: an earlier handler may have destroyed the component
            // or the whole object.
            if (!c || !ref) continue;
            if (seen)
                World::Guard(c, "OnBecameVisible", [c] { c->OnBecameVisible(); });
            else
                World::Guard(c, "OnBecameInvisible", [c] { c->OnBecameInvisible(); });
        }
    }
}

}  // namespace engine
