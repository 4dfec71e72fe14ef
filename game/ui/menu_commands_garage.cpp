// Commands of the map, the leaderboards, the garage with its shop and dialogs, the cloud-save
// choice and the rate-me prompts.
#include "engine/core/Time.h"
#include "game/core/GameLinks.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/device/RewardedVideo.h"
#include "game/device/Screenshoter.h"
#include "game/online/DuelStart.h"
#include "game/online/Leaderboard.h"
#include "game/online/RateMe.h"
#include "game/online/ReplayController.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

namespace {

void NeverAskRating(Menu& m) {
    Menu::counter_rate_me = -1;
    Main::SET_SecurePlayersPrefs(keys::kRateMe, -1);
    m.GoToBackWindow();
}

}  // namespace

void AddGarageCommands(MenuCommandTable& t) {
    auto back = [](Menu& m, engine::GameObject*) { m.GoToBackWindow(); };
    for (const char* name : {"map_back", "rating_back", "photo_back", "no_money_cancel", "donate_cancel",
                             "bad_car_cancel", "saves_confirm_cancel"})
        t[name] = back;

    // Map.
    t["lvl_1"] = [](Menu&, engine::GameObject* obj) {
        engine::Transform* parent = obj ? obj->transform()->parent() : nullptr;
        if (Level* level = parent ? parent->gameObject()->GetComponent<Level>() : nullptr) level->Select();
    };
    t["map_go"] = [](Menu& m, engine::GameObject*) {
        m.ClickMapToGarage();
        CarController::is_play_with_ghost = false;
        CarController::is_multiplayer = false;
    };
    t["map_go_with_ghost"] = [](Menu& m, engine::GameObject*) {
        if (ReplayController::current_replay && !ReplayController::current_replay->path.empty()) {
            CarController::is_play_with_ghost = true;
            CarController::is_multiplayer = false;
            m.ClickMapToGarage();
        } else if (m.replay_title_label) {
            m.replay_hint_timer = engine::Time::realtimeSinceStartup() + 1;
        }
    };
    t["map_go_duel"] = [](Menu& m, engine::GameObject*) { DuelStart::Begin(m); };
    t["panel_hide"] = [](Menu& m, engine::GameObject*) { m.HideMapPanel(true); };
    t["replay_line_gui"] = [](Menu&, engine::GameObject* obj) {
        if (ReplayController::I) ReplayController::I->SelectReplay(obj);
    };
    for (const bool friends : {false, true})
        t[friends ? "replay_tab_friends" : "replay_tab_all"] = [friends](Menu&, engine::GameObject*) {
            if (ReplayController::I && !BridgePHP::is_loading && !ReplayController::is_loading_friends)
                ReplayController::I->ChangeReplayTab(friends);
        };

    // Leaderboards: a tab item's id names its list; the country filter needs a known country.
    t["rating_tab"] = [](Menu&, engine::GameObject* obj) {
        engine::Transform* parent = obj ? obj->transform()->parent() : nullptr;
        TabItem* item = parent ? parent->gameObject()->GetComponent<TabItem>() : nullptr;
        if (RatingController::I && item) RatingController::I->ChangeTab(item->id);
    };
    t["rating_filter_world"] = [](Menu&, engine::GameObject*) {
        if (RatingController::I)
            RatingController::I->ChangeSegment(static_cast<int>(RatingSegment::all_world));
    };
    t["rating_filter_local"] = [](Menu&, engine::GameObject*) {
        if (RatingController::I && BridgePHP::player.country_id != 0)
            RatingController::I->ChangeSegment(static_cast<int>(RatingSegment::local));
    };

    // Garage and its dialogs.
    t["butt_go"] = [](Menu& m, engine::GameObject*) { m.StartRaceGo(-1); };
    t["butt_back"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_map); };
    t["car_next"] = [](Menu& m, engine::GameObject*) { m.CarNext(); };
    t["car_prev"] = [](Menu& m, engine::GameObject*) { m.CarPrev(); };
    t["car_buy"] = [](Menu& m, engine::GameObject*) { m.BuyShownCar(); };
    t["butt_paint_or_upgrades"] = [](Menu& m, engine::GameObject*) {
        m.SwitchUpgradesOrDecals(!m.is_now_showing_upgrades, true);
    };
    for (const char* item : {"fuel", "gun", "nit", "arm", "wh", "d_0", "d_1", "d_2", "d_3"})
        t[item] = [name = std::string(item)](Menu& m, engine::GameObject*) { m.PreBuyItem(name); };
    t["d_empty"] = [](Menu&, engine::GameObject*) {
        if (CarController::I) CarController::I->SetDecal(-1, true);
    };
    t["hp_info_button"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_hp_info); };
    t["fuel_low_cancel"] = t["hp_info_cancel"] =
        t["item_cancel"] = [](Menu& m, engine::GameObject*) { ShowWindow(m.w_garage); };
    t["take_photo"] = [](Menu& m, engine::GameObject*) { Screenshoter::ShowInGarage(m); };
    t["take_photo_action"] = [](Menu& m, engine::GameObject*) { Screenshoter::CreateGaragePhoto(m); };
    t["item_ok"] = [](Menu& m, engine::GameObject*) { m.BuyItem(false); };
    t["item_ok_rewarded"] = [](Menu&, engine::GameObject*) {
        RewardedVideo::Get().ShowRewardedVideo(RewardType::Upgrade);
    };
    t["no_money_ok"] = [](Menu& m, engine::GameObject*) { m.DonateShow(); };
    t["donate_button"] = [](Menu& m, engine::GameObject*) {
        const bool was_current = m.w_donate && m.w_donate->IsCurrent();
        if (!was_current) m.donate_clicks = 0;
        if (m.offer_wall_button) m.offer_wall_button->SetActive(false);
        m.DonateShow();
        // Developer shortcut: the eighth press on the open coins window opens the cheats.
        if (Main::isFPS && Main::isLogs && was_current && m.w_donate && m.w_donate->IsCurrent()) {
            if (m.donate_clicks == 7) {
                ShowWindow(m.w_cheats);
                m.donate_clicks = 0;
            }
            m.donate_clicks++;
        }
    };
    t["donate_coins_rewarded"] = [](Menu&, engine::GameObject*) {
        RewardedVideo::Get().ShowRewardedVideo(RewardType::DonateCoins);
    };
    t["rewarded_fuel"] = [](Menu&, engine::GameObject*) {
        RewardedVideo::Get().ShowRewardedVideo(RewardType::Fuel);
    };
    t["bad_car_go"] = [](Menu& m, engine::GameObject*) {
        m.GoToBackWindow();
        m.is_go_after_attention = true;
        m.StartRaceGo(-1);
    };
    t["save_server"] = [](Menu& m, engine::GameObject*) { m.ConfirmSaves(true); };
    t["save_local"] = [](Menu& m, engine::GameObject*) { m.ConfirmSaves(false); };
    t["saves_confirm_ok"] = [](Menu& m, engine::GameObject*) { m.SETSaves(m.is_selected_server_save); };

    // Rate-me prompts: the plain one, or the star prompt when the server configuration asks for it.
    t["rate_me_now"] = [](Menu& m, engine::GameObject*) {
        if (RateMe* stars = Menu::is_smart_rate_me ? RateMe::OfMenu() : nullptr)
            return stars->ButtonRateMeNow();
        GameLinks::Open("rate_me_store");
        NeverAskRating(m);
    };
    t["rate_me_later"] = [](Menu& m, engine::GameObject*) {
        if (RateMe* stars = Menu::is_smart_rate_me ? RateMe::OfMenu() : nullptr)
            return stars->ButtonRateMeLater();
        m.GoToBackWindow();
    };
    t["rate_me_never"] = [](Menu& m, engine::GameObject*) {
        if (!Menu::is_smart_rate_me) NeverAskRating(m);
    };
    for (int stars = 1; stars <= 5; ++stars) {
        const std::string name = "star_rating_" + std::to_string(stars);
        t[name] = [name, stars](Menu&, engine::GameObject*) {
            if (RateMe* prompt = RateMe::OfMenu()) return prompt->ButtonRateMeSelectStars(stars);
            LogMissingService(name, "the star prompt");
        };
    }
}

}  // namespace game
