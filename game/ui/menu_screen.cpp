// Menu: the layout for the screen's shape — the interface camera's size, the garage camera's
// field of view and the race camera's distances — and the screen-anchored elements.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/ScreenPoser.h"
#include "game/world/ScreenScaler.h"

namespace game {
namespace {

struct AspectRow {
    float max_aspect;  // the row applies while the aspect is at most this (or below, see `inclusive`)
    bool inclusive;
    float ortho, fov, min_dist, max_dist, camera_z, camera_yaw;
};

// First matching row wins.
constexpr AspectRow kRows[] = {
    {1.26f, true, 6.4f, 63, 7, 13, 1, -59},          {1.34f, true, 6.2f, 60, 7, 12.5f, 0.8f, -59},
    {1.51f, true, 6.0f, 58, 5, 11, 0.4f, -59},       {1.61f, false, 5.3f, 59, 5, 10.5f, 0.3f, -59},
    {1.8f, false, 5.0f, 55, 5, 10.5f, 0, -59},       {2.25f, false, 4.8f, 55, 6, 9.5f, -0.9f, -63},
    {1e9f, false, 4.5f, 55, 4.5f, 6.5f, -0.5f, -66},
};

}  // namespace

void Menu::ChangeScreenOrthographicSize() {
    Main::UpdateAspectRatio();
    const float a = Main::aspect_ratio;
    const AspectRow* row = &kRows[6];
    for (const auto& r : kRows) {
        if (r.inclusive ? a <= r.max_aspect : a < r.max_aspect) {
            row = &r;
            break;
        }
    }
    if (cam_menu) cam_menu->orthographicSize = row->ortho;
    garage_field_of_view = row->fov;
    CarController::min_dist = row->min_dist;
    CarController::max_dist = row->max_dist;
    CarController::camera_z_pos = row->camera_z;
    CarController::camera_y_rot = static_cast<int>(row->camera_yaw);
    if (!is_garage && CarController::I && CarController::I->camtrans) {
        CarController::I->camtrans->set_localRotation(engine::Quaternion::Euler(0, row->camera_yaw, 0));
        CarController::I->CheckTiltControls();
    }
    ChangePosers();
}

void Menu::ChangePosers() {
    std::erase_if(screen_posers_list, [](const engine::Ref<engine::Component>& c) { return !c; });
    std::erase_if(screen_scalers_list, [](const engine::Ref<engine::Component>& c) { return !c; });
    for (auto& c : screen_posers_list)
        if (auto* poser = dynamic_cast<ScreenPoser*>(c.get())) poser->updatePosition();
    for (auto& c : screen_scalers_list)
        if (auto* scaler = dynamic_cast<ScreenScaler*>(c.get())) scaler->updateScale();
    last_screen_width = engine::Screen::width();
    last_screen_height = engine::Screen::height();
}

engine::Routine Menu::DelayedScreenChange() {
    co_await engine::WaitSecondsRealtime(0.1f);
    ChangeScreenOrthographicSize();
}

}  // namespace game
