#pragma once
// Rigidbody: puts an object under the physics world's control. Units: metres, kilograms,
// seconds, newtons; gravity 9.81 m/s² down by default.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };

template <>
struct EnumNames<RigidbodyInterpolation> {
    static constexpr std::pair<RigidbodyInterpolation, const char*> values[] = {
        {RigidbodyInterpolation::None, "None"}, {RigidbodyInterpolation::Interpolate, "Interpolate"}};
};

struct PhysicsBody;

class Rigidbody : public Component {
public:
    Rigidbody() { is_physics_part_ = true; }

    float mass = 1;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    float maxAngularVelocity = 7;  // rad/s, clamped after each step
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    bool freezePositionZ = false;

    static void Fields(FieldList<Rigidbody>& f);

    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s
    void set_angularVelocity(const Vector3& w);
    Vector3 centerOfMass() const { return center_of_mass_; }  // local
    void set_centerOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    // Applies the settings above (mass, drag, kinematic...) after code changed them.
    void ApplySettings();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Force falls off linearly with distance from the explosion to the body's centre, to 0 at
    // `radius`; `upwards` lifts the apparent explosion point to throw things up.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(const Vector3& world_point) const;
    // The mass a push at `world_point` along `direction` meets, turning included.
    float EffectiveMassAt(const Vector3& world_point, const Vector3& direction) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    PhysicsBody* body() const { return body_; }

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
    Vector3 center_of_mass_{0, 0, 0};
    // Values set before the body exists wait here.
    Vector3 pending_velocity_{0, 0, 0};
    Vector3 pending_angular_{0, 0, 0};
};

}  // namespace engine
