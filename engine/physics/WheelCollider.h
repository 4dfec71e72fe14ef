#pragma once
// WheelCollider: a ray-cast wheel on a car's rigidbody.
//
// Units: metres, kilograms, seconds; torques in N·m, forces in N, spring in N/m, damper in
// N·s/m. The wheel hangs from its mount point (the object's position plus `center`, the top
// of its travel) along the car's down axis.
//
// The model, run for every wheel in each physics step before the world moves:
//   suspension  A ray of length suspensionDistance + radius finds the ground. Compression c
//               (0 at full extension, suspensionDistance at the top of travel) gives
//               N = max(0, spring·c + damper·dc/dt), pushed up the suspension axis at the
//               contact. Static sag is therefore load / spring. Past the top of travel a bump
//               stop ten times stiffer takes over.
//   drive       motorTorque / radius along the wheel's forward direction on the ground, never
//               more than the grip limit forwardFriction.extremumValue · stiffness · N; torque
//               beyond it spins the wheel and the force drops to the sliding value
//               asymptoteValue · stiffness · N.
//   brake       brakeTorque / radius against the rolling direction, limited by grip and by
//               what stops the wheel's share of the car within the step (no reversing).
//   rolling     rollingResistance · N against the rolling direction, so a coasting car stops.
//   sideways    the friction curve of the sideways slip speed (m/s) times stiffness · N,
//               against the slip, never more than cancels the slip within the step.
//   Forward and sideways forces together stay inside the grip circle.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The friction coefficient at a slip (before stiffness): rises to the extremum, falls to
    // the asymptote, then stays.
    float Evaluate(float slip) const;

    static void Fields(FieldList<WheelFrictionCurve>& f);
};

struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;  // kept for authoring; the model's rest is where the load sits
    static void Fields(FieldList<JointSpring>& f);
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;  // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;  // null when the ground it touched has been destroyed since
};

class WheelCollider : public Component {
public:
    float mass = 20;
    float radius = 0.5f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0;
    float rollingResistance = 0.05f;  // tyres and the drivetrain together; a coasting car stops
    Vector3 center{0, 0, 0};
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;  // degrees about the car's up axis

    static void Fields(FieldList<WheelCollider>& f);

    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit* hit) const;
    void GetWorldPose(Vector3* position, Quaternion* rotation) const;
    float rpm() const;
    float compression() const { return compression_; }  // metres from full extension
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // The physics world runs this once per step, before it moves the bodies.
    void Simulate(float dt);

private:
    bool grounded_ = false;
    WheelHit hit_;
    // The ground of the last step: the hit is read between steps, when scripts may have destroyed it.
    Ref<Collider> hit_collider_;
    float compression_ = 0;
    float angular_velocity_ = 0;  // rad/s
    float spin_angle_ = 0;        // degrees, for the pose
    // Who the wheel belongs to and how many wheels share the body, looked up again only when
    // the hierarchy changed (GameObject::hierarchyEpoch), not on every step.
    mutable uint64_t body_epoch_ = ~uint64_t{0};
    mutable Rigidbody* body_cache_ = nullptr;
    uint64_t count_epoch_ = ~uint64_t{0};
    int wheel_count_ = 1;
};

}  // namespace engine
