// CarController: the chase camera, after all the frame's other work.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/SceneManager.h"
#include "game/vehicle/CarController.h"

namespace game {

void CarController::LateUpdate() {
    if (is_ghost || I.get() != this || in_garage() || !camtrans || isShake) return;
    const float dt = engine::Time::deltaTime();
    const float speed = CurrentSpeed();
    float target = is_finished ? max_dist + 1 + additional_finish_max_dist
                               : std::clamp(speed / 3, min_dist, accel > 1 ? max_dist + 1 : max_dist);
    distance += (target - distance) * std::clamp(dt / 1.5f, 0.0f, 1.0f);
    const engine::Vector3 car = transform()->position();
    if (!is_finished) {
        // Placed from the car every frame, the camera is drawn moving as the car is drawn.
        engine::DrawnPoses::Follow(camtrans.get(), transform());
        camtrans->set_position(
            engine::Vector3(distance, car.y + 0.25f * distance, car.z - max_dist / distance - camera_z_pos));
        return;
    }
    // Past the line the camera eases on by itself, no longer placed from the car.
    engine::DrawnPoses::Follow(camtrans.get(), nullptr);
    engine::Vector3 p = camtrans->position();
    const int build_index = engine::SceneManager::GetActiveScene().buildIndex;
    float ease = std::clamp(0.5f * dt, 0.0f, 1.0f);
    if (build_index == 2) p.y += (1 - p.y) * ease;
    if (build_index == 10) additional_lenght_z = 17;
    p.x = distance;
    p.z += (static_cast<float>(level_length) + additional_lenght_z - p.z) * ease;
    camtrans->set_position(p);
}

}  // namespace game
