// The race end's rules: coins by condition, the level's record, distance, wear, attempts and the
// first completion's refund, the ghost record and the ghost race's result.
#include "game/vehicle/RaceSettlement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"

namespace game {

int CoinsForCondition(int car_hp, int race_points) {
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

int WornCondition(float distance_fraction) {
    const float f = std::clamp(distance_fraction, 0.0f, 1.0f);
    return static_cast<int>(100 + (Car::middle_hp - 100) * f);
}

namespace {

// Distance: the finish counts as the whole level; the survival level and the level's own car keep
// their best.
void SettleDistance(const RaceOutcome& race, const LevelRecord& record, RaceSettlement& out) {
    const SettledLevel& level = race.level;
    if (!race.has_finish_line && !level.is_survive) return;
    out.new_distance = static_cast<int>(std::nearbyint(race.real_distance));
    if (race.is_finished) out.new_distance = level.length;
    if (level.is_survive || out.is_good_car) {
        out.last_distance = out.best_distance = record.distance;
        if (out.new_distance > out.last_distance) {
            out.stored_distance = out.new_distance;
            out.best_distance = out.new_distance;
        }
    }
}

// Wear: only the level's own car and the roster's last car wear, and never get better.
void SettleWear(const RaceOutcome& race, RaceSettlement& out) {
    const int length = race.level.length;
    const float f = length > 0 ? static_cast<float>(out.new_distance) / static_cast<float>(length) : 0.0f;
    const int worn = WornCondition(f);
    if ((out.is_good_car || race.car_id == race.last_car_id) &&
        (worn < race.car_hp || (race.is_finished && Car::min_hp < race.car_hp)))
        out.car_hp = race.is_finished ? Car::min_hp : worn;
}

// The ghost record: the finished race's time and, in a ghost race, the duel's result.
void SettleGhost(const RaceOutcome& race, const LevelRecord& record, RaceSettlement& out) {
    if (!race.has_replay_controller) return;
    out.record = ReplayController::JudgeFinishedRace(race.level.is_playable_with_ghost, race.is_record_path,
                                                     out.race_time, record.race_time);
    out.is_new_record_time_in_ghost = out.record == ReplayController::RaceRecord::Kept;
    if (race.is_play_with_ghost && race.ghost_time) {
        out.delta_time = out.race_time - *race.ghost_time;
        if (out.delta_time < 0) out.ghost_counts.push_back({AchivType::WIN_GHOST, 1});
        out.ghost_counts.push_back({AchivType::TOTAL_GHOST_RACES, 1});
    }
}

}  // namespace

RaceSettlement SettleRace(const RaceOutcome& race, const LevelRecord& record) {
    const SettledLevel& level = race.level;
    RaceSettlement out;
    out.is_good_car = race.car_id == level.own_car_id.value_or(level.id - 1);
    out.first_completion = race.is_finished && record.points == 0;

    out.coins = CoinsForCondition(race.car_hp, race.points);
    if (level.id == 0 && out.first_completion && race.first_car_price > 0)
        out.coins = std::max(out.coins, race.first_car_price);

    out.points = race.points;
    if (level.is_transport && race.is_finished)
        out.points += race.fuel_canister_count * CarController::points_for_fuel_canister;
    if ((race.is_finished || level.is_survive) && out.points > record.points) out.stored_points = out.points;

    if (level.is_halloween) {
        if (race.pumpkins_kill > record.pumpkins) out.stored_pumpkins = race.pumpkins_kill;
        out.halloween_attempt = true;
    }
    const bool had_canister_record = record.fuel_canisters > 0;
    out.fuel_canister_count = race.fuel_canister_count;
    if (level.is_transport) {
        if (race.is_finished) {
            if (race.fuel_canister_count > record.fuel_canisters)
                out.stored_fuel_canisters = race.fuel_canister_count;
        } else {
            out.fuel_canister_count = 0;
        }
        out.transport_attempt = !(had_canister_record && race.is_finished);
    }
    if (level.id == 0) out.show_intro_1 = out.first_completion;

    SettleDistance(race, record, out);
    SettleWear(race, out);

    out.counts = {{AchivType::ZOMBIES_KILL, race.zombies_kill},
                  {AchivType::BIRDS_KILL, race.birds_kill},
                  {AchivType::FLIPS, race.total_flips}};
    if (race.is_crashed) out.counts.push_back({AchivType::CRASH_CAR, 1});
    if (race.is_finished && level.is_random_lvl) out.counts.push_back({AchivType::RANDOM_RACES, 1});

    // Attempts count the tries until the first completion; that completion refunds fuel.
    const bool counts_attempts = (level.id < 9 && out.is_good_car) || level.is_extreme || level.is_halloween;
    if (record.points == 0 && counts_attempts) {
        out.attempt = true;
        if (race.is_finished) out.fuel_refund = static_cast<int>(std::nearbyint(0.3 * race.fuel_max));
    }

    if (!race.is_finished) {
        out.status = LevelStatus::Fail;
        const float progress =
            level.length > 0
                ? std::clamp(static_cast<float>(out.new_distance) / static_cast<float>(level.length) * 100,
                             0.0f, 100.0f)
                : 0.0f;
        out.progress = static_cast<int>(progress);
        return out;
    }

    out.status = LevelStatus::Complete;
    // The tutorial's tasks count with the tutorial car, its only car.
    const bool tutorial_car = level.id == 0 && race.is_tutorial_car;
    out.store_tasks = (out.is_good_car || tutorial_car) && level.task_count == 3;
    out.race_time = race.race_time;
    SettleGhost(race, record, out);
    if (race.counter_rate_me != -1 && level.id > 0) {
        if ((out.first_completion && level.is_playable_with_ghost) || race.counter_rate_me == -10)
            out.counter_rate_me = 10;
        else
            out.counter_rate_me = race.counter_rate_me + 2;
        out.reset_rate_me_shown = true;
    }
    out.ghost_won = race.is_play_with_ghost && out.delta_time < 0;
    out.completed_after_attempts =
        (out.first_completion && counts_attempts) ||
        (level.is_transport && !had_canister_record && out.fuel_canister_count > 0);
    return out;
}

}  // namespace game
