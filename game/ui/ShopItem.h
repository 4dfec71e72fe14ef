#pragma once
// ShopItem: one upgrade or paint job of the garage shop. Its price list sets its levels;
// the bought level is kept per car in the profile under "c" + car id + the item's name,
// which is the name of its buy button.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

namespace game {

class ShopItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> buy_button;
    std::string analytics_item_type;
    std::string translate_name_key;
    std::string translate_desc_key;
    std::vector<int> price;
    float progress_scale = 1.34f;
    bool is_need_respawn_car = false;
    bool is_decal = false;
    int decal_id = 0;

    static void Fields(engine::FieldList<ShopItem>& f);

    // The item's name: its buy button's object name.
    std::string ItemName() const;
    int MaxLvl() const { return static_cast<int>(price.size()); }
    int CurrentLvl(int car_id = -1) const;
    void Buy(int new_level, int car_id = -1);
};

}  // namespace game
