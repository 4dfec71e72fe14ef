#include "game/world/ScreenPoser.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/ui/Menu.h"

namespace game {

void ScreenPoser::ViewportPoint(Pos pos, float* x, float* y) {
    static constexpr float points[10][2] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                            {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0},    {666, 0}};
    int i = std::clamp(static_cast<int>(pos), 0, 9);
    *x = points[i][0];
    *y = points[i][1];
}

void ScreenPoser::Start() {
    Init();
}

void ScreenPoser::Init() {
    if (!Menu::I) return;
    Menu::I->screen_posers_list.push_back(this);
    updatePosition();
}

void ScreenPoser::updatePosition() {
    if (isSkipUpdatePosition) return;
    if (pos != Pos::bottom_ONLY && Menu::I && Menu::I->cam_menu) {
        float vx = 0, vy = 0;
        ViewportPoint(pos, &vx, &vy);
        engine::Ray ray = Menu::I->cam_menu->ScreenPointToRay(
            engine::Vector3(vx * engine::Screen::width(), vy * engine::Screen::height(), 0));
        // Only across the screen: the object keeps its own depth, so a dialog or the video that
        // stands in front of its window stays in front of what is posed in that window.
        const engine::Vector3 at =
            ray.origin + ray.direction() * 5.0f + engine::Vector3(margin_left, -margin_top, 0);
        transform()->set_position(engine::Vector3(at.x, at.y, transform()->position().z));
    }
    set_enabled(false);
}

}  // namespace game
