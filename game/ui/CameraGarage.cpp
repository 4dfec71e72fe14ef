#include "game/ui/CameraGarage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {

CameraGarageState CameraGarage::state;

namespace {

// The desktop mouse reads like an input axis: a tenth of a unit per pixel moved.
constexpr float kMouseAxisPerPixel = 0.1f;
// Degrees per second for a velocity of 1, before speedFactor.
constexpr float kTurnGain = 7 * 400;
// The pitch the camera settles at when nobody holds it.
constexpr float kRestPitch = 10;
constexpr float kPresetRunSeconds = 2;
constexpr float kPresetEndSeconds = 0.7f;
constexpr float kPresetEndDegrees = 15;

float Toward(float v, float target, float factor) {
    return v + (target - v) * std::min(factor, 1.0f);
}

// The one of two angles nearer to `from` by plain difference; the second wins a tie.
float Nearer(float from, float first, float second) {
    return std::abs(first - from) < std::abs(second - from) ? first : second;
}

void Aim(float yaw) {
    CameraGarage::next_y = yaw;
    CameraGarage::last_y = yaw;
}

}  // namespace

float CameraGarage::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

float CameraGarage::ClampAngleY(float angle, float min, float max) {
    if (angle < 0) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void CameraGarage::ViewForward() {
    Aim(Nearer(last_y, camera_angles[0], camera_angles[1]));
}

void CameraGarage::ViewBack() {
    Aim(Nearer(last_y, camera_angles[2], camera_angles[3]));
}

void CameraGarage::ViewDoors() {
    Aim(Nearer(last_y, camera_angles_door[0], camera_angles_door[1]));
}

void CameraGarage::SetView(ViewCamera view) {
    // Zero means "no preset", so a preset begun at the very first instant still counts as begun.
    start_set_view_time = std::max(engine::Time::time(), 1e-6f);
    switch (view) {
        case ViewCamera::forward:
            ViewForward();
            break;
        case ViewCamera::wheels:
            // From straight ahead or straight behind the wheels hide under the body.
            if (last_y > 160 && last_y < 200)
                ViewForward();
            else if ((last_y >= 0 && last_y < 20) || last_y > 340)
                ViewBack();
            break;
        case ViewCamera::back:
            ViewBack();
            break;
        case ViewCamera::doors:
            ViewDoors();
            break;
        case ViewCamera::none:
            break;
    }
}

void CameraGarage::Start() {
    const float yaw = camera_angles[engine::Random::CosmeticRange(0, static_cast<int>(camera_angles.size()))];
    deltaY = yaw;
    next_y = yaw;
    last_y = yaw;
    if (Menu::I) field_of_view = Menu::I->garage_field_of_view;
    if (auto* cam = gameObject()->GetComponent<engine::Camera>()) cam->fieldOfView = field_of_view;
    if (halloween_garage_objects) halloween_garage_objects->SetActive(Main::is_halloween);
    last_mouse_ = engine::Input::mousePosition();
}

bool CameraGarage::InputAllowed() const {
    const Menu* menu = Menu::I.get();
    if (!menu || (menu->garage_block_bg && menu->garage_block_bg->activeInHierarchy())) return false;
    const WindowGUI* current = WindowGUI::current.get();
    if (!current) return false;
    return current == menu->w_main_menu.get() || current == menu->w_garage.get() ||
           current == menu->w_take_photo.get() || current == menu->w_loader_login.get();
}

float CameraGarage::RestSpeedY() const {
    if (auto_rotate_speed == 0) return 0;
    return val_y >= 0 ? 0.003f : -0.003f;
}

void CameraGarage::DragStep(float dt) {
    val_x = Toward(val_x, 0, dt);
    val_y = Toward(val_y, RestSpeedY(), 2 * dt);
}

void CameraGarage::ReleaseStep(float dt) {
    // At a pitch limit a vertical fling has nowhere to go.
    if (deltaX < 0.1f || deltaX > max_angleX - 0.1f) val_x = 0;
    val_x = Toward(val_x, 0, 5 * dt);
    val_y = Toward(val_y, RestSpeedY(), 4 * dt);
}

void CameraGarage::TouchStep(float dt) {
    DragStep(dt);
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    const engine::Vector2 delta = Main::FixTouchDelta(touch);
    val_x += delta.y * 0.003f * Main::screen_touch_mult;
    val_y += delta.x * 0.003f * Main::screen_touch_mult;
    if (val_y != 0) next_y = deltaY + (deltaY - last_y) * smooth_inertia * 2.5f;
}

void CameraGarage::MouseStep(float dt) {
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const engine::Vector2 motion = (mouse - last_mouse_) * kMouseAxisPerPixel;
    if (engine::Input::GetMouseButtonDown(0)) {
        // A new grab stops the old swing but keeps a trace of its direction.
        val_x = 0;
        val_y /= 100;
    }
    val_x = std::clamp(val_x + motion.y * Main::screen_mouse_mult * 0.015f, -0.1f, 0.1f);
    val_y += motion.x * Main::screen_mouse_mult * 0.015f;
    if (val_y != 0) next_y = deltaY + (deltaY - last_y) * smooth_inertia * 6.5f;
    DragStep(dt);
}

void CameraGarage::Zoom() {
    const auto& touches = engine::Input::touches();
    float change = engine::Input::mouseScrollDelta().y * zoom_wheel_step;
    if (touches.size() == 2) {
        const engine::Vector2 apart = touches[0].position - touches[1].position;
        const float spread = std::sqrt(apart.x * apart.x + apart.y * apart.y);
        if (last_pinch_ >= 0)
            change += (spread - last_pinch_) * zoom_pinch_per_pixel * Main::screen_touch_mult;
        last_pinch_ = spread;
    } else {
        last_pinch_ = -1;
    }
    if (change != 0) distance = std::clamp(distance + change, min_distance, max_distance);
}

void CameraGarage::Place() {
    const engine::Quaternion rotation = engine::Quaternion::Euler(deltaX, deltaY, 0);
    engine::Transform* t = transform();
    t->set_rotation(rotation);
    const engine::Vector3 centre = car_object ? car_object->position() : engine::Vector3(0, 0, 0);
    t->set_position(centre + rotation * engine::Vector3(0, 0, distance));
}

void CameraGarage::Update() {
    const float dt = engine::Time::deltaTime();
    is_input = InputAllowed();
    if (is_input) {
        const bool title = Menu::I && (WindowGUI::current == Menu::I->w_main_menu.get() ||
                                       WindowGUI::current == Menu::I->w_loader_login.get());
        min_angleX = title ? 10.0f : 5.0f;
        Zoom();
    } else {
        last_pinch_ = -1;
    }

    if (Main::isTouch) {
        if (is_input && engine::Input::touchCount() == 1)
            TouchStep(dt);
        else
            ReleaseStep(dt);
    } else {
        if (is_input && engine::Input::GetMouseButton(0))
            MouseStep(dt);
        else
            ReleaseStep(dt);
    }
    last_mouse_ = engine::Input::mousePosition();

    last_last_y = last_y;
    last_y = deltaY;
    deltaX += (kRestPitch - deltaX) * std::min(dt, 1.0f);

    const float now = engine::Time::time();
    if (start_set_view_time != 0 && now - start_set_view_time < kPresetRunSeconds) {
        if (std::abs(deltaY - next_y) > 300) {
            // The target sits across the 0/360 seam: bring it into range, a little past.
            next_y = std::fmod(next_y, 360.0f);
            if (next_y < 0) next_y += 360;
            next_y += next_y - last_y >= 0 ? 0.5f : -0.5f;
        }
        deltaY += (next_y - deltaY) * std::min(3 * dt, 1.0f);
        val_y = next_y - deltaY >= 0 ? std::abs(val_y) : -std::abs(val_y);
    } else {
        deltaX -= dt * val_x * speedFactor * kTurnGain;
        deltaY += dt * val_y * speedFactor * kTurnGain;
    }

    deltaY = ClampAngleY(deltaY, 0, 360);
    deltaX = ClampAngle(deltaX, min_angleX, max_angleX);
    Place();

    if (start_set_view_time != 0 &&
        (std::abs(deltaY - next_y) < kPresetEndDegrees || now - start_set_view_time > kPresetEndSeconds)) {
        start_set_view_time = 0;
        // The purchase changed the car: show it with its new part.
        if (Menu::I) Menu::I->RefreshGarage();
    }
}

}  // namespace game
