#pragma once
// The ready-made springs: a float, a vector, Euler angles in degrees and a direction. The car
// keeps itself in its driving plane with a SpringFloat, its right axis on the world's right
// axis with a SpringDirVec3 and shakes its body with a SpringAngVec3.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/vehicle/Spring.h"

namespace game {

extern template class Spring<float>;
extern template class Spring<engine::Vector3>;

namespace ReadySprings {

class SpringFloat : public Spring<float> {
public:
    float Add(const float& a, const float& b) const override { return a + b; }
    float Sub(const float& a, const float& b) const override { return a - b; }
    float Mul(const float& a, float b) const override { return a * b; }
};

class SpringVec3 : public Spring<engine::Vector3> {
public:
    engine::Vector3 Add(const engine::Vector3& a, const engine::Vector3& b) const override { return a + b; }
    engine::Vector3 Sub(const engine::Vector3& a, const engine::Vector3& b) const override { return a - b; }
    engine::Vector3 Mul(const engine::Vector3& a, float b) const override { return a * b; }
};

// Euler angles in degrees: every component takes the short way round, so 350 pulls towards 10
// through 360 and not back through 180. The delta lies in (-180, 180].
class SpringAngVec3 : public SpringVec3 {
public:
    bool radianOutput = false;  // the delta (and so the result) in radians, for angular velocities

    engine::Vector3 GetDelta(const engine::Vector3& desValue, const engine::Vector3& curValue) const override;
};

// Directions: the delta is cur x des, the axis that turns cur towards des with the sine of the
// angle between them as its length. Meant to drive an angular velocity (body-driven use). Equal and
// exactly opposite directions both give no pull.
class SpringDirVec3 : public SpringVec3 {
public:
    engine::Vector3 GetDelta(const engine::Vector3& desValue, const engine::Vector3& curValue) const override;
};

}  // namespace ReadySprings

// Only a host for the direction spring whose values a scene sets (the car's stabSpring).
class SerializableSprings : public engine::Component {
public:
    class SpringDirVec3 : public ReadySprings::SpringDirVec3 {
    public:
        static void Fields(engine::FieldList<SpringDirVec3>& f);
    };
};

}  // namespace game
