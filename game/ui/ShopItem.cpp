#include "game/ui/ShopItem.h"

#include <algorithm>

#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

namespace {

constexpr int kTransportCar = 2;
// How far in front of the garage's dimmer a lifted item stands.
constexpr float kLiftAboveDimmer = 0.5f;

void SetColour(engine::MeshRenderer* ren, const engine::Color& colour) {
    if (!ren) return;
    if (engine::Material* m = ren->material()) m->data.color = colour;
}

}  // namespace

std::string ShopItem::ItemName() const {
    return buy_button ? buy_button->name() : std::string();
}

int ShopItem::CurrentLvl(int car_id) const {
    return Main::GET_SecurePlayersPrefs(keys::Car(Car::Resolve(car_id), ItemName()), 0);
}

// Stores new_level as given, without consulting price or MaxLvl. The key is built exactly as in
// CurrentLvl.
void ShopItem::Buy(int new_level, int car_id) {
    Main::SET_SecurePlayersPrefs(keys::Car(Car::Resolve(car_id), ItemName()), new_level);
}

void ShopItem::Tint(const engine::Color& colour) {
    SetColour(ren.get(), colour);
    if (price_text) price_text->color = colour;
}

// One separator between every two levels, spread over the bar's frame.
void ShopItem::SplitProgress() {
    if (is_already_splitted || MaxLvl() <= 1 || !progress_frame || !Menu::I) return;
    engine::GameObject* prefab = Menu::I->upgrades_progress_split_prefab.get();
    if (!prefab) return;
    const int max = MaxLvl();
    for (int i = 1; i < max; ++i) {
        engine::GameObject* split = engine::Instantiate(prefab, progress_frame.get());
        split->SetActive(true);
        split->transform()->set_localScale(prefab->transform()->localScale());
        split->transform()->set_localRotation(prefab->transform()->localRotation());
        const float x = std::min(static_cast<float>(i) / static_cast<float>(max), 1.0f) * 0.9f - 0.45f;
        split->transform()->set_localPosition(engine::Vector3(x, 0, -0.025f));
    }
    is_already_splitted = true;
}

void ShopItem::UpdateProgressBarAndPrice(int level) {
    Menu* menu = Menu::I.get();
    if (!menu) return;
    const int max = MaxLvl();
    SetColour(progress_renderer.get(), menu->shop_item_orange);
    if (progress && max > 0) {
        const engine::Vector3 s = progress->localScale();
        progress->set_localScale(
            engine::Vector3(progress_scale * static_cast<float>(level) / static_cast<float>(max), s.y, s.z));
    }
    SplitProgress();
    const engine::Color white(1, 1, 1, 1);
    if (level < max) {
        const bool free = menu->IsFreeUpgradeOffer(*this, level);
        const bool available = Car::CurrentAvailable();
        if ((free || Menu::GetCoins() >= menu->ShopItemPrice(*this, level)) && available) {
            is_need_color_animation = true;
            Tint(white);
        } else {
            is_need_color_animation = false;
            Tint(menu->item_color_anim_4);
        }
        if (price_text) {
            if (!available)
                price_text->set_text("-");
            else if (free)
                price_text->set_text(Translate::I ? Translate::I->DoTranslate("FREE_SHORT") : "FREE");
            else
                price_text->set_text(std::to_string(menu->ShopItemPrice(*this, level)));
        }
    } else {
        SetColour(progress_renderer.get(), menu->shop_item_green);
        is_need_color_animation = false;
        Tint(white);
        if (price_text) price_text->set_text(is_decal ? "" : "max");
    }
    // The coin beside the price shows while there is a price to pay.
    if (price_text && price_text->transform()->parent())
        for (engine::Transform* part : price_text->transform()->parent()->children())
            if (part->gameObject()->name() == "coin")
                part->gameObject()->SetActive(level < max && Car::CurrentAvailable() &&
                                              !menu->IsFreeUpgradeOffer(*this, level));
    if (!is_decal) {
        // The Slogger's tub carries no nitro on a transport run.
        if (Main::current_car_id == kTransportCar && ItemName() == "nit" && Main::current_level &&
            Main::current_level->is_transport()) {
            is_need_color_animation = false;
            Tint(menu->item_color_anim_4);
        }
        SetActiveByPosition(false);
    } else {
        if (is_selected) is_selected->SetActive(Car::GetCurrentDecal() == decal_id);
        CarController* car = CarController::I.get();
        if (car && ren && decal_id >= 0 && decal_id < static_cast<int>(car->decals_textures.size()))
            if (engine::Material* m = ren->material())
                m->data.mainTexture = car->decals_textures[static_cast<size_t>(decal_id)];
    }
}

void ShopItem::SetActiveByPosition(bool is_active) {
    if (is_active == lifted_) return;
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    if (is_active) {
        row_z_ = p.z;
        float z = p.z - kLiftAboveDimmer;
        if (Menu::I && Menu::I->garage_block_bg) {
            // In front of the dimmer, whatever depth the panel hangs at.
            const float dimmer = Menu::I->garage_block_bg->transform()->position().z;
            const float offset = t->position().z - p.z;
            z = std::min(z, dimmer - offset - kLiftAboveDimmer);
        }
        t->set_localPosition(engine::Vector3(p.x, p.y, z));
    } else {
        t->set_localPosition(engine::Vector3(p.x, p.y, row_z_));
    }
    lifted_ = is_active;
}

}  // namespace game
