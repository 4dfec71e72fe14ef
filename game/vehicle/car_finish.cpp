// CarController: the race end. Every way a race ends runs the finish routine once: it stops the
// car, settles the race (coins, points, distance, attempts, time, tasks, the car's wear,
// achievements, the global fuel refund), drives the car into the finish set-piece, winds the
// sounds down and fills the results window.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/online/BridgePHP.h"
#include "game/online/ReplayController.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/RaceSettlement.h"
#include "game/world/Achievement.h"
#include "game/world/Finish.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

void CarController::FinishVoid(const std::string& cause) {
    if (is_finish_started_) return;  // a second ending must not pay the race out twice
    // The value "none" marks an unset cause, so a cause recorded earlier is kept.
    if (end_cause == "none") end_cause = cause;
    is_finish_started_ = true;
    StartRoutine(Finish());
}

// Snapshots the state of the race, settles it, plays the set-piece for a finished race, then waits
// and fills the results window. The stored condition and points must be read before SettleRace,
// which overwrites both.
engine::Routine CarController::Finish() {
    race_time = 0;
    delta_time = 0;
    // Cleared first because SettleRace sets several of these on some paths only, and a value from
    // an earlier race must not reach the results.
    new_distance = last_distance = best_distance = 0;
    is_new_record_time_in_ghost = false;
    final_coins = 0;
    is_good_car = false;
    waiting_second = 0;
    finish_script.reset();
    last_car_hp = Car::GetHP(-1);
    // Zero here is what SettleRace takes as a level not yet completed.
    last_points = Main::current_level ? Main::current_level->GetCurrentPoints() : 0;
    // Stamped before the set-piece, so its seconds are not part of the race time.
    if (is_finished) finish_time = engine::Time::time();
    // From here on Update stops raising the distance, and the out-of-fuel, too-slow and pit checks
    // no longer act.
    is_gameover = true;
    accel = 0;
    steer = 0;
    const float percent = max_fuel > 0 ? fuel / max_fuel * 100 : 0;
    Main::DebugLog("Finished. Dist: " + engine::ToText(car_real_distance) +
                   ", Fuel: " + engine::ToText(fuel) + " (" + engine::ToText(percent) + "%)");
    if (Menu::I && Main::current_level) SettleRace();

    // The finish collider's object may carry no Finish component; the set-piece is then skipped
    // and the race still ends normally.
    if (is_finished && finish_collider)
        finish_script = finish_collider->gameObject()->GetComponent<game::Finish>();
    if (is_finished && finish_script) co_await FinishSetPiece();

    if (is_finished)
        waiting_second = 1.5f;
    else
        waiting_second = is_revive_available ? 0.0f : 2.0f;
    // A finished race waits 1.2 s here and 1.5 s more below, 2.7 s in all. A lost one waits 2 s,
    // or not at all when a revive is available.
    if (is_finished) co_await engine::WaitSeconds(1.2f);
    // The two fades are started and not awaited, so they run alongside the wait below.
    StartRoutine(Main::FadeAudio(engine_sound, 1, Fade::Out));
    StartRoutine(Main::FadeAudio(SoundScript::RaceMusic, 2, Fade::Out));
    CreateScreenShot();
    co_await engine::WaitSeconds(waiting_second);

    // Checked again because the menu or the level may have gone during the waits.
    if (Menu::I && Main::current_level) FillResultsWindow();
}

RaceOutcome CarController::ReadRaceOutcome() const {
    const Level& level = *Main::current_level;
    const RaceStats& st = stats();
    RaceOutcome race;
    race.level = {level.id,
                  level.is_survive(),
                  level.is_transport(),
                  level.is_halloween(),
                  level.is_extreme(),
                  level.is_random_lvl,
                  level.is_playable_with_ghost,
                  static_cast<int>(level.tasks.size()),
                  level_length,
                  level.OwnCarId()};
    race.car_id = Main::current_car_id;
    race.last_car_id = Main::I ? static_cast<int>(Main::I->cars.size()) - 1 : -1;
    race.first_car_price = Main::I && !Main::I->cars.empty() ? Main::I->cars.front().price : 0;
    race.is_tutorial_car = Car::Current() && Car::Current()->is_tutorial_car;
    race.is_finished = is_finished;
    race.is_crashed = is_gameover_with_crush;
    race.has_finish_line = static_cast<bool>(finish_collider);
    race.car_hp = last_car_hp;
    race.points = st.points;
    race.zombies_kill = st.zombies_kill;
    race.birds_kill = st.birds_kill;
    race.total_flips = st.total_flips;
    race.pumpkins_kill = st.pumpkins_kill;
    race.fuel_canister_count = fuel_canister_count;
    race.real_distance = st.car_real_distance;
    if (is_finished)
        race.race_time = static_cast<int>(std::nearbyint((st.finish_time - st.start_time) * 100));
    race.is_record_path = is_record_path;
    race.has_replay_controller = static_cast<bool>(ReplayController::I);
    race.is_play_with_ghost = is_play_with_ghost;
    if (is_play_with_ghost && ReplayController::current_replay)
        race.ghost_time = ReplayController::current_replay->time;
    race.fuel_max = Fuel::fuel_max;
    race.counter_rate_me = Menu::counter_rate_me;
    return race;
}

void CarController::SettleRace() {
    // Coins, fuel, points, attempts, wear and counters settle together: a race killed halfway
    // through its settlement is not half paid.
    engine::PlayerPrefs::Transaction transaction;
    Menu& menu = *Menu::I;
    Level& level = *Main::current_level;
    const int id = level.id;
    const LevelRecord record{last_points, level.GetPumpkins(), level.GetFuelCanisters(), level.GetDistance(),
                             level.GetRaceTime()};
    const RaceSettlement s = game::SettleRace(ReadRaceOutcome(), record);

    // What the results window and the report read.
    is_good_car = s.is_good_car;
    final_coins = s.coins;
    points = s.points;
    fuel_canister_count = s.fuel_canister_count;
    new_distance = s.new_distance;
    last_distance = s.last_distance;
    best_distance = s.best_distance;
    race_time = s.race_time;
    delta_time = s.delta_time;
    is_new_record_time_in_ghost = s.is_new_record_time_in_ghost;

    // The writes, in the order the race end has always made them.
    if (menu.w_help && menu.w_help->gameObject()->activeInHierarchy()) TutorialTaskCancel();
    menu.AddCoins(s.coins, "Reward", "Level_" + std::to_string(id));
    if (s.stored_points) level.SetPoints(*s.stored_points);
    if (s.stored_pumpkins) level.SetPumpkins(*s.stored_pumpkins);
    if (s.halloween_attempt) Level::SetTotalHalloweenAttemps(Level::GetTotalHalloweenAttemps() + 1);
    if (s.stored_fuel_canisters) level.SetFuelCanisters(*s.stored_fuel_canisters);
    if (s.transport_attempt) level.IncrementAttempts();
    if (s.show_intro_1) Menu::is_show_intro_1 = *s.show_intro_1;
    if (s.stored_distance) level.SetDistance(*s.stored_distance);
    if (s.car_hp) Car::SetHP(*s.car_hp);
    for (const AchievementCount& c : s.counts) Achievement::SaveCount(c.type, c.count);
    if (s.attempt) level.IncrementAttempts();
    if (s.fuel_refund > 0 && Fuel::I) Fuel::I->IncreaseFuel(s.fuel_refund);

    if (is_finished) {
        Menu::is_load_map = true;
        if (s.first_completion) {
            Menu::is_level_first_time_completed = true;
            Level::last_finished = id;
        }
        if (s.store_tasks) {
            Level::SetTaskValue(TaskType::ZombiesKill, zombies_kill, -1);
            Level::SetTaskValue(TaskType::BirdsKill, birds_kill, -1);
            Level::SetTaskValue(TaskType::Flips, total_flips, -1);
        }
        // The ghost record needs the replay controller; without it the race's time is shown
        // and reported only.
        if (ReplayController::I) {
            Main::DebugLog("Race time: " + std::to_string(race_time) +
                           ", old_race_time: " + std::to_string(record.race_time));
            if (s.record == ReplayController::RaceRecord::Kept) {
                level.SetRaceTime(race_time);
                level.SetReplayPointsTEMP(points);
                level.SetReplayPathTEMP(ReplayController::GenerateJsonPath());
            } else if (s.record == ReplayController::RaceRecord::TooShort) {
                Main::DebugLogError("Very short level - not write ghost.");
            }
            if (!s.ghost_counts.empty()) {
                Main::DebugLog("current_replay.time: " + std::to_string(race_time - delta_time));
                Main::DebugLog(std::string("Win: ") + (delta_time < 0 ? "True" : "False"));
            }
            for (const AchievementCount& c : s.ghost_counts) Achievement::SaveCount(c.type, c.count);
        }
        if (s.counter_rate_me) Menu::counter_rate_me = *s.counter_rate_me;
        if (s.reset_rate_me_shown) Menu::is_already_show_rate_me = false;
        Main::AnalyticsLevel(LevelStatus::Complete, points, is_play_with_ghost, s.ghost_won ? "win" : "loss",
                             0);
        if (s.completed_after_attempts) Main::AnalyticsLevelCompleteAttempts();
    } else {
        Main::AnalyticsLevel(LevelStatus::Fail, points, is_play_with_ghost, "loss", s.progress);
    }
    // The counters above may have completed an achievement: the list and the results' sign.
    if (Menu::I) Menu::I->UpdateAchievements();
    // The results and the save snapshot go to the server (the bridge decides what rides along).
    if (BridgePHP::I)
        BridgePHP::I->SendRaceResults(id, new_distance, is_new_record_time_in_ghost, points, race_time);
}

// Drives the car by setting the shared accel and waiting. The entry speed is sampled once and
// picks throttle and timing. The raw finish pointer is used only before the first wait; later
// steps test finish_script again, as its object may be gone by then.
engine::Routine CarController::FinishSetPiece() {
    const float speed = CurrentSpeed();
    game::Finish* finish = finish_script.get();
    switch (finish->type) {
        case FinishType::tunnel:
            // At 1.02 and above Update burns no fuel, so this push costs none.
            accel = 1.5f;
            co_await engine::WaitSeconds(1);
            CreateScreenShot();
            accel = 0;
            break;
        case FinishType::bunker_standart:
            SoundScript::PlaySound(SoundScript::Beep);
            // The car brakes before the doors, drives in once they open and brakes again as they
            // close; that last brake stays on when the routine returns.
            accel = -1;
            co_await engine::WaitSeconds(0.8f);
            accel = 1.3f;
            if (finish_script) finish_script->OpenDoors();
            CreateScreenShot();
            co_await engine::WaitSeconds(2);
            accel = -1;
            if (finish_script) finish_script->CloseDoors();
            break;
        case FinishType::forest_camp:
            accel = 1.1f;
            co_await engine::WaitSeconds(1);
            CreateScreenShot();
            break;
        case FinishType::air_balloon:
            // Slower cars get more throttle to reach the same spot: 45 gives 1.25 and 70 gives
            // 0.9.
            accel = speed < 30 ? 1.4f : speed < 50 ? 1.25f : speed < 65 ? 1.0f : 0.9f;
            co_await engine::WaitSeconds(3);
            // The speed is read afresh: a car still faster than 5 gets one more second before the
            // throttle is cut and the object appears.
            if (CurrentSpeed() > 5) co_await engine::WaitSeconds(1);
            accel = 0;
            if (finish_script && finish_script->obj_for_activate)
                finish_script->obj_for_activate->SetActive(true);
            else
                Main::DebugLogError("Not find air_balloon.");
            break;
        case FinishType::plane_an_72:
            // The throttle is left at half when this case ends, so the car keeps pulling during
            // the waits in Finish.
            accel = 0.5f;
            co_await engine::WaitSeconds(4);
            break;
        case FinishType::tank:
            accel = 1.1f;
            co_await engine::WaitSeconds(1.5f);
            if (finish_script) finish_script->TankFire();
            CreateScreenShot();
            break;
        case FinishType::barge:
            accel = 1;
            co_await engine::WaitSeconds(1.5f);
            accel = 0;
            if (finish_script && finish_script->obj_for_activate)
                finish_script->obj_for_activate->SetActive(true);
            SoundScript::PlaySound(SoundScript::ForestShip);
            co_await engine::WaitSeconds(1);
            break;
        case FinishType::mi6:
            accel = 1;
            // A car that arrives slower than 20 gets twice the time to cover the distance.
            co_await engine::WaitSeconds(speed < 20 ? 3.0f : 1.5f);
            accel = 0;
            if (finish_script && finish_script->obj_for_activate)
                finish_script->obj_for_activate->SetActive(true);
            co_await engine::WaitSeconds(1);
            break;
        case FinishType::space_rocket:
            additional_finish_max_dist = 4.5f;
            accel = 1;
            StartRoutine(Main::FadeAudio(engine_sound, 1, Fade::Out));
            StartRoutine(Main::FadeAudio(SoundScript::RaceMusic, 1, Fade::Out));
            SoundScript::PlaySound(SoundScript::FinalScene);
            co_await engine::WaitSeconds(1.2f);
            // Taken while the main camera is still on; it is switched off a second later.
            CreateScreenShot();
            co_await engine::WaitSeconds(1);
            accel = 0;
            if (main_camera) main_camera->gameObject()->SetActive(false);
            if (finish_script && finish_script->obj_for_activate)
                finish_script->obj_for_activate->SetActive(true);
            if (Menu::I && Menu::I->w_gameplay) Menu::I->w_gameplay->Hide();
            // Holds Finish back until the scene has played, so the results do not cover it.
            co_await engine::WaitSeconds(12.4f);
            break;
        case FinishType::tutorial:
            accel = speed < 40 ? 1.05f : 0.5f;
            // Set before the wait, so the Water trigger finds the object ready if the car reaches
            // it meanwhile.
            splash_object = finish->obj_for_activate;
            co_await engine::WaitSeconds(1);
            accel = 0;
            break;
        case FinishType::forest_water:
            accel = 1.01f;
            Main::DebugLog(engine::ToText(speed) + " = " + engine::ToText(accel));
            // The push shortens with speed: 2 s up to 35, 1 s up to 50 and 0.7 s above that.
            co_await engine::WaitSeconds(speed > 50 ? 0.7f : speed > 35 ? 1.0f : 2.0f);
            accel = 0;
            break;
        case FinishType::transport_mode:
            accel = 0.8f;
            co_await engine::WaitSeconds(5);
            accel = 0;
            co_await engine::WaitSeconds(3);
            break;
    }
}

}  // namespace game
