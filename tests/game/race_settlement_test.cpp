// The race end's rules as a value, without a race: what a race earns and changes from what it did
// and what the level held before it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/vehicle/RaceSettlement.h"

namespace game {
namespace {

// Level 2 (the forest, 800 m) raced in its own car, the Peacemaker (car 1), of a five-car roster.
RaceOutcome ForestRace() {
    RaceOutcome race;
    race.level.id = 2;
    race.level.is_playable_with_ghost = true;
    race.level.task_count = 3;
    race.level.length = 800;
    race.car_id = 1;
    race.last_car_id = 4;
    race.first_car_price = 500;
    race.has_finish_line = true;
    race.car_hp = 100;
    race.points = 1234;
    race.zombies_kill = 7;
    race.birds_kill = 2;
    race.total_flips = 1;
    race.real_distance = 803.6f;
    race.fuel_max = 24;
    race.has_replay_controller = true;
    return race;
}

RaceOutcome Finished(RaceOutcome race, int race_time) {
    race.is_finished = true;
    race.race_time = race_time;
    return race;
}

TEST(RaceSettlementTest, CoinsFollowTheCarsConditionAndTheTutorialPaysForTheFirstCar) {
    struct Case {
        std::string name;
        int level_id;
        int car_id;
        int car_hp;
        int points;
        int record_points;
        bool finished;
        int coins;
    };
    const std::vector<Case> cases = {
        // 1234 points at 100 % is 1234 coins; at 55 % it is 678.7, so 679.
        {"fresh car", 2, 1, 100, 1234, 0, true, 1234},
        {"worn car", 2, 1, 55, 1234, 0, true, 679},
        {"a failed race still pays", 2, 1, 40, 300, 0, false, 120},
        // 50 % of 101 is 50.5: halves go to the even coin, 50.
        {"half a coin rounds to even", 2, 1, 50, 101, 0, true, 50},
        {"half a coin rounds up to even", 2, 1, 50, 103, 0, true, 52},
        // The tutorial's first finish pays at least the first car's price (500).
        {"tutorial first finish", 0, 0, 100, 120, 0, true, 500},
        {"tutorial repeat finish", 0, 0, 100, 120, 310, true, 120},
        {"tutorial first finish above the price", 0, 0, 100, 900, 0, true, 900},
        {"tutorial failed", 0, 0, 100, 120, 0, false, 120},
    };
    for (const Case& c : cases) {
        RaceOutcome race = ForestRace();
        race.level.id = c.level_id;
        race.car_id = c.car_id;
        race.car_hp = c.car_hp;
        race.points = c.points;
        if (c.finished) race = Finished(race, 9000);
        const RaceSettlement s = SettleRace(race, LevelRecord{c.record_points, 0, 0, 0, 0});
        EXPECT_EQ(s.coins, c.coins) << c.name;
    }
}

TEST(RaceSettlementTest, FirstCompletionCountsTheAttemptAndRefundsFuelOnce) {
    struct Case {
        std::string name;
        bool finished;
        int record_points;
        int car_id;  // 1 is the forest's own car
        bool attempt;
        int refund;
        std::optional<int> stored_points;
    };
    const std::vector<Case> cases = {
        // 30 % of a 24-unit tank is 7.2: 7 units back.
        {"first completion", true, 0, 1, true, 7, 1234},
        {"a failed try before any completion", false, 0, 1, true, 0, std::nullopt},
        {"a repeat finish pays no refund again", true, 800, 1, false, 0, 1234},
        {"a repeat finish below the record keeps it", true, 2000, 1, false, 0, std::nullopt},
        {"another car counts no attempt", true, 0, 3, false, 0, 1234},
    };
    for (const Case& c : cases) {
        RaceOutcome race = ForestRace();
        race.car_id = c.car_id;
        if (c.finished) race = Finished(race, 9000);
        const RaceSettlement s = SettleRace(race, LevelRecord{c.record_points, 0, 0, 0, 0});
        EXPECT_EQ(s.attempt, c.attempt) << c.name;
        EXPECT_EQ(s.fuel_refund, c.refund) << c.name;
        EXPECT_EQ(s.stored_points, c.stored_points) << c.name;
        EXPECT_EQ(s.first_completion, c.finished && c.record_points == 0) << c.name;
    }
}

TEST(RaceSettlementTest, TheOwnCarAndTheLastCarWearAlongTheLevel) {
    struct Case {
        std::string name;
        int car_id;
        int car_hp;
        float driven;
        bool finished;
        std::optional<int> car_hp_after;
    };
    const std::vector<Case> cases = {
        // Half of the 800 m wears a fresh car from 100 to 70 (the line is 40).
        {"own car, half way", 1, 100, 400, false, 70},
        {"own car, a quarter", 1, 100, 200, false, 85},
        {"own car, finished", 1, 100, 803.6f, true, 20},
        {"own car already worn below the wear", 1, 60, 400, false, std::nullopt},
        {"own car finished at the floor", 1, 20, 803.6f, true, std::nullopt},
        {"the roster's last car wears anywhere", 4, 100, 400, false, 70},
        {"another car never wears", 3, 100, 400, false, std::nullopt},
    };
    for (const Case& c : cases) {
        RaceOutcome race = ForestRace();
        race.car_id = c.car_id;
        race.car_hp = c.car_hp;
        race.real_distance = c.driven;
        if (c.finished) race = Finished(race, 9000);
        const RaceSettlement s = SettleRace(race, LevelRecord{});
        EXPECT_EQ(s.car_hp, c.car_hp_after) << c.name;
    }
}

TEST(RaceSettlementTest, DistanceKeepsTheBestAndTheFinishCountsAsTheWholeLevel) {
    RaceOutcome failed = ForestRace();
    failed.real_distance = 412.4f;
    RaceSettlement s = SettleRace(failed, LevelRecord{0, 0, 0, 300, 0});
    EXPECT_EQ(s.new_distance, 412);
    EXPECT_EQ(s.last_distance, 300);
    EXPECT_EQ(s.best_distance, 412);
    EXPECT_EQ(s.stored_distance, 412);
    EXPECT_EQ(s.progress, 51);  // 412 of 800 m

    s = SettleRace(failed, LevelRecord{0, 0, 0, 600, 0});
    EXPECT_EQ(s.best_distance, 600);
    EXPECT_EQ(s.stored_distance, std::nullopt);

    s = SettleRace(Finished(ForestRace(), 9000), LevelRecord{0, 0, 0, 600, 0});
    EXPECT_EQ(s.new_distance, 800);  // not the 803.6 m driven
    EXPECT_EQ(s.stored_distance, 800);

    RaceOutcome other_car = failed;
    other_car.car_id = 3;
    s = SettleRace(other_car, LevelRecord{0, 0, 0, 300, 0});
    EXPECT_EQ(s.new_distance, 412);
    EXPECT_EQ(s.stored_distance, std::nullopt) << "only the level's own car keeps a distance";

    RaceOutcome survive = failed;
    survive.car_id = 3;
    survive.has_finish_line = false;
    survive.level.is_survive = true;
    s = SettleRace(survive, LevelRecord{0, 0, 0, 300, 0});
    EXPECT_EQ(s.stored_distance, 412);
    EXPECT_EQ(s.stored_points, 1234) << "survival keeps its points without a finish";
}

TEST(RaceSettlementTest, OnlyARaceOfMoreThanAMinuteThatBeatsTheBestKeepsAGhost) {
    struct Case {
        std::string name;
        bool playable;
        bool recorded;
        int race_time;
        int best_time;
        ReplayController::RaceRecord record;
    };
    using R = ReplayController::RaceRecord;
    const std::vector<Case> cases = {
        {"first ghost", true, true, 7000, 0, R::Kept},
        {"exactly a minute is too short", true, true, 6000, 0, R::TooShort},
        {"a minute and a hundredth", true, true, 6001, 0, R::Kept},
        {"better than the kept one", true, true, 7000, 7001, R::Kept},
        {"as fast as the kept one", true, true, 7000, 7000, R::NotBetter},
        {"a level without ghosts", false, true, 7000, 0, R::NotRecorded},
        {"the path was not recorded", true, false, 7000, 0, R::NotRecorded},
    };
    for (const Case& c : cases) {
        RaceOutcome race = Finished(ForestRace(), c.race_time);
        race.level.is_playable_with_ghost = c.playable;
        race.is_record_path = c.recorded;
        const RaceSettlement s = SettleRace(race, LevelRecord{0, 0, 0, 0, c.best_time});
        EXPECT_EQ(s.record, c.record) << c.name;
        EXPECT_EQ(s.is_new_record_time_in_ghost, c.record == R::Kept) << c.name;
        EXPECT_EQ(s.race_time, c.race_time) << c.name;
    }
    // Without the replay controller nothing is judged, but the time still shows.
    RaceOutcome race = Finished(ForestRace(), 7000);
    race.has_replay_controller = false;
    const RaceSettlement s = SettleRace(race, LevelRecord{});
    EXPECT_EQ(s.record, R::NotRecorded);
    EXPECT_EQ(s.race_time, 7000);
}

TEST(RaceSettlementTest, AGhostRaceIsWonOnlyByBeatingTheGhostsTime) {
    const std::vector<AchievementCount> won = {{AchivType::WIN_GHOST, 1}, {AchivType::TOTAL_GHOST_RACES, 1}};
    const std::vector<AchievementCount> lost = {{AchivType::TOTAL_GHOST_RACES, 1}};
    struct Case {
        int race_time;
        int ghost_time;
        int delta;
        bool ghost_won;
        std::vector<AchievementCount> counts;
    };
    for (const Case& c : std::vector<Case>{
             {7000, 7400, -400, true, won}, {7400, 7000, 400, false, lost}, {7000, 7000, 0, false, lost}}) {
        RaceOutcome race = Finished(ForestRace(), c.race_time);
        race.is_play_with_ghost = true;
        race.ghost_time = c.ghost_time;
        const RaceSettlement s = SettleRace(race, LevelRecord{500, 0, 0, 800, 0});
        EXPECT_EQ(s.delta_time, c.delta) << c.race_time << " against " << c.ghost_time;
        EXPECT_EQ(s.ghost_won, c.ghost_won) << c.race_time << " against " << c.ghost_time;
        EXPECT_EQ(s.ghost_counts, c.counts) << c.race_time << " against " << c.ghost_time;
    }
    // A ghost race that did not finish is neither won nor counted.
    RaceOutcome crashed = ForestRace();
    crashed.is_play_with_ghost = true;
    crashed.ghost_time = 7000;
    const RaceSettlement s = SettleRace(crashed, LevelRecord{});
    EXPECT_FALSE(s.ghost_won);
    EXPECT_TRUE(s.ghost_counts.empty());
}

TEST(RaceSettlementTest, TransportRunsPayForTheirCanistersAndCountTriesUntilTheFirstCanisterRecord) {
    RaceOutcome race = ForestRace();
    race.level.id = 31;
    race.level.is_transport = true;
    race.car_id = 2;
    race.points = 400;
    race.fuel_canister_count = 2;
    // Finished with two canisters: 400 + 2 × 200 points, the record and the tries so far counted.
    RaceSettlement s = SettleRace(Finished(race, 9000), LevelRecord{});
    EXPECT_EQ(s.coins, 400) << "coins come from the race's own points";
    EXPECT_EQ(s.points, 800);
    EXPECT_EQ(s.stored_fuel_canisters, 2);
    EXPECT_TRUE(s.transport_attempt);
    EXPECT_TRUE(s.completed_after_attempts);
    // Finished again with a canister record standing: no further try is counted.
    s = SettleRace(Finished(race, 9000), LevelRecord{800, 0, 3, 0, 0});
    EXPECT_FALSE(s.transport_attempt);
    EXPECT_EQ(s.stored_fuel_canisters, std::nullopt);
    EXPECT_FALSE(s.completed_after_attempts);
    // Crashed: the canisters are lost and the try counts.
    s = SettleRace(race, LevelRecord{800, 0, 3, 0, 0});
    EXPECT_EQ(s.fuel_canister_count, 0);
    EXPECT_EQ(s.points, 400);
    EXPECT_TRUE(s.transport_attempt);
}

TEST(RaceSettlementTest, CountersAndTheRateMeCountdownFollowTheRace) {
    RaceOutcome race = ForestRace();
    race.is_crashed = true;
    race.level.is_random_lvl = true;
    RaceSettlement s = SettleRace(race, LevelRecord{});
    const std::vector<AchievementCount> crashed = {{AchivType::ZOMBIES_KILL, 7},
                                                   {AchivType::BIRDS_KILL, 2},
                                                   {AchivType::FLIPS, 1},
                                                   {AchivType::CRASH_CAR, 1}};
    EXPECT_EQ(s.counts, crashed) << "a random race counts only when finished";
    EXPECT_EQ(s.counter_rate_me, std::nullopt) << "a failed race leaves the prompt's countdown";

    race = Finished(ForestRace(), 9000);
    struct Case {
        int counter;
        int record_points;
        std::optional<int> after;
    };
    for (const Case& c : std::vector<Case>{{-1, 0, std::nullopt},  // never ask again
                                           {3, 0, 10},             // a first completion of a ghost level
                                           {3, 500, 5},
                                           {-10, 500, 10}}) {
        race.counter_rate_me = c.counter;
        s = SettleRace(race, LevelRecord{c.record_points, 0, 0, 0, 0});
        EXPECT_EQ(s.counter_rate_me, c.after) << c.counter << " after " << c.record_points;
        EXPECT_EQ(s.reset_rate_me_shown, c.after.has_value()) << c.counter;
    }
    race.level.id = 0;  // the tutorial never moves the countdown
    race.counter_rate_me = 3;
    EXPECT_EQ(SettleRace(race, LevelRecord{}).counter_rate_me, std::nullopt);
}

TEST(RaceSettlementTest, HalloweenKeepsThePumpkinRecordAndCountsEveryTry) {
    RaceOutcome race = ForestRace();
    race.level.id = 22;
    race.level.is_halloween = true;
    race.car_id = 5;
    race.pumpkins_kill = 9;
    RaceSettlement s = SettleRace(race, LevelRecord{0, 6, 0, 0, 0});
    EXPECT_EQ(s.stored_pumpkins, 9);
    EXPECT_TRUE(s.halloween_attempt);
    EXPECT_TRUE(s.attempt) << "halloween counts tries in any car";
    s = SettleRace(race, LevelRecord{0, 12, 0, 0, 0});
    EXPECT_EQ(s.stored_pumpkins, std::nullopt);
}

}  // namespace
}  // namespace game
