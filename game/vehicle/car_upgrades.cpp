// CarController: the bought upgrades turned into the car's parameters, and the decals.
#include <algorithm>

#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {
namespace {

bool IsCar(CarName name) {
    return Main::current_car_id == static_cast<int>(name);
}

// Every car but these gets the softer ghost handicap.
bool HeavyFuelHandicap() {
    return IsCar(CarName::Veteran) || IsCar(CarName::Peacemaker) || IsCar(CarName::Slogger) ||
           IsCar(CarName::Speedy) || IsCar(CarName::Electric);
}

}  // namespace

void CarController::CheckItemsUpgrades() {
    const bool garage = in_garage();
    const bool harvester = IsCar(CarName::HarvesterVR1);
    Menu* menu = Menu::I.get();
    if (!menu || menu->shop_items.empty()) {
        Main::DebugLogError("Улучшение не инициализированы");
    } else {
        const int decal = Car::GetCurrentDecal(-1);
        auto level_of = [&](ShopItem* item) {
            return harvester && !item->is_decal ? item->MaxLvl() : item->CurrentLvl(-1);
        };
        for (auto& ref : menu->shop_items) {
            ShopItem* item = ref.get();
            if (!item) continue;
            const int level = level_of(item);
            const std::string name = item->ItemName();
            if (item->is_decal && item->decal_id == decal && (level == 1 || decal == -1))
                SetDecal(decal, false);
            Level* current = Main::current_level.get();
            if (name == "fuel") {
                if (current && current->is_playable_with_ghost &&
                    Main::current_car_id != current->OwnCarId()) {
                    max_fuel *= HeavyFuelHandicap() ? 0.8f : 0.9f;
                    is_record_path = false;
                }
                float f = level == item->MaxLvl() ? 1.0f : std::clamp(level * 21 / 100.0f, 0.0f, 1.0f);
                fuel = min_fuel + (max_fuel - min_fuel) * f;
                if (level < item->MaxLvl()) {
                    is_record_path = false;
                    is_need_check_accel = false;
                }
                if (menu->hp_block) menu->hp_block->SetActive(false);
                if (menu->fuel_block) {
                    auto p = menu->fuel_block->transform()->localPosition();
                    menu->fuel_block->transform()->set_localPosition(engine::Vector3(p.x, -1.93f, p.z));
                }
            } else if (name == "gun" && gun_go) {
                is_gun = level > 0;
                gun_go->SetActive(is_gun);
                if (gun_go_2) gun_go_2->SetActive(is_gun);
                if (is_gun && !garage && (IsCar(CarName::Slogger) || IsCar(CarName::Electric)) &&
                    damage_label_pivot)
                    damage_label_pivot->Translate(engine::Vector3(0, 0.25f, 0), true);
                const float share = std::clamp(level / 3.0f, 0.0f, 1.0f);
                SetGunAmmo(static_cast<int>(share * static_cast<float>(max_ammo - 10) + 10));
                if (is_gun && !garage) WeaponBulletInit();
                menu->butt_fire.SetActive(is_gun);
                if (menu->ammo_icon_go) {
                    menu->ammo_icon_go->SetActive(is_gun);
                    bool has_nitro = false;
                    for (auto& other : menu->shop_items)
                        if (other && other->ItemName() == "nit" && level_of(other.get()) >= 1 &&
                            !is_transport_mode)
                            has_nitro = true;
                    auto p = menu->ammo_icon_go->transform()->localPosition();
                    menu->ammo_icon_go->transform()->set_localPosition(
                        engine::Vector3(p.x, has_nitro ? -3.3f : -2.65f, p.z));
                }
            } else if (name == "nit" && nitro_go && (!nitro_effects_new.empty() || nitro_propeller)) {
                if (current && current->is_playable_with_ghost) {
                    if (IsCar(CarName::Peacemaker) && current->id != 2) nitro_power -= 1;
                    if (IsCar(CarName::Slogger) && current->id != 3) nitro_power -= 1;
                }
                is_nitro = level >= 1 && !is_transport_mode;
                nitro_go->SetActive(is_nitro);
                nitro = max_nitro *
                        std::clamp(static_cast<float>(level) / std::max(1, item->MaxLvl()), 0.0f, 1.0f);
                if (!garage) {
                    for (auto& panel : menu->nitro_panels_go)
                        if (panel) panel->SetActive(is_nitro);
                    menu->butt_nitro.SetActive(is_nitro);
                }
                if (is_nitro && wheel_low.size() == 7)
                    for (auto* set : {&wheel_low, &wheel_middle, &wheel_top})
                        if (set->size() == 7 && (*set)[6]) (*set)[6]->SetActive(false);
                if (menu->nitro_block) {
                    auto p = menu->nitro_block->transform()->localPosition();
                    menu->nitro_block->transform()->set_localPosition(engine::Vector3(p.x, -2.59f, p.z));
                }
            } else if (name == "arm" && armor_go) {
                is_armor = level > 0;
                armor_go->SetActive(is_armor);
            } else if (name == "wh") {
                if (!wheel_low.empty() && wheel_low.size() == wheel_middle.size() &&
                    wheel_low.size() == wheel_top.size())
                    WheelsInit(level);
                else
                    Main::DebugLogError("Wheels error 1.");
            }
        }
    }
    if (static_cast<int>(Main::GraphicsQuality) >= 1 && wheelFR && wheelBR) {
        dust_front = InstanceDust(wheelFR.get(), true);
        dust_back = InstanceDust(wheelBR.get(), false);
    }
    InitTransportMode();
    Main::DebugLog("Car stats. Fuel = " + engine::ToText(fuel) +
                   ", stiffness = " + engine::ToText(stiffness) + ", torque = " + engine::ToText(torque));
}

void CarController::SetDecal(int id, bool isSaveToPlayerPrefs) {
    // The size is cast to int so that -1, which hides the decals, passes this test; compared as
    // unsigned it would be a huge number.
    if (id >= static_cast<int>(decals_textures.size()) || decals.empty()) return;
    if (id == -1) {
        for (auto& d : decals)
            if (d) d->gameObject()->SetActive(false);
    } else if (id >= 0) {
        const bool garage = in_garage();
        for (size_t i = 0; i < decals.size(); ++i) {
            if (!decals[i]) continue;
            decals[i]->material()->data.mainTexture = decals_textures[static_cast<size_t>(id)];
            // In a race only the first decal object is shown, though the others get the texture
            // too.
            decals[i]->gameObject()->SetActive(garage || i == 0);
        }
    } else {
        return;
    }
    if (isSaveToPlayerPrefs) Car::SaveDecal(id);
}

}  // namespace game
