// Menu: buying an upgrade or a paint job from the garage's shop, the dialog that says the coins
// are short, the coins window, and the rewards a watched video grants there.
#include "engine/io/DateTime.h"
#include "engine/io/WallClock.h"
#include "engine/math/Mathf.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"

namespace game {

namespace {

constexpr int kDonateCoins = 250;
constexpr int kDonateMinutes = 30;
constexpr int kFuelRewardUnits = 3;
constexpr int kFuelRewardMinutes = 10;
constexpr int kUpgradeRewardSeconds = 30;

std::string Tr(const std::string& key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string("error");
}

void SetText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    if (label) label->set_text(text);
}

void StoreTime(const char* key, engine::DateTime when) {
    Main::SET_NormalPlayersPrefsString(key, when.ToEnUs());
}

bool TimePassed(const char* key) {
    auto when = engine::DateTime::ParseEnUs(Main::GET_NormalPlayersPrefsString(key, ""));
    return !when || *when <= engine::WallClock::Now();
}

}  // namespace

void Menu::ShopFields(engine::FieldList<Menu>& f) {
    f.Add("item_title", &Menu::item_title)
        .Add("item_price", &Menu::item_price)
        .Add("item_desc", &Menu::item_desc)
        .Add("no_money_line_1", &Menu::no_money_line_1)
        .Add("no_money_line_2", &Menu::no_money_line_2)
        .Add("buy_button_item_ok", &Menu::buy_button_item_ok)
        .Add("buy_button_item_ok_rewarded", &Menu::buy_button_item_ok_rewarded)
        .Add("fuel_reward_button", &Menu::fuel_reward_button);
}

// The car's upgrade factor scales the list price; the result is rounded to tens, halves to even.
int Menu::ShopItemPrice(const ShopItem& item, int level) const {
    if (level < 0 || level >= item.MaxLvl()) return 0;
    const Car* car = Car::Current();
    const float k = car ? car->upgrades_koef : 1.0f;
    const int p = static_cast<int>(k * static_cast<float>(item.price[static_cast<size_t>(level)]));
    const float q = static_cast<float>(p) * 0.1f;
    return 10 * engine::Mathf::RoundToInt(q);
}

void Menu::PreBuyItem(const std::string& name) {
    if (!Car::CurrentAvailable()) return;
    for (auto& ref : shop_items) {
        ShopItem* item = ref.get();
        if (!item || item->ItemName() != name) continue;
        int level = item->CurrentLvl();
        if (level >= item->MaxLvl()) {
            if (item->is_decal) {
                if (CarController::I) CarController::I->SetDecal(item->decal_id, true);
                return;
            }
            SetText(item_title, Tr("BOUGHT"));
            if (buy_button_item_ok) buy_button_item_ok->SetActive(false);
            if (buy_button_item_ok_rewarded) buy_button_item_ok_rewarded->SetActive(false);
            level = item->MaxLvl() - 1;
        } else {
            std::string title = Tr("BUY");
            if (!item->is_decal) title += " " + std::to_string(level + 1) + " " + Tr("LVL");
            SetText(item_title, title);
            if (buy_button_item_ok) buy_button_item_ok->SetActive(true);
            if (buy_button_item_ok_rewarded) buy_button_item_ok_rewarded->SetActive(false);
            SetText(item_price, std::to_string(ShopItemPrice(*item, level)));
        }
        item_name_for_buy = name;
        GarageBlockBG(true);
        if (w_item_buy) w_item_buy->Show(true);
        if (item_desc) Main::SetText(item_desc.get(), Tr(item->translate_desc_key), 7);
        return;
    }
}

void Menu::BuyItem(bool is_free) {
    for (auto& ref : shop_items) {
        ShopItem* item = ref.get();
        if (!item || item->ItemName() != item_name_for_buy) continue;
        const int level = item->CurrentLvl();
        if (level >= item->MaxLvl()) {
            if (item->is_decal && CarController::I) CarController::I->SetDecal(item->decal_id, true);
            return;
        }
        const int price = ShopItemPrice(*item, level);
        if (!is_free && GetCoins() < price) {
            NoMoneyWindow(price - GetCoins());
            return;
        }
        std::string id = item->translate_name_key + "_car" + std::to_string(Main::current_car_id) + "_" +
                         std::to_string(item->is_decal ? item->decal_id : level + 1);
        for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!is_free) DecreaseCoins(price, item->analytics_item_type, id, false);
        SoundScript::PlaySound(SoundScript::Buy);
        item->Buy(level + 1);
        if (item->is_decal && CarController::I) CarController::I->SetDecal(item->decal_id, true);
        // Showing the garage closes the dialog and refreshes what it shows.
        if (w_item_buy && w_item_buy->gameObject()->activeSelf() && w_garage)
            w_garage->Show();
        else
            RefreshGarage();
        return;
    }
}

void Menu::NoMoneyWindow(int missing) {
    GarageBlockBG(true);
    if (w_garage_no_money) w_garage_no_money->Show(true);
    std::string line = Tr("NO_MONEY_1_A");
    for (size_t at = line.find("[x]"); at != std::string::npos; at = line.find("[x]", at))
        line.replace(at, 3, std::to_string(missing));
    if (no_money_line_1) Main::SetText(no_money_line_1.get(), line, 7);
    if (no_money_line_2) Main::SetText(no_money_line_2.get(), Tr("NO_MONEY_2"), 7);
}

void Menu::DonateShow() {
    if (!w_donate) return;
    w_donate->back_window = w_map && w_map->IsCurrent() ? w_map : w_garage;
    w_donate->Show();
}

void Menu::DonateCoinsReward() {
    StoreTime(keys::kDonateRewardTime, engine::WallClock::Now().AddMinutes(kDonateMinutes));
    AddCoins(kDonateCoins, "Commercial", "CommercialShown");
    SoundScript::PlaySound(SoundScript::Buy);
}

void Menu::FuelRewardCheckButton() {
    const bool visible =
        RewardedVideo::Get().IsRewardAvailable(RewardType::Fuel) && TimePassed(keys::kFuelReward);
    if (fuel_reward_button) fuel_reward_button->SetActive(visible);
}

void Menu::FuelReward() {
    StoreTime(keys::kFuelReward, engine::WallClock::Now().AddMinutes(kFuelRewardMinutes));
    if (Fuel::I) Fuel::I->IncreaseFuel(kFuelRewardUnits);
    if (w_fuel_low && w_fuel_low->gameObject()->activeSelf()) GoToBackWindow();
    if (fuel_reward_button) fuel_reward_button->SetActive(false);
}

void Menu::UpgradeReward() {
    StoreTime(keys::kUpgradeReward, engine::WallClock::Now().AddSeconds(kUpgradeRewardSeconds));
    BuyItem(true);
}

}  // namespace game
