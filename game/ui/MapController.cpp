#include "game/ui/MapController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {

namespace {

constexpr float kTouchGain = 0.1f;
constexpr float kMoveGain = 1.5f;
constexpr float kFlingDivisor = 20;

float Toward(float v, float factor) {
    return v + (0 - v) * std::min(factor, 1.0f);
}

}  // namespace

static float Aspect() {
    return engine::Screen::height() > 0
               ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
               : 16.0f / 9.0f;
}

void MapController::Start() {
    const float a = Aspect();
    const engine::Vector3 s = transform()->localScale();
    if (a > 2.55f)
        transform()->set_localScale(engine::Vector3(0.8f, 0.8f, s.z));
    else if (a > 2.3f)
        transform()->set_localScale(engine::Vector3(0.75f, 0.75f, s.z));
    ChangeMapScaleForGamePad();
}

void MapController::OnEnable() {
    velocity_ = engine::Vector2(0, 0);
    dragging_ = false;
    ChangeMapScaleForGamePad();
}

void MapController::ChangeMapScaleForGamePad() {
    const float a = Aspect();
    if (Main::isJoystick) {
        struct Layout {
            float scale, x, y;
        };
        std::optional<Layout> fixed;
        if (a <= 1.51f)
            fixed = Layout{0.73f, -2.4f, 0.75f};
        else if (a < 1.61f)
            fixed = Layout{0.64f, -2.0f, 0.7f};
        else if (a < 1.8f)
            fixed = Layout{0.61f, -1.39f, 0.71f};
        isDymanicMap = !fixed;
        if (fixed) {
            scale_value = fixed->scale;
            const engine::Vector3 p = transform()->localPosition();
            transform()->set_localPosition(engine::Vector3(fixed->x, fixed->y, p.z));
        }
        return;
    }
    isDymanicMap = true;
    scale_value = a > 2.2f ? 0.85f : 0.8f;
}

void MapController::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Vector3 s = transform()->localScale();
    const engine::Vector3 target(scale_value, scale_value, 1);
    if (s != target) {
        // Eased, and snapped once close, so a settled map stops moving its transform.
        const engine::Vector3 next = s + (target - s) * std::min(3 * dt, 1.0f);
        transform()->set_localScale((next - target).magnitude() < 1e-4f ? target : next);
    }
    if (!isDymanicMap || !Menu::I || !Menu::I->w_map || !Menu::I->w_map->IsCurrent() ||
        WindowGUI::current_child)
        return;
    float decay = 5;
    TouchStep(&decay);
    velocity_.x = Toward(velocity_.x, decay * dt);
    velocity_.y = Toward(velocity_.y, decay * dt);
    MoveWithinBorders(velocity_ * (dt * kMoveGain));
}

bool MapController::OverButton(const engine::Vector2& screen) const {
    const Menu* menu = Menu::I.get();
    if (!menu || !menu->cam_menu) return false;
    engine::Ray ray = menu->cam_menu->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0));
    engine::RaycastHit hit;
    return engine::Physics::Raycast(ray.origin, ray.direction(), &hit, 40, menu->raycastLayers.value);
}

void MapController::TouchStep(float* decay) {
    const auto& touches = engine::Input::touches();
    if (touches.size() != 1) {
        dragging_ = false;
        return;
    }
    *decay = 3;
    const engine::Touch& touch = touches.front();
    const float now = engine::Time::realtimeSinceStartup();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // A press on a level point or a button is theirs, not a drag of the map.
            dragging_ = !OverButton(touch.position);
            if (dragging_) {
                velocity_ = engine::Vector2(0, 0);
                swipe_start_time_ = now;
                swipe_start_ = touch.position;
            }
            break;
        case engine::TouchPhase::Moved:
            if (dragging_)
                velocity_ = velocity_ + touch.deltaPosition * (kTouchGain * Main::screen_touch_mult);
            break;
        case engine::TouchPhase::Ended:
            if (dragging_ && now - swipe_start_time_ < maxSwipeTime) {
                // A quick fling glides on: the distance over 20 along each axis it crossed far enough.
                const engine::Vector2 d = touch.position - swipe_start_;
                if (std::abs(d.x) > minSwipeDist)
                    velocity_.x = std::abs(d.x) / kFlingDivisor * (velocity_.x < 0 ? -1.0f : 1.0f);
                if (std::abs(d.y) > minSwipeDist)
                    velocity_.y = std::abs(d.y) / kFlingDivisor * (velocity_.y < 0 ? -1.0f : 1.0f);
            }
            dragging_ = false;
            break;
        default:
            break;
    }
}

void MapController::MoveWithinBorders(const engine::Vector2& delta) {
    if (delta.x == 0 && delta.y == 0) return;
    const Menu* menu = Menu::I.get();
    if (!menu || !menu->cam_menu || !map_trans) return;
    // The view's corners in the world, and the picture's (a unit quad under its transform).
    const engine::Camera& cam = *menu->cam_menu;
    const engine::Vector3 top_left =
        cam.ScreenPointToRay(engine::Vector3(0, engine::Screen::height(), 0)).origin;
    const engine::Vector3 bottom_right =
        cam.ScreenPointToRay(engine::Vector3(engine::Screen::width(), 0, 0)).origin;
    const engine::Vector3 centre = map_trans->position();
    const engine::Vector3 size = map_trans->lossyScale();
    const float min_x = centre.x - std::abs(size.x) / 2, max_x = centre.x + std::abs(size.x) / 2;
    const float min_y = centre.y - std::abs(size.y) / 2, max_y = centre.y + std::abs(size.y) / 2;
    // How far the map may still go each way before an edge comes into view.
    const float dx =
        std::clamp(delta.x, std::min(0.0f, bottom_right.x - max_x), std::max(0.0f, top_left.x - min_x));
    const float dy =
        std::clamp(delta.y, std::min(0.0f, top_left.y - max_y), std::max(0.0f, bottom_right.y - min_y));
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    t->set_position(engine::Vector3(p.x + dx, p.y + dy, p.z));
    if (dx != delta.x) velocity_.x = 0;
    if (dy != delta.y) velocity_.y = 0;
}

}  // namespace game
