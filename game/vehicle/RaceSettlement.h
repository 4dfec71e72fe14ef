// The race end as a value: what a race did and what its level held before it go in, and what the
// race earns and changes comes out. Nothing here reads or writes the profile; the car applies the
// result in one transaction (CarController::SettleRace), in the order the writes were always made.
#pragma once

#include <optional>
#include <vector>

#include "game/online/ReplayController.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"

namespace game {

// The level being raced, as far as the settlement cares.
struct SettledLevel {
    int id = 0;
    bool is_survive = false;
    bool is_transport = false;
    bool is_halloween = false;
    bool is_extreme = false;
    bool is_random_lvl = false;
    bool is_playable_with_ghost = false;
    int task_count = 0;
    int length = 0;  // metres from the start to the finish line
    // The car the level is made for (Level::OwnCarId); unset: the story's pairing, car id + 1 =
    // level id.
    std::optional<int> own_car_id;
};

// What the level's record holds before the race.
struct LevelRecord {
    int points = 0;  // 0: never completed
    int pumpkins = 0;
    int fuel_canisters = 0;
    int distance = 0;
    int race_time = 0;  // hundredths of a second; 0: no ghost kept
};

// What the race did, read when it ends.
struct RaceOutcome {
    SettledLevel level;
    int car_id = 0;                // the car driven, by roster index
    int last_car_id = -1;          // the roster's last car
    int first_car_price = 0;       // the tutorial's first finish pays at least this; 0 without a roster
    bool is_tutorial_car = false;  // the tutorial's own car
    bool is_finished = false;
    bool is_crashed = false;  // the race ended with the car wrecked
    bool has_finish_line = false;
    int car_hp = 100;  // the car's condition before the race
    int points = 0;
    int zombies_kill = 0;
    int birds_kill = 0;
    int total_flips = 0;
    int pumpkins_kill = 0;
    int fuel_canister_count = 0;  // canisters the transport run still carries
    float real_distance = 0;      // metres driven
    int race_time = 0;            // hundredths of a second from the start to the finish line
    bool is_record_path = true;   // the recorder kept the path
    bool has_replay_controller = false;
    bool is_play_with_ghost = false;
    std::optional<int> ghost_time;  // the ghost's race time (hundredths) in a ghost race
    int fuel_max = 0;               // the global fuel's capacity
    int counter_rate_me = -1;       // -1: the player will not be asked again
};

struct AchievementCount {
    AchivType type;
    int count;
    bool operator==(const AchievementCount&) const = default;
};

// Everything the race end changes, in one value.
struct RaceSettlement {
    bool is_good_car = false;  // the level's own car drove it
    bool first_completion = false;
    int coins = 0;
    int points = 0;  // the race's points, with the transport run's canister bonus
    std::optional<int> stored_points;
    std::optional<int> stored_pumpkins;
    bool halloween_attempt = false;
    std::optional<int> stored_fuel_canisters;
    int fuel_canister_count = 0;  // a transport run that did not finish keeps none
    bool transport_attempt = false;
    std::optional<bool> show_intro_1;  // the tutorial's first completion shows the map's intro
    int new_distance = 0;
    int last_distance = 0;
    int best_distance = 0;
    std::optional<int> stored_distance;
    std::optional<int> car_hp;
    std::vector<AchievementCount> counts;  // race counters, in the order they are saved
    bool attempt = false;                  // a try until the first completion
    int fuel_refund = 0;                   // the first completion refunds a share of the fuel
    bool store_tasks = false;
    int race_time = 0;
    ReplayController::RaceRecord record = ReplayController::RaceRecord::NotRecorded;
    bool is_new_record_time_in_ghost = false;
    int delta_time = 0;  // against the ghost, hundredths; negative: the ghost was beaten
    std::vector<AchievementCount> ghost_counts;
    std::optional<int> counter_rate_me;
    bool reset_rate_me_shown = false;
    LevelStatus status = LevelStatus::Fail;
    int progress = 0;  // percent of the level driven, for a failed race
    bool ghost_won = false;
    bool completed_after_attempts = false;  // the analytics event of a first completion
};

// Coins paid for a race, by the car's condition (percent) before it: half-hundredths round to even.
int CoinsForCondition(int car_hp, int race_points);
// The car's condition after driving `distance_fraction` of the level: from 100 at the start down
// to Car::middle_hp at the finish line.
int WornCondition(float distance_fraction);

RaceSettlement SettleRace(const RaceOutcome& race, const LevelRecord& record);

}  // namespace game
