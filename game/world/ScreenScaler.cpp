#include "game/world/ScreenScaler.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"

namespace game {

namespace {
// The camera size the scaled objects are authored for.
constexpr float kAuthoredSize = 5;
}  // namespace

void ScreenScaler::Start() {
    if (!is_disable_add_to_scalers_list && Menu::I) Menu::I->screen_scalers_list.push_back(this);
    start_scale_ = transform()->localScale();
    updateScale();
}

void ScreenScaler::updateScale() {
    const float h = Menu::I && Menu::I->cam_menu ? Menu::I->cam_menu->orthographicSize : kAuthoredSize;
    Main::UpdateAspectRatio();
    // The width comes from the start height, not the start width: the object spans the aspect.
    const float y = start_scale_.y * h / kAuthoredSize;
    transform()->set_localScale(engine::Vector3(y * Main::aspect_ratio, y, start_scale_.z));
    set_enabled(false);
}

}  // namespace game
