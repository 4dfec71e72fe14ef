#include "game/ui/LogsScroll.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"

namespace game {

namespace {

constexpr float kReferenceDpi = 320;
constexpr float kMouseGain = 2;
constexpr float kWheelGain = 20;
constexpr float kWheelDeadZone = 0.01f;
// The mouse reads as an axis that counts a tenth per pixel.
constexpr float kMouseAxisPerPixel = 0.1f;

}  // namespace

void LogsScroll::Update() {
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const float mouse_dy = (mouse.y - last_mouse_y_) * kMouseAxisPerPixel;
    last_mouse_y_ = mouse.y;
    if (!Menu::I || !Main::isLogs) return;
    float& scroll = Menu::I->logs_scroll;
    // A finger on a dense screen moves as far in lines as one on a phone of 320 dpi.
    if (Main::isTouch) {
        if (engine::Input::touchCount() > 0) {
            const float dpi = engine::Screen::dpi();
            const float density = dpi == 0 ? 1.0f : kReferenceDpi / dpi;
            deltaY = Main::FixTouchDelta(engine::Input::GetTouch(0)).y;
            scroll -=
                deltaY * density * speedFactor * engine::Time::unscaledDeltaTime() * Main::screen_touch_mult;
        }
    } else if (engine::Input::GetMouseButton(0)) {
        scroll -= kMouseGain * mouse_dy * Main::screen_mouse_mult;
    }
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (std::abs(wheel) > kWheelDeadZone) scroll += wheel * kWheelGain;
    const int whole = static_cast<int>(scroll);
    if (whole != last_scroll_value) {
        Main::DrawLogs();  // clamps the value to the lines there are
        last_scroll_value = static_cast<int>(scroll);
    }
}

}  // namespace game
