// Menu: the coin balance with its bounds, the results window's video bonus, the revive's
// cooldown and the revive cancel.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/CoinsGUI.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Achievement.h"

namespace game {

namespace {

// Coin flows for analytics: a resource event and the engine's own event, both silenced on a
// profile that used developer cheats.
void ReportCoins(bool is_source, int value, const std::string& item_type, const std::string& item_id) {
    // One test up front covers both events, so a profile with cheats sends neither.
    if (Main::IsCheatUsed()) return;
    engine::Analytics::ResourceEvent(is_source, "Coins", value, item_type, item_id);
    // The custom event is named after item_type and carries no direction; only the resource event
    // tells coins gained from coins spent.
    engine::Analytics::CustomEvent(item_type, {{"ItemID", item_id}, {"Coins", int64_t{value}}});
}

// Both changes to the balance pass through here. The clamp works in 64 bits and comes before the
// cast, so the stored number lies between 0 and kMaxCoins: 30 coins minus 50 gives -20 and is
// stored as 0.
void StoreCoins(int64_t value) {
    Main::SET_SecurePlayersPrefs(keys::kCoins,
                                 static_cast<int>(std::clamp<int64_t>(value, 0, Menu::kMaxCoins)));
}

}  // namespace

// A profile with no saved balance reads as 0 coins.
int Menu::GetCoins() {
    return Main::GET_SecurePlayersPrefs(keys::kCoins, 0);
}

void Menu::AddCoins(int value, const std::string& item_type, const std::string& item_id) {
    if (!item_type.empty() && !item_id.empty()) ReportCoins(true, value, item_type, item_id);
    StoreCoins(int64_t{GetCoins()} + value);
    if (!is_garage) return;
    if (coins_label)
        if (auto* anim = coins_label->gameObject()->GetComponent<CoinsGUI>()) anim->Anim();
    RefreshGarage();
}

void Menu::DecreaseCoins(int value, const std::string& item_type, const std::string& item_id, bool refresh) {
    ReportCoins(false, value, item_type, item_id);
    StoreCoins(int64_t{GetCoins()} - value);
    if (value > 0 && coins_additional_label)
        if (auto* anim = coins_additional_label->gameObject()->GetComponent<CoinsGUI>()) anim->Anim(value);
    if (refresh) RefreshCoins();
}

void Menu::RefreshCoins() {
    if (coins_label) coins_label->set_text(std::to_string(GetCoins()));
    if (w_garage && w_garage->IsCurrent()) RefreshShopItems();
}

void Menu::CoinsRewardSetLabel() {
    if (!coins_rewarded_label) return;
    // The word "error" stands in for the text while no Translate object exists. With a reward of
    // 50 the label reads "+50 " followed by the translated word.
    const std::string reward = Translate::I ? Translate::I->DoTranslate("TO_REWARD") : std::string("error");
    coins_rewarded_label->set_text("+" + std::to_string(coins_rewarded) + " " + reward);
}

// Colour and collider change together, so a button in the inactive colour also has no active
// collider to press. The object itself stays in view.
void Menu::CoinsRewardButtonVisibility(bool active) {
    const engine::Color colour = active ? engine::Color(1, 1, 1, 1) : coins_rewarded_inactive_color;
    if (coins_rewarded_button) {
        if (auto* ren = coins_rewarded_button->GetComponentInChildren<engine::MeshRenderer>(true))
            if (engine::Material* m = ren->material()) m->data.color = colour;
        if (auto* col = coins_rewarded_button->GetComponent<engine::Collider>()) col->set_enabled(active);
    }
    if (coins_rewarded_label) coins_rewarded_label->color = colour;
}

void Menu::CoinsReward() {
    // Once per race, even when the video reports completion twice.
    if (is_already_use_rewarded) return;
    // Set before any of the work below, so that a second call finds it already true and pays
    // nothing.
    is_already_use_rewarded = true;
    CoinsRewardButtonVisibility(false);
    // The bonus is appended, not summed: "120" with a reward of 50 becomes "120+50".
    if (complete_coins_label)
        complete_coins_label->set_text(complete_coins_label->text() + "+" + std::to_string(coins_rewarded));
    // Both names are filled in, so AddCoins reports the bonus as income.
    AddCoins(coins_rewarded, "Commercial", "CommercialShown");
    SoundScript::PlaySound(SoundScript::Buy);
    // The label disappears for good here, after the earlier call has greyed the button that stays
    // behind.
    if (coins_rewarded_label) coins_rewarded_label->gameObject()->SetActive(false);
}

// The cooldown is kept by RewardedVideo through static calls, so it does not depend on this Menu
// object living on.
bool Menu::ReviveCooldown() {
    return RewardedVideo::ReviveCooldown();
}

void Menu::ReviveSetTime() {
    RewardedVideo::ReviveSetTime();
}

// Declining the revive ends the race as a crash. The window is hidden first, so it is no longer up
// when the finish runs.
void Menu::ReviveCancel() {
    if (w_revive) w_revive->Hide();
    if (CarController::I) CarController::I->FinishVoid("crash");
}

}  // namespace game
