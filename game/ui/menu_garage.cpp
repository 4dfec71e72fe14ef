// Menu: the garage showroom — which car is on show and in which state (owned, locked for the
// chosen level's mode, for sale, not yet for sale), stepping through the roster, buying the car
// on show, the GO button's state and the car's condition.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

namespace {

using look::Paint;
using look::SetActive;

std::string Tr(const std::string& key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string("error");
}

int CarCount() {
    return Main::I ? static_cast<int>(Main::I->cars.size()) : 0;
}

// The selected level only lets its own car race in these modes.
bool LockedForLevel(const Level& level, int car) {
    if (CarController::is_play_with_ghost && level.id != car + 1) return true;
    if (level.is_random_lvl && !level.is_random_lvl_test && car != level.GetRandomCar()) return true;
    if (level.is_extreme() && level.id != car + 13) return true;
    if (level.is_halloween() && level.id != car + 21) return true;
    if (level.is_transport() && car != 2) return true;
    return false;
}

}  // namespace

void Menu::RefreshGarage() {
    const int n = CarCount();
    const int car = Main::current_car_id;
    Main::DebugLog(std::string("RefreshGarage. is_play_with_ghost: ") +
                   (CarController::is_play_with_ghost ? "True" : "False"));
    is_anim_arrow_car_prev = is_anim_arrow_car_next = false;
    Main::start_realtime = engine::Time::realtimeSinceStartup();
    // Before the tutorial is done the tutorial car is on show, and the arrows lead nowhere.
    const bool tutorial_car = RespawnShowsTutorialCar();
    SetActive(arrow_car_prev, !tutorial_car && car != 0);
    SetActive(arrow_car_next, !tutorial_car && car < n - 2);
    Paint(arrow_car_prev.get(), arrow_car_orig_color);
    Paint(arrow_car_next.get(), arrow_car_orig_color);
    Car* shown = Car::Current();
    Level* level = Main::current_level.get();
    // The photo mode is for a car of one's own, on the builds that share pictures.
    const int platform = static_cast<int>(kBuildPlatform);
    SetActive(car_take_photo_garage, (platform == 1 || platform == 2) && Car::CurrentAvailable(car));
    if (Car::CurrentAvailable(car)) {
        is_available_car_buy = false;
        const bool locked = level && LockedForLevel(*level, car);
        SetActive(car_locked_block, locked);
        SetActive(car_buy, false);
        SetActive(upgrades_panel_main, true);
        if (locked && car_locked_label) {
            car_locked_label->set_text(Tr("LOCK_CAR_IN_THIS_MODE"));
            car_locked_label->gameObject()->SetActive(true);
        }
        SetStatusButtonGO(butt_go.get(), !locked);
        // A story level raced in another car while its own car waits in the garage: GO warns
        // first, naming the car the level was made for.
        if (!locked && level && level->id >= 1 && level->id <= 8 && level->id - 1 < n &&
            level->id - 1 != car && Car::CurrentAvailable(level->id - 1))
            SetActive(butt_go_attention, true);
    } else {
        bool for_sale = false;
        for (auto& l : levels)
            if (l && l->id == car && l->GetCurrentPoints() > 0) for_sale = true;
        SetActive(car_locked_block, true);
        SetActive(upgrades_panel_main, false);
        SetStatusButtonGO(butt_go.get(), false);
        const int price = shown ? shown->price : 0;
        if (for_sale) {
            SetActive(car_buy, true);
            if (car_locked_label) car_locked_label->gameObject()->SetActive(false);
            ShowCarPrice(price);
            is_available_car_buy = GetCoins() >= price;
            if (!is_available_car_buy) {
                is_anim_arrow_car_prev = true;
                Paint(car_buy.get(), engine::Color(1, 1, 1, 1));
            }
        } else {
            is_available_car_buy = false;
            SetActive(car_buy, false);
            if (car_locked_label) {
                std::string text = Tr("LOCK_CAR_TEXT");
                for (size_t at = text.find("[x]"); at != std::string::npos; at = text.find("[x]", at))
                    text.replace(at, 3, std::to_string(car));
                car_locked_label->set_text(text);
                car_locked_label->gameObject()->SetActive(true);
            }
        }
    }
    // Point at the level's own car when the player could buy it now.
    if (level && level->id > 0 && level->id - 1 < n && level->id - 1 != car && !level->is_survive() &&
        !Car::CurrentAvailable(level->id - 1) &&
        GetCoins() >= Main::I->cars[static_cast<size_t>(level->id - 1)].price) {
        if (level->id - 1 < car)
            is_anim_arrow_car_prev = true;
        else
            is_anim_arrow_car_next = true;
    }
    RespawnCar();
    RefreshCoins();
    // A car that came back worn shows its drop once.
    const int hp = Car::GetHP();
    Car* entry = Car::Current();
    if (entry && entry->last_hp != 0 && hp < entry->last_hp && !is_now_animating_hp) {
        DrawHP(entry->last_hp);
        StartRoutine(AnimateHP(entry->last_hp, hp, car));
    } else if (!is_now_animating_hp) {
        DrawHP(hp);
    }
    Main::SAVE_PlayerPrefs();
}

// The buy button reads "Buy", a coin and the price; a car given away reads its word alone, in the
// button's middle.
void Menu::ShowCarPrice(int price) {
    if (!car_create_price) return;
    engine::Transform* text = car_create_price->transform();
    if (!car_price_laid_out_) {
        car_price_laid_out_ = true;
        car_price_x_ = text->localPosition().x;
        car_price_anchor_ = car_create_price->anchor;
    }
    const bool free = price <= 0;
    car_create_price->set_text(free ? Tr("CLAIM") : std::to_string(price));
    car_create_price->anchor = free ? engine::TextAnchor::MiddleCenter : car_price_anchor_;
    const engine::Vector3 p = text->localPosition();
    text->set_localPosition(engine::Vector3(free ? 0 : car_price_x_, p.y, p.z));
    if (!car_buy) return;
    for (engine::Transform* part : car_buy->transform()->children()) {
        const std::string& name = part->gameObject()->name();
        if (name == "coin" || name == "label") part->gameObject()->SetActive(!free);
    }
}

bool Menu::RespawnShowsTutorialCar() const {
    return (Main::current_level && Main::current_level->id == 0) ||
           (!levels.empty() && levels.front() && levels.front()->GetCurrentPoints() == 0);
}

void Menu::CarNext() {
    if (!w_garage || !w_garage->IsCurrent() || WindowGUI::current_child) return;
    if (!arrow_car_next || !arrow_car_next->activeSelf()) return;
    const int last = CarCount() - 2;
    if (Main::current_car_id >= last) return;
    Main::current_car_id = engine::Input::GetKey("left shift") ? last : Main::current_car_id + 1;
    RefreshGarage();
}

void Menu::CarPrev() {
    if (!w_garage || !w_garage->IsCurrent() || WindowGUI::current_child) return;
    if (!arrow_car_prev || !arrow_car_prev->activeSelf()) return;
    if (Main::current_car_id <= 0) return;
    Main::current_car_id--;
    RefreshGarage();
}

void Menu::BuyShownCar() {
    Car* car = Car::Current();
    if (!car || Car::CurrentAvailable()) return;
    if (GetCoins() < car->price) {
        NoMoneyWindow(car->price - GetCoins());
        return;
    }
    SoundScript::PlaySound(SoundScript::Buy);
    {
        engine::PlayerPrefs::Transaction purchase;  // paid and delivered together
        Car::BuyCar(Main::current_car_id);
        DecreaseCoins(car->price, "BuyCar", std::to_string(Main::current_car_id), false);
        if (Main::current_car_id > 0) {
            Car::SetLastCarBoughtID();
            upgrade_rewarded_car_id = Main::current_car_id;
        }
        ResetUpgradeRewardedItem(true);
    }
    RefreshGarage();
}

void Menu::SetStatusButtonGO(engine::GameObject* button, bool is_active) {
    if (!button) return;
    if (auto* col = button->GetComponent<engine::Collider>()) col->set_enabled(is_active);
    const bool dim = !is_active || (button == butt_go.get() && Fuel::GetGlobalFuel() <= 0);
    Paint(button, dim ? inactive_color : engine::Color(1, 1, 1, 1));
    SetActive(butt_go_attention, false);
    is_go_after_attention = false;
}

void Menu::SwitchUpgradesOrDecals(bool isEnableUpgrades, bool is_animate) {
    is_now_showing_upgrades = isEnableUpgrades;
    SetActive(upgrades_panel, isEnableUpgrades);
    SetActive(decals_panel, !isEnableUpgrades);
    if (!upgrades_decals_switch_button) return;
    // The panel shown slides up into its place.
    engine::GameObject* panel = isEnableUpgrades ? upgrades_panel.get() : decals_panel.get();
    if (panel && (!isEnableUpgrades || (w_garage && w_garage->gameObject()->activeSelf()))) {
        engine::Ref<engine::Transform> t(panel->transform());
        if (is_animate)
            StartRoutine(AnimateElement(t, engine::Vector3(0, -4, 0), engine::Vector3(0, 0, 0), 3));
        else
            t->set_localPosition(engine::Vector3(0, 0, 0));
    }
    if (auto* ren = upgrades_decals_switch_button->GetComponentInChildren<engine::MeshRenderer>(true))
        if (engine::Material* m = ren->material())
            m->data.mainTexture = isEnableUpgrades ? decals_texture : upgrades_texture;
}

void Menu::DrawHP(int hp) {
    const float f = std::clamp(static_cast<float>(hp) / 100.0f, 0.0f, 1.0f);
    if (car_hp_progress) {
        engine::Vector3 s = car_hp_progress->localScale();
        car_hp_progress->set_localScale(engine::Vector3(f * car_hp_progress_scale, s.y, s.z));
    }
    const engine::Color red(1, 0, 0, 1);
    const engine::Color colour = red * (1 - f) + hp_green_color_old * f;
    if (car_hp_value) {
        car_hp_value->set_text(std::to_string(hp) + "%");
        car_hp_value->color = colour;
    }
    if (car_hp_progress) Paint(car_hp_progress->gameObject(), colour);
}

}  // namespace game
