#include "game/vehicle/Springs.h"

#include "engine/math/Mathf.h"

namespace game {

template class Spring<float>;
template class Spring<engine::Vector3>;

void SpringParams::Fields(engine::FieldList<SpringParams>& f) {
    f.Add("force", &SpringParams::force).Add("dampingRatio", &SpringParams::dampingRatio);
}

namespace ReadySprings {

namespace {

// Wraps des - cur into [0, 360], then folds the far half over: (-180, 180], so an exact half
// turn either way pulls the positive way.
float ShortestAngle(float cur, float des) {
    float t = engine::Mathf::Repeat(des - cur, 360.0f);
    if (t > 180.0f) t -= 360.0f;
    return t;
}

}  // namespace

engine::Vector3 SpringAngVec3::GetDelta(const engine::Vector3& desValue,
                                        const engine::Vector3& curValue) const {
    engine::Vector3 d(ShortestAngle(curValue.x, desValue.x), ShortestAngle(curValue.y, desValue.y),
                      ShortestAngle(curValue.z, desValue.z));
    if (radianOutput) d *= engine::Mathf::Deg2Rad;
    return d;
}

engine::Vector3 SpringDirVec3::GetDelta(const engine::Vector3& desValue,
                                        const engine::Vector3& curValue) const {
    return engine::Vector3::Cross(curValue, desValue);
}

}  // namespace ReadySprings

// Every field of the spring, as a scene stores it. Like any authored value, _dampingRatio is
// written directly: damping is only recomputed when code goes through set_dampingRatio.
void SerializableSprings::SpringDirVec3::Fields(engine::FieldList<SpringDirVec3>& f) {
    f.Add("force", &SpringDirVec3::force)
        .Add("damping", &SpringDirVec3::damping)
        .Add("enabled", &SpringDirVec3::enabled)
        .Add("desValue", &SpringDirVec3::desValue)
        .Add("_currentVel", &SpringDirVec3::_currentVel)
        .Add("impulseSum", &SpringDirVec3::impulseSum)
        .Add("externalVelUsed", &SpringDirVec3::externalVelUsed)
        .Add("_dampingRatio", &SpringDirVec3::_dampingRatio)
        .Add("isInit", &SpringDirVec3::isInit)
        .Add("zero", &SpringDirVec3::zero)
        .Add("delta", &SpringDirVec3::delta)
        .Add("acceleration", &SpringDirVec3::acceleration);
}

}  // namespace game
