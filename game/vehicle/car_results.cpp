// CarController: the results window after a race, filled from what the finish routine
// settled, and the small routines that animate it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/Translate.h"
#include "game/device/MyAdvertising.h"
#include "game/device/RewardedVideo.h"
#include "game/device/Screenshoter.h"
#include "game/online/GhostResults.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/RaceTimeText.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {
namespace {

std::string Tr(const std::string& key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string("error");
}

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) go->SetActive(visible);
}

void Text(const engine::Ref<engine::TextMesh>& tm, const std::string& text) {
    if (tm) tm->set_text(text);
}

// Changes only the letters A to Z; bytes of other alphabets pass through untouched, so translated
// text may keep its capitals.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// What the results title says for each way a race can end short of the finish.
const char* EndCauseKey(const std::string& cause) {
    if (cause == "out_of_fuel") return "FUEL_IS_OUT";
    if (cause == "too_slow") return "TOO_SLOW";
    if (cause == "pit") return "FELL_IN_PIT";
    if (cause == "water") return "FELL_IN_WATER";
    if (cause == "crash") return "CRASH_2";
    return "RESULTS";
}

bool ShowsDoubleCoinsOffer(SN_PLATFORM p) {
    return p == SN_PLATFORM::GOOGLE_PLAY || p == SN_PLATFORM::APP_STORE || p == SN_PLATFORM::AMAZON ||
           p == SN_PLATFORM::WEBGL_VK || p == SN_PLATFORM::WEBGL_PORTALS;
}

bool ShowsDefaultBlockOnScoreLevels(SN_PLATFORM p) {
    return p == SN_PLATFORM::WIN_STORE || p == SN_PLATFORM::PC_STEAM ||
           p == SN_PLATFORM::PC_PLUG_IN_DIGITAL || p == SN_PLATFORM::XBOX_CONSOLE ||
           p == SN_PLATFORM::PLAY_STATION;
}

// Written as a list of exclusions, so a platform added to the enum gets the leaderboard unless it
// is named here.
bool ShowsLeaderboardBlock(SN_PLATFORM p) {
    switch (p) {
        case SN_PLATFORM::WIN_STORE:
        case SN_PLATFORM::WEBGL_PORTALS:
        case SN_PLATFORM::PC_STEAM:
        case SN_PLATFORM::PC_PLUG_IN_DIGITAL:
        case SN_PLATFORM::SBERDEVICE:
        case SN_PLATFORM::XBOX_CONSOLE:
        case SN_PLATFORM::NINTENDO_SWITCH:
        case SN_PLATFORM::PLAY_STATION:
        case SN_PLATFORM::PREMIUM_NO_WWW:
            return false;
        default:
            return true;
    }
}

}  // namespace

// There are 6000 hundredths in a minute: 7543 gives 1 minute and 1543 / 100 = 15.43 seconds, shown
// as 1:15.43. The sign is dropped.
std::string RaceTimeText(int hundredths) {
    const int minutes = std::abs(hundredths) / 6000;
    const double seconds = (std::abs(hundredths) % 6000) / 100.0;
    return engine::Format("{0}:{1:00.00}", minutes, seconds);
}

void CarController::FillResultsWindow() {
    Menu& menu = *Menu::I;
    Level& level = *Main::current_level;
    const int id = level.id;
    const bool has_finish = static_cast<bool>(finish_collider);
    const float length = level_length > 0 ? static_cast<float>(level_length) : 1.0f;

    ClearHints();
    is_show_results_window = true;
    if (Fuel::I) Fuel::I->set_enabled(true);

    Show(menu.complete_restart_button,
         !((id == 0 && is_finished) || Fuel::GetGlobalFuel() < 1 || (level.is_random_lvl && is_finished)));

    // A ghost race: the time against the ghost's, and who raced whom.
    if (is_play_with_ghost && is_finished) {
        SetDeltaTimeLabel(delta_time);
        Text(menu.complete_title_label, Tr(delta_time < 0 ? "WIN" : "LOSS"));
        ShowGhostBlock(menu);
    } else {
        if (menu.complete_delta_time_label) menu.complete_delta_time_label->gameObject()->SetActive(false);
        Show(menu.complete_ghost_block, false);
        // A race that did not reach the finish says why it ended.
        Text(menu.complete_title_label, Tr(is_finished ? "RESULTS" : EndCauseKey(end_cause)));
    }

    if (menu.complete_distance_bar) {
        engine::Vector3 s = menu.complete_distance_bar->localScale();
        s.x = (level.is_survive() ? 0.0f : static_cast<float>(new_distance) / length) *
              menu.complete_distance_progress_scale;
        menu.complete_distance_bar->set_localScale(s);
    }
    if (menu.complete_distance_last_marker) {
        engine::Transform* marker = menu.complete_distance_last_marker.get();
        const float start = menu.complete_distance_last_progress_start_pos;
        const float end = menu.complete_distance_last_progress_end_pos;
        engine::Vector3 p = marker->localPosition();
        p.x = start + std::clamp(static_cast<float>(last_distance) / length, 0.0f, 1.0f) * (end - start);
        marker->set_localPosition(p);
        marker->gameObject()->SetActive(
            !(last_distance == 0 || last_distance == level_length || level.is_survive()));
    }

    if (menu.complete_hp_pop) menu.complete_hp_pop->gameObject()->SetActive(false);
    // The condition the car is left with after this race (the wear is settled by now), so a
    // wrecked car never reads as good as new.
    if (menu.complete_hp_label) {
        const int hp = Car::GetHP();
        menu.complete_hp_label->set_text(std::to_string(hp) + "%");
        menu.complete_hp_label->color =
            engine::Color::Lerp(engine::Color(1, 1, 1, 1), menu.shop_green, static_cast<float>(hp) / 100.0f);
    }

    Text(menu.complete_points_label, std::to_string(points));
    Text(menu.complete_coins_label, "0");
    Text(menu.complete_distance_label,
         has_finish ? engine::Format("{0:0.00} %",
                                     std::clamp(static_cast<double>(new_distance) / length * 100, 0.0, 100.0))
                    : std::string("- - -"));
    // Kills against the level's zombie task; once the task is reached the count stands alone
    // (a "10/5" would read as a broken counter).
    std::string zombies = std::to_string(zombies_kill);
    if (!level.is_survive() && zombies_kill < count_all_zombie_on_level)
        zombies += "/" + std::to_string(count_all_zombie_on_level);
    Text(menu.complete_zombies_label, zombies);
    Text(menu.complete_time_label, race_time == 0 ? std::string("- - -") : RaceTimeText(race_time));

    bool offer = false;
    if (ShowsDoubleCoinsOffer(kBuildPlatform)) {
        Menu::coins_rewarded = 5 * static_cast<int>(std::nearbyint(final_coins * 0.5 / 5));
        offer =
            id != 0 && Menu::coins_rewarded > 9 && RewardedVideo::Get().IsRewardAvailable(RewardType::Coins);
        if (offer) {
            menu.CoinsRewardSetLabel();
            menu.CoinsRewardButtonVisibility(true);
        }
    }
    if (menu.coins_rewarded_label) menu.coins_rewarded_label->gameObject()->SetActive(offer);
    Show(menu.coins_rewarded_button, offer);

    if (!is_multiplayer) {
        const bool score_level = level.is_survive() || level.is_halloween();
        Show(menu.complete_default_block, !score_level || ShowsDefaultBlockOnScoreLevels(kBuildPlatform));
        Show(menu.complete_leaderboard_block, score_level && ShowsLeaderboardBlock(kBuildPlatform));
        Show(menu.complete_duel_block, false);
    }

    Show(menu.complete_icon_time, false);
    Show(menu.complete_icon_distance, false);
    Show(menu.complete_icon_pumpkin, false);
    Show(menu.complete_icon_canister, false);
    if (level.is_survive()) {
        const std::string metres = Tr("METR");
        Text(menu.complete_distance_label, "<color=#D9421EFF>" + std::to_string(new_distance) + " " + metres +
                                               ".</color> <color=#A65E1DFF>(" + Lower(Tr("BEST")) + ": " +
                                               std::to_string(std::max(new_distance, last_distance)) + " " +
                                               metres + ".)</color>");
        Show(menu.complete_icon_distance, true);
    } else if (level.is_halloween()) {
        Text(menu.complete_time_label,
             std::to_string(pumpkins_kill) + "/" + std::to_string(level.GetPumkinsMAX()));
        Show(menu.complete_icon_pumpkin, true);
    } else if (level.is_transport()) {
        Text(menu.complete_time_label, std::to_string(fuel_canister_count) + "/3");
        Show(menu.complete_icon_canister, true);
    } else {
        Show(menu.complete_icon_time, true);
    }

    // The level's stars are recoloured here, on the results window's stars too.
    level.UpdateParams();
    Show(menu.complete_stars_block, is_finished && level.tasks.size() > 1 && !level.is_halloween());

    const bool transport = level.is_transport();
    // A finish without a single point completes nothing (the level stays unplayed).
    Show(menu.mission_complete_stamp,
         (is_finished && points > 0 && !is_multiplayer && !level.is_halloween() && !transport) ||
             (transport && is_finished && fuel_canister_count > 0));
    Show(menu.mission_failed_stamp, transport && fuel_canister_count == 0);
    const bool survive_record = level.is_survive() && new_distance > last_distance;
    const bool points_record = is_good_car && is_finished && points > last_points && !level.is_random_lvl;
    Show(menu.new_record_stamp, survive_record || points_record || is_new_record_time_in_ghost);

    const bool recommend = id >= 1 && id <= 8 && !(is_finished && !is_good_car);
    Show(menu.complete_recommended_car_block, recommend);
    if (recommend && Main::I && id - 1 < static_cast<int>(Main::I->cars.size()))
        Text(menu.complete_recommended_car_label, Main::I->cars[static_cast<size_t>(id - 1)].name);

    Show(menu.complete_video_share_button, false);
    Show(menu.complete_screenshot_block, false);
    Show(menu.complete_main_block, true);
    if (menu.w_complete) menu.w_complete->Show();
    Screenshoter::ShowInCompleteSmallPreview(menu);
    if (MyAdvertising* ads = MyAdvertising::I()) ads->ShowBanner();

    if (menu.complete_hp_pop) StartRoutine(ShowHP(menu.complete_hp_pop));
    if (menu.complete_coins_label)
        StartRoutine(CountStatsAndStopVideo(menu.complete_coins_label->gameObject(), final_coins));
    Show(menu.complete_hp_block, true);
}

// The sign is written separately from the absolute value, so -1234 becomes (-0:12.34) in green,
// while 0 becomes (+0:00.00) in red.
void CarController::SetDeltaTimeLabel(int detla_time) {
    Menu* menu = Menu::I.get();
    if (!menu || !menu->complete_delta_time_label) return;
    engine::TextMesh* label = menu->complete_delta_time_label.get();
    const int minutes = std::abs(detla_time) / 6000;
    const double seconds = (std::abs(detla_time) % 6000) / 100.0;
    label->set_text((detla_time < 0 ? "(-" : "(+") + engine::Format("{0}:{1:00.00})", minutes, seconds));
    label->color = detla_time < 0 ? menu->menu_green : menu->bright_red;
    label->gameObject()->SetActive(true);
}

void CarController::CreateScreenShot() {
    Screenshoter::CreateRaceShot();  // the first request of a race only
}

engine::Routine CarController::ShowHP(engine::Ref<engine::Transform> tr) {
    co_await engine::WaitSeconds(0.6f);
    // The widget or the menu may have gone during the wait.
    if (!tr || !Menu::I) co_return;
    const float s = Menu::I->complete_hp_block_start_local_scale_x;
    tr->set_localScale(engine::Vector3(s, s, 1));
    tr->gameObject()->SetActive(true);
    float t = 0;
    while (t < 1.1f) {
        co_await engine::NextFrame();
        if (!tr) co_return;
        const float dt = engine::Time::deltaTime();
        // The clock runs at double speed, so the loop lasts about 0.55 seconds and the swell to
        // 1.3 times the size takes the first 0.1.
        t += 2 * dt;
        const float target = t < 0.2f ? 1.3f * s : s;
        // Limited to 1 so that a frame longer than 0.1 s lands on the target instead of
        // overshooting it.
        const float k = std::clamp(10 * dt, 0.0f, 1.0f);
        engine::Vector3 now = tr->localScale();
        const float x = now.x + (target - now.x) * k;
        const float y = now.y + (target - now.y) * k;
        tr->set_localScale(engine::Vector3(x, y, now.z));
    }
}

engine::Routine CarController::CountStatsAndStopVideo(engine::Ref<engine::GameObject> tm, int value) {
    co_await engine::WaitSeconds(1.2f);
    float t = 0;
    // Running past 1 while the factor is clamped makes the last pass write the exact value,
    // however long the frame was. With value 200, t = 0.5 shows 100.
    while (t < 1.1f) {
        if (!tm) co_return;
        t += 2 * engine::Time::deltaTime();
        if (auto* label = tm->GetComponent<engine::TextMesh>())
            label->set_text(
                std::to_string(static_cast<int>(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(value))));
        co_await engine::NextFrame();
    }
}

}  // namespace game
