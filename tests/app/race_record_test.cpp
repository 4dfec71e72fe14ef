// The report's race entry reads the car's figures from one RaceStats value: each figure under its
// report name, the kills by zombie type name, and a race whose car was never seen.
#include <gtest/gtest.h>

#include <string>

#include "app/RaceDirector.h"

namespace app {
namespace {

TEST(RaceRecordJson, EachFigureOfTheStatsShowsUnderItsReportName) {
    RaceRecord r;
    r.stats.car_real_distance = 412.5f;
    r.stats.max_speed_kmh = 96.25f;
    r.stats.fuel = 730.5f;
    r.stats.nitro = 1200;
    r.stats.GunAmmo = 17;
    r.stats.points = 2345;
    r.stats.total_flips = 3;
    r.stats.zombies_kill = 11;
    r.stats.birds_kill = 2;
    r.stats.pumpkins_kill = 4;
    r.stats.revive_offered = true;
    r.stats.final_coins = 1290;
    r.stats.race_time = 4567;
    r.stats.new_distance = 300;
    r.stats.end_cause = "finish";
    r.stats.race_hints = {"FLIP", "COMBO (X2)"};
    r.stats.kills_by_type = {5, 0, 1, 0, 0, 3, 0, 2};
    const engine::Json j = r.ToJson();

    struct Case {
        const char* key;
        engine::Json expected;
    };
    const Case cases[] = {
        {"distance", 412.5}, {"max_speed_kmh", 96.25}, {"fuel", 730.5},          {"nitro", 1200.0},
        {"gun_ammo", 17},    {"points", 2345},         {"total_flips", 3},       {"zombies_kill", 11},
        {"birds_kill", 2},   {"pumpkins_kill", 4},     {"revive_offered", true}, {"final_coins", 1290},
        {"race_time", 4567}, {"new_distance", 300},    {"end", "finish"},
    };
    for (const Case& c : cases) EXPECT_EQ(j.at(c.key), c.expected) << c.key;
    EXPECT_EQ(j.at("hints"), (engine::Json{"FLIP", "COMBO (X2)"}));
    const engine::Json kills = j.at("kills");
    EXPECT_EQ(kills.size(), 8u);
    EXPECT_EQ(kills.at("walk"), 5);
    EXPECT_EQ(kills.at("crawl"), 1);
    EXPECT_EQ(kills.at("tank"), 3);
    EXPECT_EQ(kills.at("run_reverse"), 2);
    EXPECT_EQ(kills.at("with_barrel"), 0);
}

TEST(RaceRecordJson, ARaceWhoseCarWasNeverSeenShowsAnEmptyTankAndNoKills) {
    const engine::Json j = RaceRecord{}.ToJson();
    EXPECT_EQ(j.at("fuel"), 0.0) << "not the 1500 a car is authored to start with";
    EXPECT_EQ(j.at("kills"), engine::Json::object());
    EXPECT_EQ(j.at("end"), "none");
    EXPECT_EQ(j.at("distance"), 0.0);
}

}  // namespace
}  // namespace app
