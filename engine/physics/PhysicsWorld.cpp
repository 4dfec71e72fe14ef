#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/GameObject.h"

namespace engine {

// One collision object in the Bullet world: a rigidbody with the compound of its solid
// colliders, or a single static or trigger collider.
struct PhysicsBody {
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;  // the same object, when it is a rigid body
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> child_shapes;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btTriangleInfoMap> edge_info;
    // A road answers queries (rays, spheres) with its exact triangles and meets bodies as cheap
    // convex slabs: the triangles sit in this second object, which queries see and contacts never do.
    std::unique_ptr<btCollisionObject> ray_object;
    std::unique_ptr<btCollisionShape> ray_shape;
    Rigidbody* rigidbody = nullptr;   // set for a rigidbody's body
    Collider* collider = nullptr;     // set for a single collider's body
    std::vector<Collider*> children;  // compound children by index
    bool trigger = false;
    bool moving = false;  // has (or belongs to) a rigidbody
    int layer = 0;
    Vector3 written_position;  // the pose we last gave the transform, to spot teleports
    Quaternion written_rotation;
    // An interpolated body's last two states, the older first: it is drawn between them.
    Vector3 state_position[2];
    Quaternion state_rotation[2];
    bool has_states = false;  // false until its first step, and again after a teleport
};

namespace {

// What a collision object of a two-object road is for (its user index): the slabs bodies meet, or
// the triangles the queries read.
constexpr int kContactsOnly = 1;
constexpr int kQueriesOnly = 2;

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 Us(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion Us(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

Vector3 Abs(const Vector3& v) {
    return Vector3(std::abs(v.x), std::abs(v.y), std::abs(v.z));
}

// Two poses count as equal within 1e-5 units of distance (the limit is squared) and roughly a
// thousandth of a radian. The absolute value is needed because q and -q are the same rotation but
// have a dot product of -1.
bool SamePose(const Vector3& a, const Vector3& b, const Quaternion& qa, const Quaternion& qb) {
    return (a - b).sqrMagnitude() < 1e-10f && std::abs(Quaternion::Dot(qa, qb)) > 0.9999999f;
}

// Bullet calls this for contacts where an object carries CF_CUSTOM_MATERIAL_CALLBACK, the flag
// BuildColliderBody sets on mesh colliders. The triangle can be on either side, and the adjusting
// function wants the mesh side first, hence the swapped arguments in the second branch.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* colObj0Wrap, int partId0, int index0,
                  const btCollisionObjectWrapper* colObj1Wrap, int partId1, int index1) {
    // Smooths the seams between road triangles so wheels and bodies do not catch on them.
    if (colObj1Wrap->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, colObj1Wrap, colObj0Wrap, partId1, index1);
    else if (colObj0Wrap->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, colObj0Wrap, colObj1Wrap, partId0, index0);
    return false;
}

// Pairs the world considers: layers that collide, and at least one side that can move.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!((a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
              (b->m_collisionFilterGroup & a->m_collisionFilterMask)))
            return false;
        auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
        auto* ba = static_cast<PhysicsBody*>(oa->getUserPointer());
        auto* bb = static_cast<PhysicsBody*>(ob->getUserPointer());
        if (!ba || !bb) return true;
        if (ba->rigidbody && ba->rigidbody == bb->rigidbody) return false;
        return ba->moving || bb->moving;
    }
};

struct ContactRecord {
    uint64_t key = 0;
    Ref<Collider> a, b;             // both cleared when either side's body goes
    uint32_t first = 0, count = 0;  // its points in the set's list; normals point from b towards a
    Vector3 impulse;
    bool trigger = false;
};

// One step's contacts: records in pair-key order, their points in one list. Two sets take turns
// (this step's, the last), so a step allocates nothing once they have grown.
struct ContactSet {
    std::vector<ContactRecord> records;
    std::vector<ContactPoint> points;

    // The record of a pair whose sides are both still there.
    const ContactRecord* Find(uint64_t key) const {
        auto it = std::lower_bound(records.begin(), records.end(), key,
                                   [](const ContactRecord& r, uint64_t k) { return r.key < k; });
        return it != records.end() && it->key == key && it->a && it->b ? &*it : nullptr;
    }
};

// A manifold point as found, before the points of one pair are gathered.
struct FoundContact {
    uint64_t key;
    uint32_t order;  // keeps the manifolds' order within a pair
    Collider* a;
    Collider* b;
    Vector3 on_a, on_b, normal_on_b;
    float distance, impulse;
};

uint64_t PairKey(const Collider* a, const Collider* b) {
    uint64_t ka = a->creation_order(), kb = b->creation_order();
    if (ka > kb) std::swap(ka, kb);
    return (ka << 32) | kb;
}

}  // namespace

struct PhysicsWorld::Impl {
    // The Bullet world points at the configuration, dispatcher, broadphase and solver, so they are
    // declared before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    // Keyed and walked in creation order, never by address or handle slot, so a level plays the
    // same whatever was made before it.
    template <class T>
    struct ByCreation {
        bool operator()(const T* a, const T* b) const { return a->creation_order() < b->creation_order(); }
    };
    std::map<const Rigidbody*, std::unique_ptr<PhysicsBody>, ByCreation<Rigidbody>> rigid_bodies;
    std::map<const Collider*, std::unique_ptr<PhysicsBody>, ByCreation<Collider>> collider_bodies;
    std::set<Collider*, ByCreation<Collider>> dirty_colliders;
    std::set<Rigidbody*, ByCreation<Rigidbody>> dirty_rigidbodies;
    std::vector<WheelCollider*> wheels;
    ContactSet contact_sets[2];
    int current_set = 0;  // contact_sets[current_set] holds the last step's contacts
    std::vector<FoundContact> found;
    Collision message;  // filled for each message; its list keeps its storage
    bool delivering = false;
    std::vector<size_t> forget_after_delivery;
    int steps = 0;
    bool in_step = false;
    double last_step_time = 0;  // game time at the end of the latest step

    Impl() {
        world.setGravity(Bt(PhysicsSettings::gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.getDispatchInfo().m_allowedCcdPenetration = 0.0001f;
        // The one global Bullet is given: its internal-edge fix is reachable only through its
        // process-wide contact-added hook. Every world installs the same function, so setting it
        // again is harmless. (The world itself is held in one pointer here, built by the engine's
        // assembly and handed out by Get.)
        gContactAddedCallback = ContactAdded;
    }

    // The body maps are declared after the Bullet world and so are destroyed before it; without
    // this loop the world would be left pointing at freed objects.
    ~Impl() {
        for (auto& [c, body] : collider_bodies) RemoveFromWorld(*body);
        for (auto& [r, body] : rigid_bodies) RemoveFromWorld(*body);
    }

    void RemoveFromWorld(PhysicsBody& body) {
        if (!body.object) return;
        if (body.rigid)
            world.removeRigidBody(body.rigid);
        else
            world.removeCollisionObject(body.object.get());
        if (body.ray_object) world.removeCollisionObject(body.ray_object.get());
    }

    void AddToWorld(PhysicsBody& body) {
        int group = static_cast<int>(1u << body.layer);
        int mask = static_cast<int>(PhysicsSettings::CollisionMaskOf(body.layer));
        if (body.rigid)
            world.addRigidBody(body.rigid, group, mask);
        else
            world.addCollisionObject(body.object.get(), group, mask);
        // Pairs with nothing: only queries reach it.
        if (body.ray_object) world.addCollisionObject(body.ray_object.get(), group, 0);
    }

    // The road as convex slabs: a box under each straight piece of its centre line (pieces that
    // carry on at the same slope are one), its top face on the road's surface and as deep as the
    // road is thick. Boxes against boxes are Bullet's cheapest pair, and a body touches one or
    // two slabs where it would touch several triangles.
    std::unique_ptr<btCollisionShape> RoadSlabs(const Mesh::RoadProfile& road, const Vector3& scale,
                                                PhysicsBody& body) {
        const Vector3 s = Abs(scale);
        std::vector<btVector3> points;  // (x unused, y, z) with the scale in
        for (const Vector2& p : road.centre_line) {
            btVector3 q(0, p.y * scale.y, p.x * scale.z);
            if (points.empty() || (q - points.back()).length2() > 1e-8f) points.push_back(q);
        }
        if (points.size() < 2) return nullptr;
        const float half_width = road.width * s.x * 0.5f, half_depth = road.thickness * s.y * 0.5f;
        if (half_width <= 0 || half_depth <= 0) return nullptr;
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(points.size()));
        size_t start = 0;
        while (start + 1 < points.size()) {
            size_t end = start + 1;
            const btVector3 along = (points[end] - points[start]).normalized();
            while (end + 1 < points.size()) {
                const btVector3 next = (points[end + 1] - points[end]).normalized();
                if (along.cross(next).length() > 1e-5f || along.dot(next) <= 0) break;
                ++end;
            }
            const btVector3 a = points[start], b = points[end];
            const float length = (b - a).length();
            const btVector3 d = (b - a) / length;
            const btVector3 n(0, d.z(), -d.y());  // the road's up, square to the piece
            // Columns: across the road (x), up from the surface, along the piece.
            const btMatrix3x3 basis(1, 0, 0, 0, n.y(), d.y(), 0, n.z(), d.z());
            const btVector3 centre = (a + b) * 0.5f - n * half_depth;
            auto slab = std::make_unique<btBoxShape>(btVector3(half_width, half_depth, length * 0.5f));
            compound->addChildShape(btTransform(basis, centre), slab.get());
            body.child_shapes.push_back(std::move(slab));
            start = end;
        }
        return compound;
    }

    // A shape for one collider, in its own space (scale baked in); null when it has no volume.
    std::unique_ptr<btCollisionShape> MakeShape(Collider* c, PhysicsBody& body, const Vector3& scale) {
        Vector3 s = Abs(scale);
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            Vector3 half = Vector3::Scale(Abs(box->size), s) * 0.5f;
            return std::make_unique<btBoxShape>(Bt(half));
        }
        if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            float r = std::abs(sphere->radius) * std::max({s.x, s.y, s.z});
            return std::make_unique<btSphereShape>(r);
        }
        if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            float r = std::abs(capsule->radius) * std::max({s.x, s.y, s.z});
            float h = std::max(0.0f, std::abs(capsule->height) * s[capsule->direction] - 2 * r);
            switch (capsule->direction) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(r, h);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(r, h);
                default:
                    return std::make_unique<btCapsuleShape>(r, h);
            }
        }
        if (auto* mesh_collider = dynamic_cast<MeshCollider*>(c)) {
            auto mesh = mesh_collider->mesh();
            if (!mesh || mesh->triangleCount() == 0) return nullptr;
            body.triangles = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                auto v = [&](size_t k) {
                    return Bt(Vector3::Scale(mesh->vertices[mesh->triangles[i + k]], scale));
                };
                body.triangles->addTriangle(v(0), v(1), v(2));
            }
            auto shape = std::make_unique<btBvhTriangleMeshShape>(body.triangles.get(), true);
            // A static road meets bodies as slabs; its triangles stay for the queries (the
            // wheels' rays read the surface exactly as before).
            if (!body.moving && !c->isTrigger && !mesh->road_profile.centre_line.empty()) {
                if (auto slabs = RoadSlabs(mesh->road_profile, scale, body)) {
                    body.ray_shape = std::move(shape);
                    return slabs;
                }
                body.child_shapes.clear();
            }
            body.edge_info = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(shape.get(), body.edge_info.get());
            return shape;
        }
        return nullptr;
    }

    void FreeBody(std::unique_ptr<PhysicsBody>& body) {
        if (!body) return;
        // Bullet must let go of the object before reset frees it.
        RemoveFromWorld(*body);
        ForgetContactsOf(body.get());
        body.reset();
    }

    // The pairs of a body that goes no longer count as touching at the next step. Inside a
    // handler the records being delivered stay as they are (the rest of this step's messages go
    // out as found); the ones to forget are noted and cleared once delivery is over.
    void ForgetContactsOf(PhysicsBody* body) {
        auto& records = contact_sets[current_set].records;
        for (size_t i = 0; i < records.size(); ++i) {
            Collider* a = records[i].a.get();
            Collider* b = records[i].b.get();
            if (!a || !b || a->body_ == body || b->body_ == body) {
                if (delivering)
                    forget_after_delivery.push_back(i);
                else
                    records[i].a = records[i].b = Ref<Collider>();
            }
        }
    }

    void RemoveCollider(Collider* c) {
        // A solid collider under a rigidbody has no Bullet object of its own. Its shape stays in
        // the compound until the next Sync rebuilds it, and meanwhile the null slot makes
        // ColliderOf return nothing for hits on that shape.
        if (c->body_ && c->body_->rigidbody) {
            // Its slot in the compound empties now; the rigidbody rebuilds without it.
            for (auto& child : c->body_->children)
                if (child == c) child = nullptr;
            dirty_rigidbodies.insert(c->body_->rigidbody);
        }
        c->body_ = nullptr;
        auto it = collider_bodies.find(c);
        if (it != collider_bodies.end()) {
            FreeBody(it->second);
            collider_bodies.erase(it);
        }
        c->child_index_ = -1;
        dirty_colliders.erase(c);
    }

    void BuildColliderBody(Collider* c) {
        RemoveCollider(c);
        if (!c->isActiveAndEnabled()) return;
        Rigidbody* rb = c->attachedRigidbody();
        if (rb && !c->isTrigger) {
            dirty_rigidbodies.insert(rb);
            return;
        }
        auto body = std::make_unique<PhysicsBody>();
        Transform* t = c->transform();
        body->collider = c;
        body->trigger = c->isTrigger;
        body->moving = rb != nullptr;
        body->layer = c->gameObject()->layer();
        auto shape = MakeShape(c, *body, t->lossyScale());
        if (!shape) return;
        body->object = std::make_unique<btCollisionObject>();
        body->object->setCollisionShape(shape.get());
        body->shape = std::move(shape);
        int flags = body->object->getCollisionFlags();
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body->edge_info) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (body->moving || c->isTrigger) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body->object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        body->object->setCollisionFlags(flags);
        body->object->setFriction(c->friction);
        body->object->setRestitution(c->bounciness);
        body->object->setUserPointer(body.get());
        if (body->ray_shape) {
            body->object->setUserIndex(kContactsOnly);
            body->ray_object = std::make_unique<btCollisionObject>();
            body->ray_object->setCollisionShape(body->ray_shape.get());
            body->ray_object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
            body->ray_object->setUserPointer(body.get());
            body->ray_object->setUserIndex(kQueriesOnly);
        }
        PlaceSingle(*body);
        c->body_ = body.get();
        AddToWorld(*body);
        collider_bodies[c] = std::move(body);
    }

    void PlaceSingle(PhysicsBody& body) {
        Transform* t = body.collider->transform();
        Quaternion rot = t->rotation();
        Vector3 pos = t->TransformPoint(body.collider->center);
        btTransform xf(Bt(rot), Bt(pos));
        body.object->setWorldTransform(xf);
        if (body.ray_object) body.ray_object->setWorldTransform(xf);
        body.written_position = t->position();
        body.written_rotation = rot;
    }

    void BuildRigidBody(Rigidbody* rb) {
        Vector3 velocity = rb->pending_velocity_, angular = rb->pending_angular_;
        auto old = rigid_bodies.find(rb);
        if (old != rigid_bodies.end()) {
            if (old->second->rigid) {
                velocity = Us(old->second->rigid->getLinearVelocity());
                angular = Us(old->second->rigid->getAngularVelocity());
            }
            for (Collider* c : old->second->children)
                if (c) c->body_ = nullptr;
            FreeBody(old->second);
            rigid_bodies.erase(old);
        }
        rb->body_ = nullptr;
        if (!rb->isActiveAndEnabled()) return;

        auto body = std::make_unique<PhysicsBody>();
        body->rigidbody = rb;
        body->moving = true;
        body->layer = rb->gameObject()->layer();
        auto compound = std::make_unique<btCompoundShape>();
        Transform* rt = rb->transform();
        const Vector3 com = rb->center_of_mass_;
        for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
            if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody() != rb) continue;
            if (dynamic_cast<MeshCollider*>(c)) {
                Log::Warning("A mesh collider on a moving body is not supported ('" +
                             c->gameObject()->name() + "')");
                continue;
            }
            auto shape = MakeShape(c, *body, c->transform()->lossyScale());
            if (!shape) continue;
            // The child's pose in the rigidbody's space, with the centre of mass as origin.
            Vector3 world_centre = c->transform()->TransformPoint(c->center);
            Vector3 local = rt->InverseTransformPoint(world_centre);
            local = Vector3::Scale(local, rt->lossyScale()) - com;
            Quaternion local_rot = Quaternion::Inverse(rt->rotation()) * c->transform()->rotation();
            compound->addChildShape(btTransform(Bt(local_rot), Bt(local)), shape.get());
            c->body_ = body.get();
            c->child_index_ = static_cast<int>(body->children.size());
            body->children.push_back(c);
            body->child_shapes.push_back(std::move(shape));
            dirty_colliders.erase(c);
        }
        btVector3 inertia(0, 0, 0);
        float mass = rb->isKinematic ? 0.0f : std::max(1e-3f, rb->mass);
        if (mass > 0 && compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass, inertia);
        } else if (mass > 0) {
            inertia = btVector3(1, 1, 1) * mass * 0.1f;  // a body without colliders still turns
        }
        btTransform start(Bt(rt->rotation()), Bt(rt->position() + rt->rotation() * com));
        body->motion = std::make_unique<btDefaultMotionState>(start);
        btRigidBody::btRigidBodyConstructionInfo info(mass, body->motion.get(), compound.get(), inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        body->rigid = rigid.get();
        body->object = std::move(rigid);
        body->shape = std::move(compound);
        body->object->setUserPointer(body.get());
        if (!body->children.empty() && body->children.front()) {
            body->object->setFriction(body->children.front()->friction);
            body->object->setRestitution(body->children.front()->bounciness);
        }
        ApplySettings(*body);
        body->rigid->setLinearVelocity(Bt(velocity));
        body->rigid->setAngularVelocity(Bt(angular));
        body->written_position = rt->position();
        body->written_rotation = rt->rotation();
        rb->body_ = body.get();
        AddToWorld(*body);
        body->rigid->setGravity(rb->useGravity ? world.getGravity() : btVector3(0, 0, 0));
        rigid_bodies[rb] = std::move(body);
    }

    void ApplySettings(PhysicsBody& body) {
        Rigidbody* rb = body.rigidbody;
        btRigidBody* r = body.rigid;
        int flags = r->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb->isKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            r->setActivationState(DISABLE_DEACTIVATION);
        } else if (r->getActivationState() == DISABLE_DEACTIVATION) {
            r->forceActivationState(ACTIVE_TAG);
        }
        r->setCollisionFlags(flags);
        // Drag in the engine's sense (per second) as Bullet's damping fraction.
        r->setDamping(std::clamp(rb->drag * 0.02f, 0.0f, 1.0f),
                      std::clamp(rb->angularDrag * 0.02f, 0.0f, 1.0f));
        r->setAngularFactor(
            btVector3(rb->freezeRotationX ? 0 : 1, rb->freezeRotationY ? 0 : 1, rb->freezeRotationZ ? 0 : 1));
        r->setLinearFactor(btVector3(1, 1, rb->freezePositionZ ? 0 : 1));
        r->setGravity(rb->useGravity ? world.getGravity() : btVector3(0, 0, 0));
        // Fast bodies sweep against the road instead of tunnelling through it.
        btVector3 aabb_min, aabb_max;
        r->getCollisionShape()->getAabb(btTransform::getIdentity(), aabb_min, aabb_max);
        btVector3 extent = aabb_max - aabb_min;
        float smallest = std::max(0.05f, std::min({extent.x(), extent.y(), extent.z()}));
        r->setCcdMotionThreshold(smallest * 0.5f);
        r->setCcdSweptSphereRadius(smallest * 0.4f);
        r->setSleepingThresholds(0.05f, 0.05f);
    }

    // The rigidbodies and colliders hanging under a transform, kept while nothing gains or
    // loses a component or a child: a moved car would otherwise be walked part by part on every
    // step to find the few bodies among its hundreds of pieces.
    struct PhysicsParts {
        std::vector<Rigidbody*> rigids;
        std::vector<Collider*> colliders;
    };
    std::unordered_map<const Transform*, PhysicsParts> parts_below;
    uint64_t parts_epoch = ~uint64_t{0};

    const PhysicsParts& PartsBelow(Transform* t) {
        const uint64_t epoch = GameObject::hierarchyEpoch();
        if (epoch != parts_epoch) {
            parts_below.clear();
            parts_epoch = epoch;
        }
        auto [it, fresh] = parts_below.try_emplace(t);
        if (fresh) GatherParts(t, it->second);
        return it->second;
    }

    static void GatherParts(Transform* t, PhysicsParts& out) {
        for (const auto& component : t->gameObject()->components()) {
            if (!component->isPhysicsPart()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()))
                out.rigids.push_back(rb);
            else if (auto* c = dynamic_cast<Collider*>(component.get()))
                out.colliders.push_back(c);
        }
        for (Transform* child : t->children()) GatherParts(child, out);
    }

    // The rigidbodies and single-collider bodies hanging under a moved transform.
    void CollectMoved(Transform* t, std::vector<Rigidbody*>& rigids, std::vector<Collider*>& singles) {
        const PhysicsParts& parts = PartsBelow(t);
        for (Rigidbody* rb : parts.rigids)
            if (rb->body_) rigids.push_back(rb);
        for (Collider* c : parts.colliders)
            if (c->body_ && c->body_->collider == c) singles.push_back(c);
    }

    void SyncTransforms() {
        // Only a body under a transform that moved since the last sync can be out of place; the
        // rest would be given the pose they already have. Walked in handle order, as the maps are.
        std::vector<Transform*> moved = Transform::TakeMoved(MoveListener::Physics);
        if (moved.empty()) return;
        std::vector<Rigidbody*> rigids;
        std::vector<Collider*> singles;
        for (Transform* t : moved) CollectMoved(t, rigids, singles);
        std::sort(rigids.begin(), rigids.end(), ByCreation<Rigidbody>());
        rigids.erase(std::unique(rigids.begin(), rigids.end()), rigids.end());
        std::sort(singles.begin(), singles.end(), ByCreation<Collider>());
        singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
        for (Rigidbody* rb : rigids) {
            auto found = rigid_bodies.find(rb);
            if (found == rigid_bodies.end()) continue;
            PhysicsBody* body = found->second.get();
            Transform* t = rb->transform();
            Vector3 pos = t->position();
            Quaternion rot = t->rotation();
            if (rb->isKinematic) {
                btTransform xf(Bt(rot), Bt(pos + rot * rb->center_of_mass_));
                body->motion->setWorldTransform(xf);
                body->rigid->setWorldTransform(xf);
            } else if (!SamePose(pos, body->written_position, rot, body->written_rotation)) {
                // Game code moved the object: the body jumps there.
                btTransform xf(Bt(rot), Bt(pos + rot * rb->center_of_mass_));
                body->rigid->setWorldTransform(xf);
                body->motion->setWorldTransform(xf);
                body->rigid->activate(true);
                body->written_position = pos;
                body->written_rotation = rot;
                body->has_states = false;  // a jump is drawn as one, not swept through
            }
        }
        for (Collider* c : singles) {
            auto found = collider_bodies.find(c);
            if (found == collider_bodies.end()) continue;
            PhysicsBody* body = found->second.get();
            Transform* t = c->transform();
            if (body->moving || body->trigger ||
                !SamePose(t->position(), body->written_position, t->rotation(), body->written_rotation)) {
                PlaceSingle(*body);
                if (!body->moving && !body->trigger) {
                    world.updateSingleAabb(body->object.get());
                    if (body->ray_object) world.updateSingleAabb(body->ray_object.get());
                }
            }
        }
    }

    void WriteBack() {
        for (auto& [rb, body] : rigid_bodies) {
            if (rb->isKinematic) continue;
            btRigidBody* r = body->rigid;
            // Keep spin within the body's limit.
            btVector3 w = r->getAngularVelocity();
            if (w.length() > rb->maxAngularVelocity && w.length() > 0)
                r->setAngularVelocity(w * (rb->maxAngularVelocity / w.length()));
            const btTransform& xf = r->getWorldTransform();
            Quaternion rot = Us(xf.getRotation());
            Vector3 pos = Us(xf.getOrigin()) - rot * rb->center_of_mass_;
            Transform* t = rb->transform();
            t->set_position(pos);
            t->set_rotation(rot);
            body->written_position = t->position();
            body->written_rotation = t->rotation();
            if (rb->interpolation == RigidbodyInterpolation::Interpolate) KeepState(*body);
        }
    }

    void KeepState(PhysicsBody& body) {
        const int older = body.has_states ? 1 : 0;
        body.state_position[0] = body.state_position[older];
        body.state_rotation[0] = body.state_rotation[older];
        body.state_position[1] = body.written_position;
        body.state_rotation[1] = body.written_rotation;
        if (!body.has_states) {
            body.state_position[0] = body.written_position;
            body.state_rotation[0] = body.written_rotation;
        }
        body.has_states = true;
    }

    // Every interpolated body's drawn pose for this frame: between its last two states, as far
    // past the older as the time since the latest step is into a step. It lags the simulation by
    // one step and advances with the frames, not with the steps.
    void SetDrawnPoses() {
        DrawnPoses::Clear();
        const double step = Time::fixedDeltaTime();
        if (step <= 0) return;
        const float t =
            static_cast<float>(std::clamp((Time::timeAsDouble() - last_step_time) / step, 0.0, 1.0));
        for (auto& [rb, body] : rigid_bodies) {
            if (!body->has_states || rb->isKinematic ||
                rb->interpolation != RigidbodyInterpolation::Interpolate)
                continue;
            Transform* transform = rb->transform();
            // Placed by game code since the step: drawn where it was put.
            if (!SamePose(transform->position(), body->written_position, transform->rotation(),
                          body->written_rotation))
                continue;
            DrawnPoses::Set(transform,
                            Vector3::LerpUnclamped(body->state_position[0], body->state_position[1], t),
                            Quaternion::SlerpUnclamped(body->state_rotation[0], body->state_rotation[1], t));
        }
    }

    Collider* ColliderOf(const btCollisionObject* object, int child_index) {
        auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
        if (!body) return nullptr;
        if (body->collider) return body->collider;
        if (child_index >= 0 && child_index < static_cast<int>(body->children.size()))
            return body->children[child_index];
        return nullptr;
    }

    // This step's contacts into `out`, pairs in key order and each pair's points in the order the
    // manifolds hold them.
    void CollectContacts(ContactSet& out) {
        out.records.clear();
        out.points.clear();
        found.clear();
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > 0.01f) continue;
                Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
                Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b) continue;
                found.push_back({PairKey(a, b), static_cast<uint32_t>(found.size()), a, b,
                                 Us(pt.getPositionWorldOnA()), Us(pt.getPositionWorldOnB()),
                                 Us(pt.m_normalWorldOnB), pt.getDistance(), pt.getAppliedImpulse()});
            }
        }
        std::sort(found.begin(), found.end(), [](const FoundContact& x, const FoundContact& y) {
            return x.key != y.key ? x.key < y.key : x.order < y.order;
        });
        for (const FoundContact& f : found) {
            if (out.records.empty() || out.records.back().key != f.key) {
                ContactRecord record;
                record.key = f.key;
                record.a = f.a;
                record.b = f.b;
                record.first = static_cast<uint32_t>(out.points.size());
                record.trigger = f.a->isTrigger || f.b->isTrigger;
                out.records.push_back(record);
            }
            ContactRecord& record = out.records.back();
            // The pair's first point decides which side is a.
            const bool flipped = record.a.get() != f.a;
            const Vector3 normal = flipped ? f.normal_on_b * -1.0f : f.normal_on_b;
            out.points.push_back({flipped ? f.on_a : f.on_b, normal, f.distance});
            record.count++;
            record.impulse = record.impulse + normal * f.impulse;
        }
    }

    // Enter (0), stay (1) or exit (2) to both sides of a pair and their rigidbodies' objects.
    void Send(const ContactRecord& record, const std::vector<ContactPoint>& points, int phase) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? record.a.get() : record.b.get();
            Collider* other = side == 0 ? record.b.get() : record.a.get();
            if (!self || !other) return;
            // Looked up once a side (a walk up the hierarchy): a handler of the first side may
            // have changed it for the second.
            Rigidbody* mine = self->attachedRigidbody();
            GameObject* receivers[2] = {self->gameObject(), nullptr};
            if (mine && mine->gameObject() != self->gameObject()) receivers[1] = mine->gameObject();
            Collision& collision = message;
            collision.contacts.clear();
            if (!record.trigger) {
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                collision.gameObject = other->gameObject();
                Vector3 va = mine ? mine->velocity() : Vector3(0, 0, 0);
                Vector3 vb = collision.rigidbody ? collision.rigidbody->velocity() : Vector3(0, 0, 0);
                collision.relativeVelocity = vb - va;
                collision.impulse = side == 0 ? record.impulse : record.impulse * -1.0f;
                for (uint32_t i = record.first; i < record.first + record.count; ++i) {
                    const ContactPoint& p = points[i];
                    collision.contacts.push_back(
                        {p.point, side == 0 ? p.normal : p.normal * -1.0f, p.separation});
                }
            } else {
                collision.collider = nullptr;
                collision.rigidbody = nullptr;
                collision.gameObject = nullptr;
                collision.relativeVelocity = collision.impulse = Vector3(0, 0, 0);
            }
            // What the call needs, behind one pointer: the guard's std::function then holds it
            // without allocating.
            struct Call {
                Component* c;
                Collider* other;
                const Collision* collision;
                bool trigger;
                int phase;
            } call{nullptr, other, &collision, record.trigger, phase};
            for (GameObject* receiver : receivers) {
                if (!receiver || !receiver->alive()) continue;
                // Index loop: a handler may add components; destroyed ones are skipped.
                for (size_t i = 0; i < receiver->components().size(); ++i) {
                    Component* c = receiver->components()[i].get();
                    // A component without contact hooks would only run the empty default.
                    if (!c->alive() || !(c->hooks() & kHookContacts)) continue;
                    if (!record.a || !record.b) return;
                    call.c = c;
                    const Call* to = &call;
                    World::Guard(c, record.trigger ? "OnTrigger" : "OnCollision", [to] {
                        if (to->trigger) {
                            if (to->phase == 0) to->c->OnTriggerEnter(to->other);
                            if (to->phase == 1) to->c->OnTriggerStay(to->other);
                            if (to->phase == 2) to->c->OnTriggerExit(to->other);
                        } else {
                            if (to->phase == 0) to->c->OnCollisionEnter(*to->collision);
                            if (to->phase == 1) to->c->OnCollisionStay(*to->collision);
                            if (to->phase == 2) to->c->OnCollisionExit(*to->collision);
                        }
                    });
                }
            }
        }
    }
};

// --- lifecycle --------------------------------------------------------------------------------

namespace {
PhysicsWorld* g_world = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_world) NotJoined("The physics world");
    return Joined(*g_world, "The physics world");
}

PhysicsWorld& PhysicsWorld::Instance() {
    if (!g_world) g_world = new PhysicsWorld();
    return *g_world;
}

bool PhysicsWorld::Exists() {
    return g_world != nullptr;
}

void PhysicsWorld::Shutdown() {
    if (!g_world) return;
    // The scene's World must drop its pointer before the system is deleted.
    World::Get().RemoveSystem(g_world);
    delete g_world;
    g_world = nullptr;
}

void PhysicsWorld::OnWorldReset() {
    // Every object is gone: forget their bodies without touching the components.
    Impl& s = *impl_;
    for (auto& [c, body] : s.collider_bodies) s.RemoveFromWorld(*body);
    for (auto& [r, body] : s.rigid_bodies) s.RemoveFromWorld(*body);
    s.collider_bodies.clear();
    s.rigid_bodies.clear();
    s.dirty_colliders.clear();
    s.dirty_rigidbodies.clear();
    s.wheels.clear();
    for (ContactSet& set : s.contact_sets) {
        set.records.clear();
        set.points.clear();
    }
    s.steps = 0;
    s.last_step_time = 0;
    s.parts_below.clear();
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    impl_->dirty_colliders.insert(c);
}
void PhysicsWorld::ColliderRemoved(Collider* c) {
    impl_->RemoveCollider(c);
}
void PhysicsWorld::RigidbodyChanged(Rigidbody* rb) {
    impl_->dirty_rigidbodies.insert(rb);
    // Its colliders stop being static bodies of their own.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        impl_->dirty_colliders.insert(c);
}

void PhysicsWorld::RigidbodyRemoved(Rigidbody* rb) {
    Impl& s = *impl_;
    s.dirty_rigidbodies.erase(rb);
    auto it = s.rigid_bodies.find(rb);
    if (it != s.rigid_bodies.end()) {
        // Lets the colliders go before their shared body is freed, and marks the live ones so that
        // Sync finds them a new home. Null slots belong to colliders removed earlier.
        for (Collider* c : it->second->children) {
            if (!c) continue;
            c->body_ = nullptr;
            if (c->alive()) s.dirty_colliders.insert(c);  // now static, or another body's
        }
        s.FreeBody(it->second);
        s.rigid_bodies.erase(it);
    }
    rb->body_ = nullptr;
}

void PhysicsWorld::WheelAdded(WheelCollider* w) {
    if (std::find(impl_->wheels.begin(), impl_->wheels.end(), w) == impl_->wheels.end())
        impl_->wheels.push_back(w);
}

void PhysicsWorld::WheelRemoved(WheelCollider* w) {
    std::erase(impl_->wheels, w);
}

// The maps, the dirty sets and the wheel list all hold raw pointers, so whatever is destroyed has
// to be taken out of them here.
void PhysicsWorld::OnComponentDestroyed(Component* component) {
    if (auto* c = dynamic_cast<Collider*>(component)) ColliderRemoved(c);
    if (auto* rb = dynamic_cast<Rigidbody*>(component)) RigidbodyRemoved(rb);
    if (auto* w = dynamic_cast<WheelCollider*>(component)) WheelRemoved(w);
}

// Brings Bullet up to date with the scene. Each set is moved out before it is walked, because
// building a collider can insert new marks, and inserting into a set that is being walked would be
// hard to reason about.
void PhysicsWorld::Sync() {
    Impl& s = *impl_;
    // Colliders first: a solid collider under a rigidbody marks that rigidbody.
    auto colliders = std::move(s.dirty_colliders);
    s.dirty_colliders.clear();
    for (Collider* c : colliders)
        if (c->alive()) s.BuildColliderBody(c);
    // Taken only now, so that rigidbodies marked by the collider loop above are rebuilt in this
    // same Sync and not one step late.
    auto rigidbodies = std::move(s.dirty_rigidbodies);
    s.dirty_rigidbodies.clear();
    for (Rigidbody* rb : rigidbodies)
        if (rb->alive()) s.BuildRigidBody(rb);
    s.SyncTransforms();
}

bool PhysicsWorld::HasPendingChanges() const {
    return !impl_->dirty_colliders.empty() || !impl_->dirty_rigidbodies.empty();
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
    Step(dt);
}

void PhysicsWorld::OnCull() {
    impl_->SetDrawnPoses();
}

void PhysicsWorld::Step(float dt) {
    Impl& s = *impl_;
    Sync();
    // Wheels push before the world moves; a wheel may be removed by nothing here. Their rays
    // read the world as this sync left it (pushing moves nothing), so they sync no further.
    auto wheels = s.wheels;
    s.in_step = true;
    for (WheelCollider* w : wheels)
        if (w->alive() && w->isActiveAndEnabled()) w->Simulate(dt);
    s.world.stepSimulation(dt, 0);
    s.in_step = false;
    s.steps++;
    s.last_step_time = Time::timeAsDouble();
    s.WriteBack();

    // Contacts are delivered after the step, so a handler may destroy what it touched:
    // every record is checked again before each message. This step's set becomes the one the
    // next step compares with before any handler runs, so a body a handler removes is forgotten
    // in it.
    const ContactSet& previous = s.contact_sets[s.current_set];
    s.current_set ^= 1;
    ContactSet& current = s.contact_sets[s.current_set];
    s.CollectContacts(current);
    s.delivering = true;
    for (const ContactRecord& record : current.records)
        s.Send(record, current.points, previous.Find(record.key) ? 1 : 0);
    for (const ContactRecord& record : previous.records)
        if (!current.Find(record.key)) s.Send(record, previous.points, 2);
    s.delivering = false;
    for (size_t i : s.forget_after_delivery) current.records[i].a = current.records[i].b = Ref<Collider>();
    s.forget_after_delivery.clear();
}

int PhysicsWorld::step_count() const {
    return impl_->steps;
}

// --- queries ----------------------------------------------------------------------------------

namespace {

struct MaskedClosestRay : btCollisionWorld::ClosestRayResultCallback {
    MaskedClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, const PhysicsBody* exclude,
                     bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), exclude(exclude), triggers(triggers) {
        // The default sub-simplex cast drifts by centimetres on large boxes (a long floor).
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
        if (!body || body == exclude || (body->trigger && !triggers)) return false;
        if (object->getUserIndex() == kContactsOnly) return false;
        return (mask >> body->layer) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
    }
    uint32_t mask;
    const PhysicsBody* exclude;
    bool triggers;
    int child = -1;
};

struct MaskedAllRay : btCollisionWorld::AllHitsRayResultCallback {
    MaskedAllRay(const btVector3& from, const btVector3& to, uint32_t mask)
        : AllHitsRayResultCallback(from, to), mask(mask) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
        if (!body || body->trigger || object->getUserIndex() == kContactsOnly) return false;
        return (mask >> body->layer) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
        children.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(result, normal_in_world);
    }
    uint32_t mask;
    std::vector<int> children;
};

struct SphereContacts : btCollisionWorld::ContactResultCallback {
    explicit SphereContacts(uint32_t mask) : mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
        return body && object->getUserIndex() != kContactsOnly && ((mask >> body->layer) & 1u);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        hits.emplace_back(wrap1->getCollisionObject(), index1 >= 0 ? index1 : index0);
        return 0;
    }
    uint32_t mask;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float max_distance, uint32_t mask,
                           RaycastHit* hit, const PhysicsBody* exclude, bool hit_triggers) {
    if (!impl_->in_step) Sync();
    Vector3 dir = direction.normalized();
    // A direction without length or a range of zero or less counts as a miss. On a miss the
    // caller's hit is left untouched.
    if (dir.sqrMagnitude() == 0 || max_distance <= 0) return false;
    btVector3 from = Bt(origin), to = Bt(origin + dir * max_distance);
    MaskedClosestRay callback(from, to, mask, exclude, hit_triggers);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    if (hit) {
        hit->point = Us(callback.m_hitPointWorld);
        hit->normal = Us(callback.m_hitNormalWorld).normalized();
        // The ray runs from 0 to 1 along its length, so a fraction of 0.25 with a range of 40 is a
        // distance of 10. This relies on dir being of unit length.
        hit->distance = callback.m_closestHitFraction * max_distance;
        hit->collider = impl_->ColliderOf(callback.m_collisionObject, callback.child);
        hit->rigidbody = hit->collider ? hit->collider->attachedRigidbody() : nullptr;
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float max_distance, uint32_t mask) {
    Sync();
    std::vector<RaycastHit> hits;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || max_distance <= 0) return hits;
    btVector3 from = Bt(origin), to = Bt(origin + dir * max_distance);
    MaskedAllRay callback(from, to, mask);
    impl_->world.rayTest(from, to, callback);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        h.point = Us(callback.m_hitPointWorld[i]);
        h.normal = Us(callback.m_hitNormalWorld[i]).normalized();
        h.distance = callback.m_hitFractions[i] * max_distance;
        h.collider =
            impl_->ColliderOf(callback.m_collisionObjects[i], callback.children[static_cast<size_t>(i)]);
        h.rigidbody = h.collider ? h.collider->attachedRigidbody() : nullptr;
        hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, uint32_t mask) {
    Sync();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest compares it with the objects there and
    // leaves the simulation as it was.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    SphereContacts callback(mask);
    impl_->world.contactTest(&probe, callback);
    std::vector<Collider*> out;
    for (auto& [object, child] : callback.hits) {
        Collider* c = impl_->ColliderOf(object, child);
        // A collider can give several contact points but is listed once.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->world.setGravity(Bt(g));
    for (auto& [rb, body] : impl_->rigid_bodies)
        if (rb->useGravity) body->rigid->setGravity(Bt(g));
}

Vector3 PhysicsWorld::gravity() const {
    return Us(impl_->world.getGravity());
}

// Group and mask are fixed when an object is added, so a changed matrix takes effect by taking
// each body out and adding it again.
void PhysicsWorld::RefreshLayerMasks() {
    Impl& s = *impl_;
    for (auto& [c, body] : s.collider_bodies) {
        s.RemoveFromWorld(*body);
        s.AddToWorld(*body);
    }
    for (auto& [rb, body] : s.rigid_bodies) {
        s.RemoveFromWorld(*body);
        s.AddToWorld(*body);
    }
}

// --- body access --------------------------------------------------------------------------------

Vector3 PhysicsWorld::BodyVelocity(const PhysicsBody* body) const {
    return body && body->rigid ? Us(body->rigid->getLinearVelocity()) : Vector3(0, 0, 0);
}

void PhysicsWorld::SetBodyVelocity(PhysicsBody* body, const Vector3& v) {
    if (!body || !body->rigid) return;
    body->rigid->setLinearVelocity(Bt(v));
    // Without waking it, Bullet would not move a sleeping body despite its new velocity.
    body->rigid->activate(true);
}

Vector3 PhysicsWorld::BodyAngularVelocity(const PhysicsBody* body) const {
    return body && body->rigid ? Us(body->rigid->getAngularVelocity()) : Vector3(0, 0, 0);
}

void PhysicsWorld::SetBodyAngularVelocity(PhysicsBody* body, const Vector3& w) {
    if (!body || !body->rigid) return;
    body->rigid->setAngularVelocity(Bt(w));
    body->rigid->activate(true);
}

void PhysicsWorld::ApplyForce(PhysicsBody* body, const Vector3& force, const Vector3* world_point,
                              ForceMode mode) {
    if (!body || !body->rigid || body->rigidbody->isKinematic) return;
    btRigidBody* r = body->rigid;
    float mass = body->rigidbody->mass;
    btVector3 rel = world_point ? Bt(*world_point) - r->getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode) {
        case ForceMode::Force:
            r->applyForce(Bt(force), rel);
            break;
        case ForceMode::Acceleration:
            r->applyForce(Bt(force * mass), rel);
            break;
        case ForceMode::Impulse:
            r->applyImpulse(Bt(force), rel);
            break;
        case ForceMode::VelocityChange:
            r->applyImpulse(Bt(force * mass), rel);
            break;
    }
    r->activate(true);
}

void PhysicsWorld::ApplyTorque(PhysicsBody* body, const Vector3& torque, ForceMode mode) {
    if (!body || !body->rigid || body->rigidbody->isKinematic) return;
    btRigidBody* r = body->rigid;
    btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force:
            r->applyTorque(t);
            break;
        case ForceMode::Impulse:
            r->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Scaled by the inertia: the same turn for any body.
            btVector3 scaled = r->getInvInertiaTensorWorld().inverse() * t;
            if (mode == ForceMode::Acceleration)
                r->applyTorque(scaled);
            else
                r->applyTorqueImpulse(scaled);
            break;
        }
    }
    r->activate(true);
}

Vector3 PhysicsWorld::BodyPointVelocity(const PhysicsBody* body, const Vector3& world_point) const {
    if (!body || !body->rigid) return Vector3(0, 0, 0);
    // Linear velocity plus spin crossed with the offset, which Bullet expects in world axes. With
    // velocity (0, 0, 10) and spin (0, 2, 0), a point one unit along x moves at (0, 0, 8).
    return Us(body->rigid->getVelocityInLocalPoint(Bt(world_point) - body->rigid->getCenterOfMassPosition()));
}

Vector3 PhysicsWorld::BodyCenterOfMass(const PhysicsBody* body) const {
    return body && body->rigid ? Us(body->rigid->getCenterOfMassPosition()) : Vector3(0, 0, 0);
}

float PhysicsWorld::BodyEffectiveMass(const PhysicsBody* body, const Vector3& world_point,
                                      const Vector3& direction) const {
    if (!body || !body->rigid || body->rigid->getInvMass() <= 0) return 0;
    btVector3 r = Bt(world_point) - body->rigid->getCenterOfMassPosition();
    btVector3 rd = r.cross(Bt(direction));
    float inverse = body->rigid->getInvMass() + rd.dot(body->rigid->getInvInertiaTensorWorld() * rd);
    return inverse > 0 ? 1.0f / inverse : 0.0f;
}

// A kinematic body stays awake, since Bullet does not let setActivationState replace
// DISABLE_DEACTIVATION.
void PhysicsWorld::SetSleeping(PhysicsBody* body, bool sleeping) {
    if (!body || !body->rigid) return;
    if (sleeping)
        body->rigid->setActivationState(ISLAND_SLEEPING);
    else
        body->rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(const PhysicsBody* body) const {
    return body && body->rigid && !body->rigid->isActive();
}

void PhysicsWorld::ApplyRigidbodySettings(Rigidbody* rb) {
    auto it = impl_->rigid_bodies.find(rb);
    // A rigidbody without a body needs no mark here, because BuildRigidBody reads the settings
    // when it makes one.
    if (it == impl_->rigid_bodies.end()) return;
    // Mass and inertia live in the construction; a rebuild keeps the velocities.
    impl_->dirty_rigidbodies.insert(rb);
}

}  // namespace engine
