// CarController: the race path. Five times a second of a race the car's height, distance and
// pitch go into the recording list; the race end keeps it as the level's replay.
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "game/online/SplineController.h"
#include "game/vehicle/CarController.h"

namespace game {

int16_t CarController::PathPitch(const engine::Vector3& forward) {
    const engine::Vector3 f = forward.normalized();
    const engine::Vector3 world_forward(0, 0, 1);
    const engine::Vector3 world_right(1, 0, 0);
    const engine::Vector3 cross = engine::Vector3::Cross(f, world_forward);
    // The angle between f and the world's forward; atan2 of sine and cosine keeps a level car
    // at 0 where the arccosine of a dot product a hair below 1 would read a hundredth of a degree.
    double theta = std::atan2(static_cast<double>(cross.magnitude()),
                              static_cast<double>(engine::Vector3::Dot(f, world_forward))) *
                   180.0 / std::numbers::pi;
    if (engine::Vector3::Dot(world_right, cross) > 0) theta = -theta;  // nose up
    double pitch = std::fmod(theta + 360.0, 360.0);
    // Float noise of the rotation must not cost a whole degree (9.99999 is 10, 359.99999 is 0).
    const double whole = std::nearbyint(pitch);
    if (std::fabs(pitch - whole) < 1e-3) pitch = whole;
    if (pitch >= 360.0) pitch -= 360.0;
    return static_cast<int16_t>(std::floor(pitch));
}

void CarController::ReplayRecord() {
    if (!is_started || !is_record_path || replay_last_z > static_cast<float>(level_length)) return;
    const float now = engine::Time::time();
    const float dt = now - replay_last_time;
    const float step = 1 / SplineController::smooth;
    if (dt < step) return;
    // Uneven frames keep the rhythm; after a stall of half a second it starts afresh.
    const float rest = dt < 0.5f ? std::fmod(dt, step) : 0.0f;
    replay_last_time = now - rest;
    const engine::Vector3 position = transform()->position();
    SplineController::path_recording.push_back(
        CarPath{position.y, position.z, PathPitch(transform()->forward())});
    replay_last_z = position.z;
}

}  // namespace game
