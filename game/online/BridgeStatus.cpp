#include "game/online/BridgeStatus.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/online/BridgePHP.h"
#include "game/ui/Menu.h"

namespace game {

void BridgeStatusView::Update() {
    Menu* menu = Menu::I.get();
    if (server_status_renderer) {
        const bool shown = BridgePHP::I && menu && menu->user_panel && menu->user_panel->activeSelf();
        server_status_renderer->gameObject()->SetActive(shown);
        if (shown)
            if (engine::Material* m = server_status_renderer->material())
                m->data.color = BridgePHP::I->status_color;
    }
    if (!menu || !menu->bridge_loading) return;
    menu->bridge_loading->SetActive(BridgePHP::is_loading);
    if (!BridgePHP::is_loading) return;
    spinner_angle_ =
        std::fmod(spinner_angle_ + kSpinnerDegreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    menu->bridge_loading->transform()->set_localEulerAngles(engine::Vector3(0, 0, spinner_angle_));
}

}  // namespace game
