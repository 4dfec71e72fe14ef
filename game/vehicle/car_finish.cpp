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
#include "game/world/Achievement.h"
#include "game/world/Finish.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {
int CarController::CoinsForCondition(int car_hp, int race_points) {
    // In hundredths of a coin, so that a half is exactly a half.
    const int64_t hundredths = int64_t{car_hp} * race_points;
    int64_t whole = hundredths / 100;
    int64_t rest = hundredths % 100;
    if (rest < 0) {
        rest += 100;
        whole -= 1;
    }
    if (rest > 50 || (rest == 50 && whole % 2 != 0)) whole += 1;
    return static_cast<int>(whole);
}

int CarController::WornCondition(float distance_fraction) {
    const float f = std::clamp(distance_fraction, 0.0f, 1.0f);
    return static_cast<int>(100 + (Car::middle_hp - 100) * f);
}

void CarController::FinishVoid(const std::string& cause) {
    if (is_finish_started_) return;  // a second ending must not pay the race out twice
    if (end_cause == "none") end_cause = cause;
    is_finish_started_ = true;
    StartRoutine(Finish());
}

engine::Routine CarController::Finish() {
    race_time = 0;
    delta_time = 0;
    new_distance = last_distance = best_distance = 0;
    is_new_record_time_in_ghost = false;
    final_coins = 0;
    is_good_car = false;
    waiting_second = 0;
    finish_script.reset();
    last_car_hp = Car::GetHP(-1);
    last_points = Main::current_level ? Main::current_level->GetCurrentPoints() : 0;
    if (is_finished) finish_time = engine::Time::time();
    is_gameover = true;
    accel = 0;
    steer = 0;
    const float percent = max_fuel > 0 ? fuel / max_fuel * 100 : 0;
    Main::DebugLog("Finished. Dist: " + engine::ToText(car_real_distance) +
                   ", Fuel: " + engine::ToText(fuel) + " (" + engine::ToText(percent) + "%)");
    if (Menu::I && Main::current_level) SettleRace();

    if (is_finished && finish_collider)
        finish_script = finish_collider->gameObject()->GetComponent<game::Finish>();
    if (is_finished && finish_script) co_await FinishSetPiece();

    if (is_finished)
        waiting_second = 1.5f;
    else
        waiting_second = is_revive_available ? 0.0f : 2.0f;
    if (is_finished) co_await engine::WaitSeconds(1.2f);
    StartRoutine(Main::FadeAudio(engine_sound, 1, Fade::Out));
    StartRoutine(Main::FadeAudio(SoundScript::RaceMusic, 2, Fade::Out));
    CreateScreenShot();
    co_await engine::WaitSeconds(waiting_second);

    if (Menu::I && Main::current_level) FillResultsWindow();
}

void CarController::SettleRace() {
    // Coins, fuel, points, attempts, wear and counters settle together: a race killed halfway
    // through its settlement is not half paid.
    engine::PlayerPrefs::Transaction settlement;
    Menu& menu = *Menu::I;
    Level& level = *Main::current_level;
    const int id = level.id;
    const int car_id = Main::current_car_id;
    const int last_car = Main::I ? static_cast<int>(Main::I->cars.size()) - 1 : -1;
    const bool first_completion = is_finished && last_points == 0;
    is_good_car = id == car_id + 1;

    // Coins, by the car's condition before the race.
    final_coins = CoinsForCondition(last_car_hp, points);
    if (menu.w_help && menu.w_help->gameObject()->activeInHierarchy()) TutorialTaskCancel();
    // The tutorial's first finish pays at least for the first car of the roster.
    if (id == 0 && first_completion && Main::I && !Main::I->cars.empty())
        final_coins = std::max(final_coins, Main::I->cars.front().price);
    menu.AddCoins(final_coins, "Reward", "Level_" + std::to_string(id));

    if (level.is_transport() && is_finished) points += fuel_canister_count * points_for_fuel_canister;
    if ((is_finished || level.is_survive()) && points > last_points) level.SetPoints(points);

    if (level.is_halloween()) {
        if (pumpkins_kill > level.GetPumpkins()) level.SetPumpkins(pumpkins_kill);
        Level::SetTotalHalloweenAttemps(Level::GetTotalHalloweenAttemps() + 1);
    }
    const bool had_canister_record = level.GetFuelCanisters() > 0;
    if (level.is_transport()) {
        if (is_finished) {
            if (fuel_canister_count > level.GetFuelCanisters()) level.SetFuelCanisters(fuel_canister_count);
        } else {
            fuel_canister_count = 0;
        }
        if (!(had_canister_record && is_finished)) level.IncrementAttempts();
    }
    if (id == 0) Menu::is_show_intro_1 = first_completion;

    // Distance: the finish counts as the whole level.
    if (finish_collider || level.is_survive()) {
        new_distance = static_cast<int>(std::nearbyint(car_real_distance));
        if (is_finished) new_distance = level_length;
        if (level.is_survive() || is_good_car) {
            last_distance = best_distance = level.GetDistance();
            if (new_distance > last_distance) {
                level.SetDistance(new_distance);
                best_distance = new_distance;
            }
        }
    }

    // Wear: from 100 at the start down to middle_hp at the finish line, min_hp once finished.
    const float f =
        level_length > 0 ? static_cast<float>(new_distance) / static_cast<float>(level_length) : 0.0f;
    const int worn = WornCondition(f);
    if ((is_good_car || car_id == last_car) &&
        (worn < last_car_hp || (is_finished && Car::min_hp < last_car_hp)))
        Car::SetHP(is_finished ? Car::min_hp : worn);

    Achievement::SaveCount(AchivType::ZOMBIES_KILL, zombies_kill);
    Achievement::SaveCount(AchivType::BIRDS_KILL, birds_kill);
    Achievement::SaveCount(AchivType::FLIPS, total_flips);
    if (is_gameover_with_crush) Achievement::SaveCount(AchivType::CRASH_CAR, 1);
    if (is_finished && level.is_random_lvl) Achievement::SaveCount(AchivType::RANDOM_RACES, 1);

    // Attempts count the tries until the first completion; that completion refunds fuel.
    const bool counts_attempts = (id < 9 && is_good_car) || level.is_extreme() || level.is_halloween();
    if (last_points == 0 && counts_attempts) {
        level.IncrementAttempts();
        if (is_finished && Fuel::I)
            Fuel::I->IncreaseFuel(static_cast<int>(std::nearbyint(0.3 * Fuel::fuel_max)));
    }

    if (is_finished) {
        Menu::is_load_map = true;
        if (first_completion) {
            Menu::is_level_first_time_completed = true;
            Level::last_finished = id;
        }
        // The tutorial's tasks count with the tutorial car, its only car.
        const bool tutorial_car = id == 0 && Car::Current() && Car::Current()->is_tutorial_car;
        if ((is_good_car || tutorial_car) && level.tasks.size() == 3) {
            Level::SetTaskValue(TaskType::ZombiesKill, zombies_kill, -1);
            Level::SetTaskValue(TaskType::BirdsKill, birds_kill, -1);
            Level::SetTaskValue(TaskType::Flips, total_flips, -1);
        }
        race_time = static_cast<int>(std::nearbyint((finish_time - start_time) * 100));
        // The ghost record needs the replay controller; without it the race's time is shown
        // and reported only.
        if (ReplayController::I) {
            const int old_race_time = level.GetRaceTime();
            Main::DebugLog("Race time: " + std::to_string(race_time) +
                           ", old_race_time: " + std::to_string(old_race_time));
            switch (ReplayController::JudgeFinishedRace(level.is_playable_with_ghost, is_record_path,
                                                        race_time, old_race_time)) {
                case ReplayController::RaceRecord::Kept:
                    level.SetRaceTime(race_time);
                    level.SetReplayPointsTEMP(points);
                    level.SetReplayPathTEMP(ReplayController::GenerateJsonPath());
                    is_new_record_time_in_ghost = true;
                    break;
                case ReplayController::RaceRecord::TooShort:
                    Main::DebugLogError("Very short level - not write ghost.");
                    break;
                case ReplayController::RaceRecord::NotRecorded:
                case ReplayController::RaceRecord::NotBetter:
                    break;
            }
            if (is_play_with_ghost && ReplayController::current_replay) {
                const int ghost_time = ReplayController::current_replay->time;
                Main::DebugLog("current_replay.time: " + std::to_string(ghost_time));
                delta_time = race_time - ghost_time;
                Main::DebugLog(std::string("Win: ") + (race_time < ghost_time ? "True" : "False"));
                if (delta_time < 0) Achievement::SaveCount(AchivType::WIN_GHOST, 1);
                Achievement::SaveCount(AchivType::TOTAL_GHOST_RACES, 1);
            }
        }
        if (Menu::counter_rate_me != -1 && id > 0) {
            if ((first_completion && level.is_playable_with_ghost) || Menu::counter_rate_me == -10)
                Menu::counter_rate_me = 10;
            else
                Menu::counter_rate_me += 2;
            Menu::is_already_show_rate_me = false;
        }
        const bool ghost_won = is_play_with_ghost && delta_time < 0;
        Main::AnalyticsLevel(LevelStatus::Complete, points, is_play_with_ghost, ghost_won ? "win" : "loss",
                             0);
        if ((first_completion && counts_attempts) ||
            (level.is_transport() && !had_canister_record && fuel_canister_count > 0))
            Main::AnalyticsLevelCompleteAttempts();
    } else {
        const float progress =
            level_length > 0
                ? std::clamp(static_cast<float>(new_distance) / static_cast<float>(level_length) * 100, 0.0f,
                             100.0f)
                : 0.0f;
        Main::AnalyticsLevel(LevelStatus::Fail, points, is_play_with_ghost, "loss",
                             static_cast<int>(progress));
    }
    // The counters above may have completed an achievement: the list and the results' sign.
    if (Menu::I) Menu::I->UpdateAchievements();
    // The results and the save snapshot go to the server (the bridge decides what rides along).
    if (BridgePHP::I)
        BridgePHP::I->SendRaceResults(id, new_distance, is_new_record_time_in_ghost, points, race_time);
}

engine::Routine CarController::FinishSetPiece() {
    const float speed = CurrentSpeed();
    game::Finish* finish = finish_script.get();
    switch (finish->type) {
        case FinishType::tunnel:
            accel = 1.5f;
            co_await engine::WaitSeconds(1);
            CreateScreenShot();
            accel = 0;
            break;
        case FinishType::bunker_standart:
            SoundScript::PlaySound(SoundScript::Beep);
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
            accel = speed < 30 ? 1.4f : speed < 50 ? 1.25f : speed < 65 ? 1.0f : 0.9f;
            co_await engine::WaitSeconds(3);
            if (CurrentSpeed() > 5) co_await engine::WaitSeconds(1);
            accel = 0;
            if (finish_script && finish_script->obj_for_activate)
                finish_script->obj_for_activate->SetActive(true);
            else
                Main::DebugLogError("Not find air_balloon.");
            break;
        case FinishType::plane_an_72:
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
            CreateScreenShot();
            co_await engine::WaitSeconds(1);
            accel = 0;
            if (main_camera) main_camera->gameObject()->SetActive(false);
            if (finish_script && finish_script->obj_for_activate)
                finish_script->obj_for_activate->SetActive(true);
            if (Menu::I && Menu::I->w_gameplay) Menu::I->w_gameplay->Hide();
            co_await engine::WaitSeconds(12.4f);
            break;
        case FinishType::tutorial:
            accel = speed < 40 ? 1.05f : 0.5f;
            splash_object = finish->obj_for_activate;
            co_await engine::WaitSeconds(1);
            accel = 0;
            break;
        case FinishType::forest_water:
            accel = 1.01f;
            Main::DebugLog(engine::ToText(speed) + " = " + engine::ToText(accel));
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
