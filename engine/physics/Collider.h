#pragma once
// Colliders: the shapes the physics world sees. A collider belongs to the nearest Rigidbody
// on its object or above it (and moves with it); without one it is static. A trigger reports
// overlaps and pushes nothing. Contact and trigger messages go to the components of the
// collider's object and of its rigidbody's object, after the physics step.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Mesh;
class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
public:
    Collider() { is_physics_part_ = true; }

    bool isTrigger = false;
    Vector3 center{0, 0, 0};
    float friction = 0.6f;
    float bounciness = 0;

    Rigidbody* attachedRigidbody() const;
    Bounds bounds() const;  // world axis-aligned
    void OnEnable() override;
    void OnDisable() override;
    // Rebuilds the collider's shape in the physics world after code changed its size.
    void Refresh();

protected:
    template <class T>
    static void BaseFields(FieldList<T>& f) {
        f.Add("isTrigger", &Collider::isTrigger)
            .Add("center", &Collider::center)
            .Add("friction", &Collider::friction)
            .Add("bounciness", &Collider::bounciness);
    }

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;  // its own body (static or trigger), or its rigidbody's
    int child_index_ = -1;         // its shape inside a rigidbody's compound
    // attachedRigidbody's answer, kept while no object gains or loses a component, a child, a
    // parent or its active or enabled state (GameObject::hierarchyEpoch): every contact message
    // asks it for both sides.
    mutable Rigidbody* rigidbody_cache_ = nullptr;
    mutable uint64_t rigidbody_epoch_ = ~uint64_t{0};
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    static void Fields(FieldList<BoxCollider>& f);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void Fields(FieldList<SphereCollider>& f);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    static void Fields(FieldList<CapsuleCollider>& f);
};

// A triangle mesh; static only (a road, a ramp). Its mesh is its object's MeshFilter's
// unless code sets one.
class MeshCollider : public Collider {
public:
    static void Fields(FieldList<MeshCollider>& f);
    std::shared_ptr<Mesh> mesh() const;
    void set_mesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing towards the body receiving the message
    float separation = 0;
};

// What a collision message carries: the other side, valid during the call.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
