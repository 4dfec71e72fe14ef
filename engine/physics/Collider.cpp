#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    const uint64_t epoch = GameObject::hierarchyEpoch();
    if (rigidbody_epoch_ == epoch) return rigidbody_cache_;
    rigidbody_epoch_ = epoch;
    rigidbody_cache_ = nullptr;
    for (Transform* t = transform(); t && !rigidbody_cache_; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            rigidbody_cache_ = rb;
    return rigidbody_cache_;
}

Bounds Collider::bounds() const {
    Vector3 s = transform()->lossyScale();
    Vector3 size(1, 1, 1);
    if (auto* box = dynamic_cast<const BoxCollider*>(this)) size = Vector3::Scale(box->size, s);
    if (auto* sphere = dynamic_cast<const SphereCollider*>(this))
        size = Vector3(1, 1, 1) * (2 * sphere->radius * s.x);
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
        size = Vector3(1, 1, 1) * (2 * capsule->radius);
        size[capsule->direction] = capsule->height;
        size = Vector3::Scale(size, s);
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(this)) {
        if (auto m = mesh->mesh()) {
            Bounds local = m->bounds();
            return Bounds(transform()->TransformPoint(local.center), Vector3::Scale(local.size(), s));
        }
    }
    // Axis-aligned around the rotated box.
    Vector3 half = size * 0.5f;
    Vector3 extent(0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        Vector3 r = transform()->rotation() * corner;
        extent = Vector3::Max(extent, Vector3(std::abs(r.x), std::abs(r.y), std::abs(r.z)));
    }
    return Bounds(transform()->TransformPoint(center), extent * 2.0f);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().ColliderChanged(this);
}

void Collider::OnDisable() {
    // Get would create a world just to remove something from it.
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().ColliderRemoved(this);
}

void Collider::Refresh() {
    if (isActiveAndEnabled()) PhysicsWorld::Get().ColliderChanged(this);
}

std::shared_ptr<Mesh> MeshCollider::mesh() const {
    // A mesh set by code wins over the MeshFilter's.
    if (mesh_) return mesh_;
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) return filter->mesh();
    return nullptr;
}

void MeshCollider::set_mesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    Refresh();
}

}  // namespace engine
