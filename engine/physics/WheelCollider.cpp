#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Rises linearly to the extremum, then falls linearly to the asymptote and stays there. With
// extremum 1 at slip 0.4 and asymptote 0.5 at 0.8, slip 0.2 gives 0.5 and slip 0.6 gives 0.75. The
// sign of the slip is dropped, so callers put the direction back.
float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    if (extremumSlip <= 0) return asymptoteValue;
    if (slip <= extremumSlip) return extremumValue * slip / extremumSlip;
    if (slip >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
    float t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    const uint64_t epoch = GameObject::hierarchyEpoch();
    if (body_epoch_ == epoch) return body_cache_;
    body_epoch_ = epoch;
    body_cache_ = nullptr;
    for (Transform* t = transform(); t && !body_cache_; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            body_cache_ = rb;
    return body_cache_;
}

void WheelCollider::OnEnable() {
    PhysicsWorld::Get().WheelAdded(this);
}

void WheelCollider::OnDisable() {
    // Without this, GetGroundHit would go on reporting the last contact of a disabled wheel.
    grounded_ = false;
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().WheelRemoved(this);
}

bool WheelCollider::GetGroundHit(WheelHit* hit) const {
    if (!grounded_) return false;
    if (hit) {
        *hit = hit_;
        hit->collider = hit_collider_.get();
    }
    return true;
}

float WheelCollider::rpm() const {
    return angular_velocity_ * 60.0f / (2.0f * Mathf::PI);
}

void WheelCollider::GetWorldPose(Vector3* position, Quaternion* rotation) const {
    Rigidbody* rb = attachedRigidbody();
    Transform* frame = rb ? rb->transform() : transform();
    Vector3 up = frame->up();
    Vector3 mount = transform()->TransformPoint(center);
    // How far the wheel hangs below the mount: with 0.3 of travel and 0.1 compressed, 0.2. In the
    // air compression is 0, so it hangs at full travel.
    float drop = suspensionDistance - std::min(compression_, suspensionDistance);
    if (position) *position = mount - up * drop;
    if (rotation)
        *rotation =
            frame->rotation() * Quaternion::Euler(0, steerAngle, 0) * Quaternion::Euler(spin_angle_, 0, 0);
}

void WheelCollider::Simulate(float dt) {
    Rigidbody* rb = attachedRigidbody();
    if (!rb || !rb->body() || dt <= 0) {
        grounded_ = false;
        return;
    }
    Transform* car = rb->transform();
    const Vector3 up = car->up();
    const Vector3 mount = transform()->TransformPoint(center);
    const float reach = suspensionDistance + radius;
    const float inertia = std::max(0.01f, 0.5f * mass * radius * radius);

    RaycastHit ground;
    uint32_t mask = Physics::CollisionMaskOf(rb->gameObject()->layer());
    grounded_ = PhysicsWorld::Get().Raycast(mount, up * -1.0f, reach, mask, &ground, rb->body());
    if (!grounded_) {
        // In the air the wheel spins freely under its torques.
        angular_velocity_ += (motorTorque / inertia) * dt;
        float brake = brakeTorque / inertia * dt + wheelDampingRate * dt;
        angular_velocity_ = std::abs(angular_velocity_) <= brake
                                ? 0.0f
                                : angular_velocity_ - std::copysign(brake, angular_velocity_);
        spin_angle_ = std::fmod(spin_angle_ + angular_velocity_ * dt * Mathf::Rad2Deg, 360.0f);
        compression_ = 0;
        hit_ = WheelHit{};
        hit_collider_.reset();
        return;
    }

    // Suspension. The compression rate is the body's own velocity along the axis at the mount
    // (not a difference of past positions, which lags a step and rings at stiff settings).
    compression_ = std::max(0.0f, reach - ground.distance);
    if (count_epoch_ != GameObject::hierarchyEpoch()) {
        count_epoch_ = GameObject::hierarchyEpoch();
        wheel_count_ = std::max<int>(
            1, static_cast<int>(rb->gameObject()->GetComponentsInChildren<WheelCollider>().size()));
    }
    const int wheel_count = wheel_count_;
    float rate = -Vector3::Dot(rb->GetPointVelocity(mount), up);
    float travel = std::min(compression_, suspensionDistance);
    float spring_force = suspensionSpring.spring * travel;
    if (compression_ > suspensionDistance)
        spring_force += 10.0f * suspensionSpring.spring * (compression_ - suspensionDistance);
    // The damper never more than stops the wheel's share of the body within the step.
    float share_up = rb->EffectiveMassAt(mount, up) / static_cast<float>(wheel_count);
    float damper_force = suspensionSpring.damper * rate;
    float damper_limit = share_up * std::abs(rate) / dt;
    damper_force = std::clamp(damper_force, -damper_limit, damper_limit);
    float load = std::max(0.0f, spring_force + damper_force);
    const Vector3 contact = ground.point + up * forceAppPointDistance;
    rb->AddForceAtPosition(up * load, contact);

    // Tyre frame on the ground.
    const Vector3 n = ground.normal;
    Vector3 heading = car->rotation() * Quaternion::Euler(0, steerAngle, 0) * Vector3(0, 0, 1);
    Vector3 fwd = Vector3::ProjectOnPlane(heading, n).normalized();
    Vector3 side = Vector3::Cross(n, fwd).normalized();
    Vector3 v = rb->GetPointVelocity(ground.point);
    float v_long = Vector3::Dot(v, fwd);
    float v_lat = Vector3::Dot(v, side);

    // The wheels of a car push together: each may take out only its share of the slip in a
    // step, measured against the mass the push really meets (the body turns as well).
    float share_long = rb->EffectiveMassAt(contact, fwd) / static_cast<float>(wheel_count);
    float share_lat = rb->EffectiveMassAt(contact, side) / static_cast<float>(wheel_count);
    float stop_long = share_long * std::abs(v_long) / dt;  // what halts the rolling within the step
    float stop_lat = share_lat * std::abs(v_lat) / dt;
    float grip = forwardFriction.extremumValue * forwardFriction.stiffness * load;

    float drive = motorTorque / radius;
    float forward_slip = 0;
    if (std::abs(drive) > grip) {
        drive = std::copysign(forwardFriction.asymptoteValue * forwardFriction.stiffness * load, drive);
        forward_slip = std::copysign(1.0f, drive);
    } else if (grip > 0) {
        forward_slip = drive / grip * forwardFriction.extremumSlip;
    }
    float resist = 0;
    float brake = std::min({brakeTorque / radius, grip, stop_long});
    resist += brake;
    resist += std::min(rollingResistance * load, std::max(0.0f, stop_long - brake));
    float f_long = drive - std::copysign(resist, v_long);
    if (std::abs(v_long) < 1e-4f) f_long = drive;  // nothing rolls: nothing to resist

    float lateral_grip = sidewaysFriction.Evaluate(v_lat) * sidewaysFriction.stiffness * load;
    float f_lat = -std::copysign(std::min(lateral_grip, stop_lat), v_lat);

    // Together inside the grip circle.
    float peak = std::max(forwardFriction.extremumValue * forwardFriction.stiffness,
                          sidewaysFriction.extremumValue * sidewaysFriction.stiffness) *
                 load;
    float total = std::sqrt(f_long * f_long + f_lat * f_lat);
    if (total > peak && total > 0) {
        f_long *= peak / total;
        f_lat *= peak / total;
    }
    rb->AddForceAtPosition(fwd * f_long + side * f_lat, contact);

    angular_velocity_ =
        v_long / radius + (forward_slip >= 1.0f || forward_slip <= -1.0f ? std::copysign(5.0f, drive) : 0.0f);
    spin_angle_ = std::fmod(spin_angle_ + angular_velocity_ * dt * Mathf::Rad2Deg, 360.0f);

    hit_.point = ground.point;
    hit_.normal = n;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    hit_.force = load;
    hit_.forwardSlip = forward_slip;
    hit_.sidewaysSlip = v_lat;
    hit_collider_ = ground.collider;
}

}  // namespace engine
