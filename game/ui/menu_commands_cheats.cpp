// Commands of the developer cheat window. Every command that changes progress marks the profile
// as cheated first, so that its results are never reported as a player's.
#include "engine/io/WallClock.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"
#include "game/vehicle/Car.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

void AddDeveloperCommands(MenuCommandTable& t) {
    t["cheat_cancel"] = [](Menu& m, engine::GameObject*) {
        m.GoToBackWindow();
        if (m.w_cheats) m.w_cheats->Hide();
    };
    t["cheat_1000_coins"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        m.AddCoins(1000);
        m.RefreshGarage();
    };
    t["cheat_0_coins"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        Main::DELETE_KeyPlayerPrefs(keys::kCoins);
        m.RefreshGarage();
    };
    t["cheat_all_lvl"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        for (auto& level : m.levels)
            if (level && level->id >= 0 && level->id <= 8) level->SetPoints(999);
        m.RefreshGarage();
    };
    t["cheat_unlock_car"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        Main::SET_SecurePlayersPrefs(keys::Car(Main::current_car_id), 1);
        m.RefreshGarage();
    };
    t["cheat_remove_car"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        const int car = Main::current_car_id;
        Main::DELETE_KeyPlayerPrefs(keys::Car(car));
        for (auto& item : m.shop_items)
            if (item) Main::DELETE_KeyPlayerPrefs(keys::Car(car, item->ItemName()));
        Main::DELETE_KeyPlayerPrefs(keys::Car(car, keys::kCarDecal));
        Car::SetHP(100, car);
        m.RefreshGarage();
    };
    t["cheat_increase_fuel"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        if (Fuel::I) Fuel::I->IncreaseFuel(99);
        m.RefreshGarage();
    };
    t["cheat_decrease_fuel"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        if (Fuel::I) {
            Fuel::I->DecreaseGlobalFuel();
            Fuel::SetGlobalFuel(0);
            Fuel::I->UpdateFuelValueGUI(-1);
        }
        m.RefreshGarage();
    };
    t["cheat_delete_all_prefs"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        m.ResetProfile(false, false);
    };
    t["cheat_reset_rewarded"] = [](Menu&, engine::GameObject*) {
        for (const char* key : {keys::kRewardTime, keys::kDonateRewardTime, "revive_reward",
                                keys::kUpgradeReward, keys::kFuelReward})
            Main::DELETE_KeyPlayerPrefs(key);
    };
    t["cheat_disable_adv"] = [](Menu& m, engine::GameObject*) {
        m.UseCheat();
        Menu::is_adv_show_interstitial = false;
    };
    for (const char* name : {"cheat_banner_show", "cheat_banner_hide", "cheat_ads_interstitial",
                             "cheat_ads_rewarded", "cheat_ads_max_debug"})
        t[name] = [n = std::string(name)](Menu&, engine::GameObject*) { LogMissingService(n, "adverts"); };
    t["cheat_rate_me"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_rate_me_old); };
    t["cheat_test_notification"] = [](Menu&, engine::GameObject*) {
        const std::string text = Translate::I ? Translate::I->DoTranslate("NOTIF_1") : std::string("error");
        MyNotifications::PushLocalStart(engine::WallClock::Now().AddSeconds(30), text, "3days", 1);
    };
}

}  // namespace game
