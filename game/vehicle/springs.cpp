#include "game/vehicle/Springs.h"

#include "engine/math/Mathf.h"

namespace game {

template class Spring<float>;
template class Spring<engine::Vector3>;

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

}  // namespace game
