// Menu: the rewards a watched video pays outside the race: the coins window's offer with its
// half-hour countdown, the free upgrade (which item, for which car, how often), their timers in
// the profile, and the shop's refresh and highlight pulse that show those offers.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/TextFormat.h"
#include "engine/io/WallClock.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/world/Achievement.h"

namespace game {

namespace {

using look::Paint;
using look::Pulse;
using look::SetActive;

const engine::Color kWhite(1, 1, 1, 1);
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);

bool VideoReady(RewardType type) {
    return RewardedVideo::Get().IsRewardAvailable(type);
}

}  // namespace

void Menu::RewardsInitOnStart() {
    upgrade_rewarded_car_id = Car::GetLastCarBoughtID();
    donate_coins_rewarded_next_time = revive_rewarded_next_time = upgrade_rewarded_next_time =
        engine::DateTime::MinValue();
    // Read in this order; the first unreadable text leaves it and the ones after it at the
    // minimum date (the reward is available).
    struct Timer {
        const char* key;
        engine::DateTime* value;
    };
    const Timer timers[] = {{keys::kDonateRewardTime, &donate_coins_rewarded_next_time},
                            {keys::kReviveReward, &revive_rewarded_next_time},
                            {keys::kUpgradeReward, &upgrade_rewarded_next_time}};
    for (const Timer& t : timers) {
        if (!Main::HAS_KeyPlayersPrefs(t.key)) continue;
        const auto when = engine::DateTime::ParseEnUs(Main::GET_NormalPlayersPrefsString(t.key, ""));
        if (!when) {
            Main::DebugLogError("Problems with RewardsInitOnStart");
            return;
        }
        *t.value = *when;
    }
}

void Menu::DonateCoinsRewardCheckButton(bool is_full_check) {
    auto* collider =
        donate_coins_rewarded ? donate_coins_rewarded->GetComponent<engine::Collider>() : nullptr;
    if (is_full_check) {
        SetActive(donate_coins_rewarded, false);
        if (donate_coins_rewarded_timer) donate_coins_rewarded_timer->gameObject()->SetActive(false);
    }
    if (donate_coins_rewarded_next_time > engine::WallClock::Now()) {
        if (is_full_check) {
            SetActive(donate_coins_rewarded, true);
            Paint(donate_coins_rewarded.get(), kGrey);
            if (collider) collider->set_enabled(false);
            if (donate_coins_rewarded_timer) donate_coins_rewarded_timer->gameObject()->SetActive(true);
            SetActive(donate_coins_rewarded_attention, false);
        }
        SetActive(donate_button_attention, false);
        return;
    }
    const bool ready = VideoReady(RewardType::DonateCoins);
    if (!is_full_check) {
        SetActive(donate_button_attention, ready);
        return;
    }
    SetActive(donate_coins_rewarded, ready);
    SetActive(donate_coins_rewarded_attention, ready);
    SetActive(donate_button_attention, ready);
    if (!ready) return;
    Paint(donate_coins_rewarded.get(), kWhite);
    if (collider) collider->set_enabled(true);
}

void Menu::DonateCoinsTimer() {
    const engine::DateTime now = engine::WallClock::Now();
    if (donate_coins_rewarded_next_time >= now) {
        const int64_t left = engine::DateTime::TotalSecondsBetween(now, donate_coins_rewarded_next_time);
        if (donate_coins_rewarded_timer)
            donate_coins_rewarded_timer->set_text(
                engine::Format("{0}:{1:00}:{2:00}", (left / 3600) % 24, (left / 60) % 60, left % 60));
        return;
    }
    auto* collider =
        donate_coins_rewarded ? donate_coins_rewarded->GetComponent<engine::Collider>() : nullptr;
    if (!collider || !collider->enabled()) DonateCoinsRewardCheckButton(true);
}

bool Menu::UpgradeRewardedCooldown() const {
    return upgrade_rewarded_next_time < engine::WallClock::Now();
}

void Menu::SetUpgradeRewardedItem() {
    if (is_init_upgrade_rewarded || !UpgradeRewardedCooldown() || !VideoReady(RewardType::Upgrade)) return;
    Main::DebugLog("SetUpgradeRewardedItem. Current_car: " + std::to_string(upgrade_rewarded_car_id));
    if (upgrade_rewarded_car_id < 0) return;
    is_init_upgrade_rewarded = true;
    const int stored = Main::GET_SecurePlayersPrefs(keys::kRewardedItemId, 0);
    const int count = static_cast<int>(shop_items.size());
    upgrade_rewarded_item.reset();
    if (stored > 0 && stored < count) {
        upgrade_rewarded_item = shop_items[static_cast<size_t>(stored)];
    } else if (stored == 0) {
        std::vector<int> eligible;
        for (int i = 0; i < count; ++i) {
            const ShopItem* item = shop_items[static_cast<size_t>(i)].get();
            if (!item) continue;
            const std::string name = item->ItemName();
            if ((name == "fuel" || name == "gun" || name == "nit" || name == "wh") &&
                item->CurrentLvl(upgrade_rewarded_car_id) == 0)
                eligible.push_back(i);
        }
        if (!eligible.empty()) {
            const int pick =
                eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))];
            upgrade_rewarded_item = shop_items[static_cast<size_t>(pick)];
            Main::SET_SecurePlayersPrefs(keys::kRewardedItemId, pick);
        }
    }
    Main::DebugLog("Final Rewarded Item: " +
                   (upgrade_rewarded_item ? upgrade_rewarded_item->ItemName() : std::string("NULL")));
}

void Menu::ResetUpgradeRewardedItem(bool reset_init) {
    upgrade_rewarded_item.reset();
    Main::DELETE_KeyPlayerPrefs(keys::kRewardedItemId);
    if (reset_init) is_init_upgrade_rewarded = false;
}

bool Menu::IsFreeUpgradeOffer(const ShopItem& item, int level) const {
    return upgrade_rewarded_item.get() == &item && level == 0 &&
           upgrade_rewarded_car_id == Main::current_car_id && VideoReady(RewardType::Upgrade);
}

void Menu::RefreshShopItems() {
    Main::start_realtime = engine::Time::realtimeSinceStartup();
    const bool garage = w_garage && w_garage->IsCurrent();
    if (garage) SetUpgradeRewardedItem();
    for (auto& item : shop_items)
        if (item) item->UpdateProgressBarAndPrice(item->CurrentLvl());
    Main::DebugLog("RefreshShopItems");
    if (garage && IsNeedShowGarageTutorial()) ShowGarageTutorial();
}

void Menu::ShopItemsLightAnimation() {
    const float h = Pulse(engine::Time::realtimeSinceStartup() - Main::start_realtime);
    for (auto& item : shop_items) {
        if (!item || !item->is_need_color_animation || !item->ren) continue;
        engine::Material* m = item->ren->material();
        if (!m) continue;
        if (Main::isJoystick) {
            m->data.color = kWhite;
        } else if (last_gui && last_gui.get() == item->ren.get()) {
            m->data.color =
                hover_color_transp + (hover_color_transp * item_color_anim_3 - hover_color_transp) * h;
        } else {
            m->data.color = kWhite + (item_color_anim_3 - kWhite) * h;
        }
    }
}

void Menu::UpdateGarageAchievements() {
    for (auto& entry : achievements)
        if (entry && (entry->id == AchivType::UPGRADE_ALL_CARS || entry->id == AchivType::DECAL_TUNING))
            entry->UpdateAchievement();
}

}  // namespace game
