// Menu: taps on interface objects. A tap is a touch that begins and ends on the same collider
// without wandering more than 25 screen units; it becomes a press (PreClick). The race buttons
// are the car's own (they are held, not tapped).
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {

namespace {

constexpr float kTapSlop = 25;
constexpr float kTapRayLength = 40;

bool Visible(const engine::Ref<WindowGUI>& window) {
    return window && window->gameObject()->activeInHierarchy();
}

}  // namespace

void Menu::Taps() {
    // The pad's and the arrow keys' presses take the same way as a finger's (PreClick).
    gamepad.Update(*this);
    if (Main::isBlockInputThenLoadingLevel) return;
    if (block_screen_bg && block_screen_bg->activeInHierarchy()) return;
    if (WindowGUI::overlay) {
        // the video is over whatever window the game is in
    } else if (is_garage) {
        if (engine::Time::realtimeSinceStartup() <= butt_go_last_time_clicked) return;
    } else if (!Visible(w_complete) && !Visible(w_pause) && !Visible(w_intro_1) && !Visible(w_intro_2) &&
               !Visible(w_revive) && !(Visible(w_help) && !is_now_auto_tutorial)) {
        return;  // in a race only the windows over it take taps
    }
    if (!Main::isTouch || !isNullClick || !cam_menu) return;
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    const engine::Touch& touch = touches.front();
    if (touch.phase == engine::TouchPhase::Moved) {
        if (tap_collider_ && (began_tap_pos_.x != 0 || began_tap_pos_.y != 0) &&
            (touch.position - began_tap_pos_).magnitude() > kTapSlop) {
            tap_collider_.reset();
            began_tap_pos_ = engine::Vector2(0, 0);
        }
        return;
    }
    engine::Ray ray = cam_menu->ScreenPointToRay(engine::Vector3(touch.position.x, touch.position.y, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction(), &hit, kTapRayLength, raycastLayers.value))
        return;
    // Over a rewarded video only the video's own close button answers.
    if (WindowGUI::overlay && (!hit.collider->transform()->IsChildOf(WindowGUI::overlay->transform()) ||
                               hit.collider->gameObject()->name() == "rewarded_video_block"))
        return;
    if (touch.phase == engine::TouchPhase::Began) {
        tap_collider_ = hit.collider;
        began_tap_pos_ = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended && tap_collider_ &&
               tap_collider_.get() == hit.collider) {
        tap_collider_.reset();
        PreClick(hit.collider->gameObject(), true);
    }
}

}  // namespace game
