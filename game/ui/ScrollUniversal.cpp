#include "game/ui/ScrollUniversal.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/core/Main.h"

namespace game {

namespace {

using engine::Mathf::Lerp;

constexpr float kTouchGain = 0.1f;
// The mouse reads as an axis that counts a tenth per pixel, the same scale a finger's drag gets.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelStep = -15;
constexpr float kSwipeDivisor = 18;
constexpr float kMoveGain = 1.5f;
constexpr float kHeldDecay = 2;
constexpr float kFreeDecay = 4;
constexpr float kAutoscrollEase = 4;
constexpr float kSpringBack = 5;

float Factor(float rate, float dt) {
    return std::min(rate * dt, 1.0f);
}

}  // namespace

void ScrollUniversal::OnEnable() {
    // The achievements list of the console builds measures its content from its last entry;
    // this build has no such list, so its authored bottom point stands.
    deltaY = 0;
    new_y = 0;
    max_bottom_value = 0;
    is_input = false;
    engine::Vector3 p = transform()->localPosition();
    transform()->set_localPosition(engine::Vector3(p.x, 0, p.z));
    last_mouse_ = engine::Input::mousePosition();
}

void ScrollUniversal::StartSwipe(float y) {
    deltaY = 0;
    swipe_start_time_ = engine::Time::realtimeSinceStartup();
    swipe_start_y_ = y;
}

// A short, long flick throws the list: its speed comes from the distance, its direction from
// the drag that led up to it.
void ScrollUniversal::EndSwipe(float y) {
    const float seconds = engine::Time::realtimeSinceStartup() - swipe_start_time_;
    const float dist = std::abs(y - swipe_start_y_);
    if (seconds < maxSwipeTime && dist > minSwipeDist)
        deltaY = dist / kSwipeDivisor * (deltaY < 0 ? -1.0f : 1.0f);
}

void ScrollUniversal::Update() {
    if (!bottom_limit_point || !container_bottom_point) return;
    // Real time: the lists also scroll in windows over a paused race.
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const float mouse_dy = (mouse.y - last_mouse_.y) * kMouseAxisPerPixel;
    last_mouse_ = mouse;

    // On a touch build the mouse is finger 0, so only one of the two paths may run.
    if (Main::isTouch) {
        if (engine::Input::touchCount() == 1) {
            const engine::Touch touch = engine::Input::GetTouch(0);
            if (touch.phase == engine::TouchPhase::Began) StartSwipe(touch.position.y);
            if (touch.phase == engine::TouchPhase::Ended) EndSwipe(touch.position.y);
            if (touch.phase == engine::TouchPhase::Moved)
                deltaY += Main::FixTouchDelta(touch).y * kTouchGain * Main::screen_touch_mult;
            deltaY = Lerp(deltaY, 0, Factor(kHeldDecay, dt));
            is_input = true;
        } else {
            deltaY = Lerp(deltaY, 0, Factor(kFreeDecay, dt));
            is_input = false;
        }
    } else {
        if (engine::Input::GetMouseButtonDown(0)) StartSwipe(mouse.y);
        if (engine::Input::GetMouseButtonUp(0)) EndSwipe(mouse.y);
        if (engine::Input::GetMouseButton(0)) {
            is_input = true;
            deltaY += mouse_dy * Main::screen_mouse_mult;
            deltaY = Lerp(deltaY, 0, Factor(kHeldDecay, dt));
        } else {
            if (!is_autoscroll) deltaY = Lerp(deltaY, 0, Factor(kFreeDecay, dt));
            is_input = false;
        }
    }
    // The wheel is the mouse's alone, whichever path read the pointer.
    deltaY += engine::Input::mouseScrollDelta().y * kWheelStep;

    if (is_autoscroll && !is_input && new_y < max_bottom_value)
        deltaY = Lerp(deltaY, autoscroll_speed, Factor(kAutoscrollEase, dt));

    new_y += deltaY * dt * kMoveGain;
    const float range = bottom_limit_point->position().y - container_bottom_point->position().y;
    if (range > max_bottom_value) max_bottom_value = range;

    // Pulled past an end and let go: the list stops at the allowance and eases back.
    if (offset > 0 && !is_input) {
        if (new_y > max_bottom_value) {
            if (new_y >= max_bottom_value + offset) deltaY = 0;
            new_y = Lerp(new_y, max_bottom_value, Factor(kSpringBack, dt));
        }
        if (new_y < 0) {
            if (new_y <= -offset) deltaY = 0;
            new_y = Lerp(new_y, 0, Factor(kSpringBack, dt));
        }
    }
    new_y = engine::Mathf::Clamp(new_y, -offset, max_bottom_value + offset);
    engine::Vector3 p = transform()->localPosition();
    transform()->set_localPosition(engine::Vector3(p.x, new_y, p.z));

    if (scroll_point && !thumb_start_known_) {
        // Where the thumb was authored is the top of its track.
        scroll_point_start = scroll_point->localPosition().y;
        thumb_start_known_ = true;
    }
    if (scroll_point) {
        const engine::Transform* bar = scroll_point->parent();
        const float bottom = bar ? bar->InverseTransformPoint(bottom_limit_point->position()).y
                                 : bottom_limit_point->position().y;
        const float fraction = max_bottom_value > 0 ? engine::Mathf::Clamp01(new_y / max_bottom_value) : 0;
        engine::Vector3 t = scroll_point->localPosition();
        scroll_point->set_localPosition(
            engine::Vector3(t.x, scroll_point_start + (bottom - scroll_point_start) * fraction, t.z));
    }
}

}  // namespace game
