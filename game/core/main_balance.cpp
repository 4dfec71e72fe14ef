// Main: price re-balancing for the premium, portal, PC and console builds.
#include <cmath>

#include "engine/math/Mathf.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"

namespace game {

void Main::IncreasePrice(int& price, float multiplier) {
    // In single precision, as the prices were tuned; halves go to the even ten.
    float x = static_cast<float>(price) * multiplier * 0.1f;
    price = static_cast<int>(std::nearbyint(x)) * 10;
}

void Main::EasyBalance() {
    for (size_t i = 0; i < cars.size(); ++i) {
        Car& car = cars[i];
        car.price = 0;
        if (i == 0)
            car.upgrades_koef /= 1.65f;
        else if (i <= 2)
            car.upgrades_koef /= 1.85f;
        else if (i == 3)
            car.upgrades_koef *= 0.5f;
        else
            car.upgrades_koef /= 2.1f;
    }
    if (!Menu::I) return;
    for (auto& ref : Menu::I->shop_items) {
        ShopItem* item = ref.get();
        if (!item) continue;
        std::vector<int>& price = item->price;
        if (item->is_decal) {
            if (!price.empty()) IncreasePrice(price[0], 0.6f);
            continue;
        }
        if (item->translate_name_key != "ARMOR" && !price.empty())
            IncreasePrice(price[0], item->translate_name_key == "FUEL" ? 1.6f : 1.8f);
        if (price.size() > 1) IncreasePrice(price[1], 1.1f);
        if (price.size() > 2) IncreasePrice(price[2], 0.9f);
        if (price.size() > 3) IncreasePrice(price[3], 0.85f);
    }
}

}  // namespace game
