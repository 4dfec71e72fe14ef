#pragma once
// CameraGarage: the showroom camera. It orbits the car on the turntable: a finger (or the mouse)
// drags it round with inertia, the wheel or a pinch brings it nearer or farther, and after a
// purchase it swings to the view that shows the new part, then refreshes the garage so the car
// is respawned with it.
#include <array>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// The view a shop item asks for after its purchase.
enum class ViewCamera { none = 0, forward = 1, back = 2, wheels = 3, doors = 4 };

// The camera's run-wide state, as one value with its defaults written once: ResetStatics starts
// a fresh run with `state = {}`.
struct CameraGarageState {
    // Start yaws: the first two look at the front, the last two at the back.
    std::array<float, 4> camera_angles{220, 130, 50, 330};
    std::array<float, 2> camera_angles_door{270, 90};  // the side views
    float next_y = 0;                                  // target yaw
    float last_y = 0;                                  // yaw of the previous frame
    float last_last_y = 0;
    float start_set_view_time = 0;  // game time a preset began; 0 while none runs
    float field_of_view = 55;
};

class CameraGarage : public engine::Component {
public:
    engine::Ref<engine::Transform> car_object;  // the point the camera orbits
    engine::Ref<engine::GameObject> halloween_garage_objects;
    float speedFactor = 0.3f;
    float smooth_inertia = 2;
    float auto_rotate_speed = 0;  // non-zero: the camera keeps turning slowly
    float deltaY = -1;            // yaw, degrees
    float deltaX = -1;            // pitch, degrees
    float distance = -4;          // along the view axis from car_object
    float min_angleX = 5, max_angleX = 20;
    float val_x = 0, val_y = 0;  // pitch and yaw velocities
    bool is_input = false;
    // How near and far the wheel and a pinch may bring the camera (distance is negative).
    float min_distance = -6, max_distance = -3;
    float zoom_wheel_step = 0.25f;       // per wheel notch
    float zoom_pinch_per_pixel = 0.01f;  // per pixel the fingers close or spread

    static CameraGarageState state;
    static inline auto& camera_angles = state.camera_angles;
    static inline auto& camera_angles_door = state.camera_angles_door;
    static inline float& next_y = state.next_y;
    static inline float& last_y = state.last_y;
    static inline float& last_last_y = state.last_last_y;
    static inline float& start_set_view_time = state.start_set_view_time;
    static inline float& field_of_view = state.field_of_view;

    static void Fields(engine::FieldList<CameraGarage>& f);

    void Start() override;
    void Update() override;

    // Turns the camera to a preset view; the garage is refreshed when it gets there.
    static void SetView(ViewCamera view);
    static void ViewForward();
    static void ViewBack();
    static void ViewDoors();
    // Wrap once by 360 (below -360, or below 0 for the yaw; above 360), then clamp.
    static float ClampAngle(float angle, float min, float max);
    static float ClampAngleY(float angle, float min, float max);

    static void ResetStatics() { state = {}; }

private:
    bool InputAllowed() const;
    void MouseStep(float dt);
    void TouchStep(float dt);
    void DragStep(float dt);
    void ReleaseStep(float dt);
    void Zoom();
    float RestSpeedY() const;
    void Place();

    engine::Vector2 last_mouse_{0, 0};
    float last_pinch_ = -1;  // the fingers' spread last frame; -1 without two fingers
};

}  // namespace game
