#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().RigidbodyChanged(this);
}
void Rigidbody::OnDisable() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RigidbodyRemoved(this);
}

namespace {
// A body made or changed this frame is (re)built by the next sync; a push or a sleep must reach
// the body that will be simulated, not the one about to be replaced.
PhysicsBody* Ready(Rigidbody* rb) {
    if (!rb->body() || PhysicsWorld::Get().HasPendingChanges()) PhysicsWorld::Get().Sync();
    // Read again after the sync, since a sync can build or replace the body.
    return rb->body();
}
}  // namespace

Vector3 Rigidbody::velocity() const {
    return body_ ? PhysicsWorld::Get().BodyVelocity(body_) : pending_velocity_;
}

void Rigidbody::set_velocity(const Vector3& v) {
    // Stored even when a body exists, so the getter has this value to return whenever body_ is
    // null.
    pending_velocity_ = v;
    if (body_) PhysicsWorld::Get().SetBodyVelocity(body_, v);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? PhysicsWorld::Get().BodyAngularVelocity(body_) : pending_angular_;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
    pending_angular_ = w;
    if (body_) PhysicsWorld::Get().SetBodyAngularVelocity(body_, w);
}

void Rigidbody::set_centerOfMass(const Vector3& local) {
    center_of_mass_ = local;
    if (body_) PhysicsWorld::Get().ApplyRigidbodySettings(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->position() + transform()->rotation() * center_of_mass_;
}
Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}
void Rigidbody::MovePosition(const Vector3& p) {
    transform()->set_position(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->set_rotation(q);
}

void Rigidbody::ApplySettings() {
    if (body_) PhysicsWorld::Get().ApplyRigidbodySettings(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    PhysicsWorld::Get().ApplyForce(Ready(this), force, nullptr, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    PhysicsWorld::Get().ApplyTorque(Ready(this), torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    PhysicsWorld::Get().ApplyForce(Ready(this), force, &position, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwards,
                                  ForceMode mode) {
    PhysicsBody* body = Ready(this);
    if (!body || radius <= 0) return;
    Vector3 centre = PhysicsWorld::Get().BodyCenterOfMass(body);
    Vector3 origin = position - Vector3(0, upwards, 0);
    Vector3 offset = centre - origin;
    float distance = (centre - position).magnitude();
    if (distance >= radius) return;
    float magnitude = force * (1.0f - distance / radius);
    Vector3 dir = offset.sqrMagnitude() > 1e-8f ? offset.normalized() : Vector3(0, 1, 0);
    PhysicsWorld::Get().ApplyForce(body, dir * magnitude, nullptr, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& world_point) const {
    return PhysicsWorld::Get().BodyPointVelocity(body_, world_point);
}

float Rigidbody::EffectiveMassAt(const Vector3& world_point, const Vector3& direction) const {
    return PhysicsWorld::Get().BodyEffectiveMass(body_, world_point, direction);
}

void Rigidbody::Sleep() {
    PhysicsWorld::Get().SetSleeping(Ready(this), true);
}
void Rigidbody::WakeUp() {
    PhysicsWorld::Get().SetSleeping(Ready(this), false);
}
bool Rigidbody::IsSleeping() const {
    return PhysicsWorld::Get().IsSleeping(body_);
}

}  // namespace engine
