#pragma once
// The physics world (private to engine/physics): the one Bullet world of the run, the bodies
// made for rigidbodies and colliders, the physics step and contact delivery. Bullet's types
// stay inside PhysicsWorld.cpp.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
struct PhysicsBody;

class PhysicsWorld : public EngineSystem {
public:
    // The world, once AssembleEngine has built it into the frame (it throws before that).
    static PhysicsWorld& Get();
    // The world, built when missing: for the assembly.
    static PhysicsWorld& Instance();
    static bool Exists();

    void ColliderChanged(Collider* collider);
    void ColliderRemoved(Collider* collider);
    void RigidbodyChanged(Rigidbody* body);
    void RigidbodyRemoved(Rigidbody* body);
    void WheelAdded(WheelCollider* wheel);
    void WheelRemoved(WheelCollider* wheel);

    // Bodies follow the latest additions and transform changes (run before a step or query).
    void Sync();
    // Some body or collider waits for the next sync to be (re)built.
    bool HasPendingChanges() const;
    void Step(float dt);

    bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance, uint32_t mask,
                 RaycastHit* hit, const PhysicsBody* exclude = nullptr, bool hit_triggers = false);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                       uint32_t mask);
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, uint32_t mask);

    void SetGravity(const Vector3& g);
    Vector3 gravity() const;
    void RefreshLayerMasks();
    int step_count() const;

    // Body access for Rigidbody's own calls.
    Vector3 BodyVelocity(const PhysicsBody* body) const;
    void SetBodyVelocity(PhysicsBody* body, const Vector3& v);
    Vector3 BodyAngularVelocity(const PhysicsBody* body) const;
    void SetBodyAngularVelocity(PhysicsBody* body, const Vector3& w);
    void ApplyForce(PhysicsBody* body, const Vector3& force, const Vector3* world_point, ForceMode mode);
    void ApplyTorque(PhysicsBody* body, const Vector3& torque, ForceMode mode);
    Vector3 BodyPointVelocity(const PhysicsBody* body, const Vector3& world_point) const;
    Vector3 BodyCenterOfMass(const PhysicsBody* body) const;
    float BodyEffectiveMass(const PhysicsBody* body, const Vector3& world_point,
                            const Vector3& direction) const;
    void SetSleeping(PhysicsBody* body, bool sleeping);
    bool IsSleeping(const PhysicsBody* body) const;
    void ApplyRigidbodySettings(Rigidbody* rb);

    void OnPhysicsStep(float dt) override;
    // The drawn poses of interpolated bodies (DrawnPoses), before anything is drawn.
    void OnCull() override;
    void OnComponentDestroyed(Component* component) override;
    void OnWorldReset() override;

    // Drops every body and the world itself (tests, and the end of the run).
    static void Shutdown();

    struct Impl;

private:
    PhysicsWorld();
    ~PhysicsWorld() override;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
