// Menu: what moves in the garage: the condition bar falling after a race, the shop panels
// sliding in, the arrow and buy-button pulses, and the garage tutorial that points a new
// player at an upgrade they can afford.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Routine.h"
#include "game/core/Main.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"

namespace game {

namespace {

using look::Paint;
using look::Pulse;

const engine::Color kWhite(1, 1, 1, 1);

bool Hovered(const Menu& menu, engine::GameObject* go) {
    if (!go || !menu.last_gui) return false;
    return menu.last_gui->transform()->IsChildOf(go->transform());
}

}  // namespace

// The drop is shown once: after half a second it falls over a second, and whether it ends or
// another car is shown, the car's last condition becomes its present one.
engine::Routine Menu::AnimateHP(int last_hp, int current_hp, int car_id) {
    engine::Ref<Menu> self(this);
    is_now_animating_hp = true;
    co_await engine::WaitSeconds(0.5f);
    if (!self) co_return;
    const float begin = engine::Time::time();
    while (Main::current_car_id == car_id) {
        const float t = engine::Time::time() - begin;
        if (t >= 1.1f) break;
        DrawHP(static_cast<int>(static_cast<float>(last_hp) +
                                static_cast<float>(current_hp - last_hp) * std::min(t, 1.0f)));
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    if (Main::I && car_id >= 0 && car_id < static_cast<int>(Main::I->cars.size()))
        Main::I->cars[static_cast<size_t>(car_id)].last_hp = Car::GetHP(car_id);
    is_now_animating_hp = false;
}

engine::Routine Menu::AnimateElement(engine::Ref<engine::Transform> element, engine::Vector3 start,
                                     engine::Vector3 end, float speed) {
    if (!element) co_return;
    element->set_localPosition(start);
    float t = 0;
    while (t < 1) {
        co_await engine::NextFrame();
        if (!element) co_return;
        t += engine::Time::deltaTime() * speed;
        const float k = 1 - std::pow(2.0f, -10 * t);
        element->set_localPosition(t >= 1 ? end : start + (end - start) * k);
    }
    const bool panel = (upgrades_panel && element.get() == upgrades_panel->transform()) ||
                       (decals_panel && element.get() == decals_panel->transform());
    if (panel) Main::start_realtime = engine::Time::realtimeSinceStartup();
}

void Menu::StartGarageView(int view_cam) {
    if (view_cam < 0 || view_cam > static_cast<int>(ViewCamera::doors)) return;
    CameraGarage::SetView(static_cast<ViewCamera>(view_cam));
}

bool Menu::IsNeedShowGarageTutorial() {
    if (is_garage_tutorial_already_completed) {
        Main::DebugLog("is_garage_tutorial_already_completed");
        return false;
    }
    if (Main::current_car_id != 0 || !Car::CurrentAvailable(0)) return false;
    bool affordable = false;
    for (auto& item : shop_items) {
        if (!item || item->is_decal) continue;
        const int level = item->CurrentLvl();
        if (level > 0) {
            is_garage_tutorial_already_completed = true;
            return false;
        }
        if (level < item->MaxLvl() && GetCoins() >= ShopItemPrice(*item, level)) affordable = true;
    }
    return affordable;
}

void Menu::ShowGarageTutorial() {
    for (auto& item : shop_items) {
        if (!item || item->is_decal || item->CurrentLvl() != 0 || item->MaxLvl() == 0) continue;
        if (GetCoins() >= ShopItemPrice(*item, 0)) item->SetActiveByPosition(true);
    }
    SwitchUpgradesOrDecals(true, true);
    GarageBlockBG(true);
    if (w_garage_tutorial) w_garage_tutorial->Show(true);
}

void Menu::GaragePulses() {
    const float now = engine::Time::realtimeSinceStartup();
    engine::GameObject* arrow = is_anim_arrow_car_prev   ? arrow_car_prev.get()
                                : is_anim_arrow_car_next ? arrow_car_next.get()
                                                         : nullptr;
    if (arrow) {
        engine::Color from = arrow_car_orig_color, to = arrow_car_anim_color;
        if (Hovered(*this, arrow)) {
            from = from * hover_color_transp;
            to = to * hover_color_transp;
        }
        Paint(arrow, from + (to - from) * Pulse(1.5f * (now - Main::start_realtime)));
    }
    if (is_available_car_buy && car_buy) {
        const float h = Pulse(1.5f * now);
        engine::Color colour = kWhite;
        if (Main::isJoystick)
            colour = kWhite;
        else if (Hovered(*this, car_buy.get()))
            colour =
                hover_color_transp_light +
                (hover_color_transp_light * item_color_anim_2_without_transp - hover_color_transp_light) * h;
        else
            colour = kWhite + (item_color_anim_2_without_transp - kWhite) * h;
        Paint(car_buy.get(), colour);
    }
}

}  // namespace game
