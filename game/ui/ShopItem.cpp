#include "game/ui/ShopItem.h"

#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {

void ShopItem::Fields(engine::FieldList<ShopItem>& f) {
    f.Add("buy_button", &ShopItem::buy_button)
        .Add("analytics_item_type", &ShopItem::analytics_item_type)
        .Add("translate_name_key", &ShopItem::translate_name_key)
        .Add("translate_desc_key", &ShopItem::translate_desc_key)
        .Add("price", &ShopItem::price)
        .Add("progress_scale", &ShopItem::progress_scale)
        .Add("is_need_respawn_car", &ShopItem::is_need_respawn_car)
        .Add("is_decal", &ShopItem::is_decal)
        .Add("decal_id", &ShopItem::decal_id);
}

std::string ShopItem::ItemName() const {
    return buy_button ? buy_button->name() : std::string();
}

int ShopItem::CurrentLvl(int car_id) const {
    return Main::GET_SecurePlayersPrefs(keys::Car(Car::Resolve(car_id), ItemName()), 0);
}

void ShopItem::Buy(int new_level, int car_id) {
    Main::SET_SecurePlayersPrefs(keys::Car(Car::Resolve(car_id), ItemName()), new_level);
}

}  // namespace game
