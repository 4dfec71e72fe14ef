// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"

namespace engine {

void BoxCollider::Fields(FieldList<BoxCollider>& f) {
    BaseFields(f);
    f.Add("size", &BoxCollider::size);
}

void SphereCollider::Fields(FieldList<SphereCollider>& f) {
    BaseFields(f);
    f.Add("radius", &SphereCollider::radius);
}

void CapsuleCollider::Fields(FieldList<CapsuleCollider>& f) {
    BaseFields(f);
    f.Add("radius", &CapsuleCollider::radius)
        .Add("height", &CapsuleCollider::height)
        .Add("direction", &CapsuleCollider::direction);
}

void MeshCollider::Fields(FieldList<MeshCollider>& f) {
    BaseFields(f);
}

void Rigidbody::Fields(FieldList<Rigidbody>& f) {
    f.Add("mass", &Rigidbody::mass)
        .Add("drag", &Rigidbody::drag)
        .Add("angularDrag", &Rigidbody::angularDrag)
        .Add("useGravity", &Rigidbody::useGravity)
        .Add("isKinematic", &Rigidbody::isKinematic)
        .Add("interpolation", &Rigidbody::interpolation)
        .Add("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Add("freezeRotationX", &Rigidbody::freezeRotationX)
        .Add("freezeRotationY", &Rigidbody::freezeRotationY)
        .Add("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Add("freezePositionZ", &Rigidbody::freezePositionZ)
        .Add("centerOfMass", &Rigidbody::center_of_mass_);
}

void WheelFrictionCurve::Fields(FieldList<WheelFrictionCurve>& f) {
    f.Add("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Add("extremumValue", &WheelFrictionCurve::extremumValue)
        .Add("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Add("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Add("stiffness", &WheelFrictionCurve::stiffness);
}

void JointSpring::Fields(FieldList<JointSpring>& f) {
    f.Add("spring", &JointSpring::spring)
        .Add("damper", &JointSpring::damper)
        .Add("targetPosition", &JointSpring::targetPosition);
}

void WheelCollider::Fields(FieldList<WheelCollider>& f) {
    f.Add("mass", &WheelCollider::mass)
        .Add("radius", &WheelCollider::radius)
        .Add("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Add("suspensionDistance", &WheelCollider::suspensionDistance)
        .Add("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Add("rollingResistance", &WheelCollider::rollingResistance)
        .Add("center", &WheelCollider::center)
        .Add("suspensionSpring", &WheelCollider::suspensionSpring)
        .Add("forwardFriction", &WheelCollider::forwardFriction)
        .Add("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Add("motorTorque", &WheelCollider::motorTorque)
        .Add("brakeTorque", &WheelCollider::brakeTorque)
        .Add("steerAngle", &WheelCollider::steerAngle);
}

}  // namespace engine
