// Menu: buying an upgrade or a paint job from the garage's shop, the dialog that says the coins
// are short, the coins window, and the rewards a watched video grants there.
#include <cctype>

#include "engine/io/DateTime.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/math/Mathf.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"

namespace game {

namespace {

using look::SetActive;

constexpr int kDonateCoins = 250;
constexpr int kDonateMinutes = 30;
constexpr int kFuelRewardUnits = 3;
constexpr int kFuelRewardMinutes = 10;
constexpr int kUpgradeRewardSeconds = 30;
// The OK button moves aside for the free offer's button; the coins-window button of the no-fuel
// window moves aside for the free fuel.
constexpr float kOkWithOfferX = 2.35f;
constexpr float kDonateBesideFreeFuelX = 2.06f;
// Where a dialog's text wraps, in the dialog's units.
constexpr float kDialogTextWidth = 7;

std::string Tr(const std::string& key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string("error");
}

void SetText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    if (label) label->set_text(text);
}

void SetLocalX(const engine::Ref<engine::GameObject>& go, float x) {
    if (!go) return;
    const engine::Vector3 p = go->transform()->localPosition();
    go->transform()->set_localPosition(engine::Vector3(x, p.y, p.z));
}

std::string ReplaceMarks(std::string text, const std::string& value) {
    for (size_t at = text.find("[x]"); at != std::string::npos; at = text.find("[x]", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

engine::DateTime StoreTime(const char* key, engine::DateTime when) {
    Main::SET_NormalPlayersPrefsString(key, when.ToEnUs());
    return when;
}

bool TimePassed(const char* key) {
    auto when = engine::DateTime::ParseEnUs(Main::GET_NormalPlayersPrefsString(key, ""));
    return !when || *when <= engine::WallClock::Now();
}

// The builds that show no coins window: their players only preview.
bool NoCoinsWindowPlatform() {
    const int p = static_cast<int>(kBuildPlatform);
    return p == 5 || p == 6 || p == 8 || (p >= 10 && p <= 12) || (p >= 14 && p <= 19) || p == 100;
}

}  // namespace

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
        std::string title;
        if (level >= item->MaxLvl()) {
            if (item->is_decal) {
                if (CarController::I) CarController::I->SetDecal(item->decal_id, true);
                return;
            }
            title = Tr("BOUGHT");
            SetActive(buy_button_item_ok, false);
            SetActive(buy_button_item_ok_rewarded, false);
            level = item->MaxLvl() - 1;
        } else {
            title = Tr("BUY");
            const bool offer = IsFreeUpgradeOffer(*item, level);
            SetActive(buy_button_item_ok, true);
            SetActive(buy_button_item_ok_rewarded, offer);
            SetLocalX(buy_button_item_ok, offer ? kOkWithOfferX : 0);
        }
        item_name_for_buy = name;
        if (!item->is_decal) title += " " + std::to_string(level + 1) + " " + Tr("LVL");
        SetText(item_title, title);
        if (item_icon_renderer && item->buy_button) {
            // The dialog shows the item's own picture: its button's icon.
            for (engine::Transform* part : item->buy_button->transform()->children()) {
                if (part->gameObject()->name() != "icon") continue;
                auto* icon = part->gameObject()->GetComponent<engine::MeshRenderer>();
                engine::Material* from = icon ? icon->material() : nullptr;
                engine::Material* to = item_icon_renderer->material();
                if (from && to) to->data.mainTexture = from->data.mainTexture;
            }
        }
        SetText(item_price, std::to_string(ShopItemPrice(*item, level)));
        GarageBlockBG(true);
        if (w_item_buy) w_item_buy->Show(true);
        if (item_desc && Translate::I)
            Main::SetText(item_desc.get(), Translate::I->DoTranslateWrap(item->translate_desc_key),
                          kDialogTextWidth);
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
            continue;
        }
        const int price = ShopItemPrice(*item, level);
        if (!is_free && GetCoins() < price) {
            NoMoneyWindow(price - GetCoins());
            continue;
        }
        std::string id = item->translate_name_key + "_car" + std::to_string(Main::current_car_id) + "_" +
                         std::to_string(item->is_decal ? item->decal_id : level + 1);
        for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (upgrade_rewarded_item.get() == item && upgrade_rewarded_car_id == Main::current_car_id) {
            ResetUpgradeRewardedItem(is_free);
        } else if (upgrade_rewarded_car_id == -1 && Main::current_car_id == 0 && !item->is_decal) {
            // The first upgrade of the first car makes it the car of the free upgrades.
            Car::SetLastCarBoughtID();
            upgrade_rewarded_car_id = 0;
        }
        {
            engine::PlayerPrefs::Transaction purchase;  // paid and delivered together
            if (!is_free) DecreaseCoins(price, item->analytics_item_type, id, false);
            item->Buy(level + 1);
        }
        SoundScript::PlaySound(SoundScript::Buy);
        if (item->is_need_respawn_car && (level == 0 || item->ItemName() == "wh"))
            StartGarageView(item->view_cam);
        if (item->is_decal && CarController::I) CarController::I->SetDecal(item->decal_id, true);
        UpdateGarageAchievements();
        item->UpdateProgressBarAndPrice(level + 1);
        // Showing the garage closes the dialog and refreshes what it shows.
        if (w_item_buy && w_item_buy->gameObject()->activeSelf() && w_garage)
            w_garage->Show();
        else
            RefreshGarage();
    }
}

void Menu::NoMoneyWindow(int missing) {
    GarageBlockBG(true);
    if (w_garage_no_money) w_garage_no_money->Show(true);
    const bool preview = NoCoinsWindowPlatform();
    const std::string first =
        ReplaceMarks(Tr(preview ? "NO_MONEY_1_B" : "NO_MONEY_1_A"), std::to_string(missing));
    if (no_money_1_tm) {
        Main::SetText(no_money_1_tm.get(), first, kDialogTextWidth);
        if (preview) {
            const engine::Vector3 p = no_money_1_tm->transform()->localPosition();
            no_money_1_tm->transform()->set_localPosition(engine::Vector3(p.x, 0.7f, p.z));
        }
    }
    if (no_money_2_tm) {
        if (preview)
            no_money_2_tm->set_text("");
        else
            Main::SetText(no_money_2_tm.get(), Tr("NO_MONEY_2"), kDialogTextWidth);
    }
    SetActive(no_money_window_buttons_for_buy, !preview);
    SetActive(no_money_window_buttons_for_preview, preview);
}

void Menu::DonateShow() {
    if (!w_donate) return;
    w_donate->back_window = w_map && w_map->IsCurrent() ? w_map : w_garage;
    DonateCoinsRewardCheckButton(true);
    w_donate->Show();
    if (!Main::isLogs && !Main::IsCheatUsed()) engine::Analytics::CustomEvent("OpenDonate", {});
}

void Menu::DonateCoinsReward() {
    donate_coins_rewarded_next_time =
        StoreTime(keys::kDonateRewardTime, engine::WallClock::Now().AddMinutes(kDonateMinutes));
    DonateCoinsRewardCheckButton(true);
    AddCoins(kDonateCoins, "Commercial", "CommercialShown");
    SoundScript::PlaySound(SoundScript::Buy);
}

void Menu::FuelRewardCheckButton() {
    const bool visible =
        RewardedVideo::Get().IsRewardAvailable(RewardType::Fuel) && TimePassed(keys::kFuelReward);
    SetActive(rewarded_fuel, visible);
    SetLocalX(donate_button_fuel_low, visible ? kDonateBesideFreeFuelX : 0);
}

void Menu::FuelReward() {
    StoreTime(keys::kFuelReward, engine::WallClock::Now().AddMinutes(kFuelRewardMinutes));
    if (Fuel::I) Fuel::I->IncreaseFuel(kFuelRewardUnits);
    if (w_fuel_low && w_fuel_low->gameObject()->activeSelf()) GoToBackWindow();
    SetActive(rewarded_fuel, false);
}

void Menu::OnRewardedVideoFinish(RewardType type) {
    Main::DebugLog(std::string("Rewarded video watched: ") + RewardTypeName(type));
    switch (type) {
        case RewardType::Coins:
            CoinsReward();
            break;
        case RewardType::Fuel:
            FuelReward();
            break;
        case RewardType::Revive:
            if (CarController::I) CarController::I->ReviveCar();
            break;
        case RewardType::Upgrade:
            UpgradeReward();
            break;
        case RewardType::DonateCoins:
            DonateCoinsReward();
            break;
        case RewardType::None:
            break;
    }
}

void Menu::UpgradeReward() {
    upgrade_rewarded_next_time =
        StoreTime(keys::kUpgradeReward, engine::WallClock::Now().AddSeconds(kUpgradeRewardSeconds));
    BuyItem(true);
}

}  // namespace game
