// The driving bot: its decisions over small made-up situations, and its races through the real
// game (headless, --autopilot, from the garage as GO does).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

#include "AppRun.h"
#include "app/AutopilotBrain.h"

namespace {

using app::AutopilotControls;
using app::AutopilotView;
using app::TutorialAsk;

// A car on a flat road at a cruising speed, with a full tank, nitro and a loaded gun, nothing in
// sight: each case below changes what it needs from this.
AutopilotView Cruising() {
    AutopilotView v;
    v.wheels_down = 4;
    v.wheels = 4;
    v.speed_kmh = 60;
    v.fuel = 1000;
    v.nitro = 3000;
    v.has_gun = true;
    v.ammo = 10;
    return v;
}

AutopilotView Airborne(float pitch, float spin, float landing_slope) {
    AutopilotView v = Cruising();
    v.wheels_down = 0;
    v.pitch = pitch;
    v.spin = spin;
    v.landing_slope = landing_slope;
    v.landing_in = 1;
    return v;
}

struct Situation {
    const char* name;
    AutopilotView view;
    AutopilotControls want;  // throttle, nitro, fire, tilt
};

AutopilotView With(AutopilotView v, void (*change)(AutopilotView&)) {
    change(v);
    return v;
}

const Situation kSituations[] = {
    {"flat road: throttle only", Cruising(), {true, false, false, 0}},
    {"no fuel left: the throttle does nothing, so it is let go",
     With(Cruising(), [](AutopilotView& v) { v.fuel = 0; }),
     {false, false, false, 0}},
    // In the air the nose is brought to the slope it will land on.
    {"air, nose high over a flat landing: nose down", Airborne(30, 0, 0), {true, false, false, -1}},
    {"air, nose low over a flat landing: nose up", Airborne(-30, 0, 0), {true, false, false, 1}},
    {"air, level over a downhill landing: nose down", Airborne(0, 0, -25), {true, false, false, -1}},
    {"air, already at the landing slope: hands off", Airborne(-20, 0, -20), {true, false, false, 0}},
    // Level now, but turning fast: a player lets go before it overshoots, and checks a spin.
    {"air, level but spinning nose down: caught with nose up", Airborne(0, -80, 0), {true, false, false, 1}},
    {"air, nose high but already coming down fast: hands off", Airborne(12, -40, 0), {true, false, false, 0}},
    {"air, past the vertical backwards: nose down", Airborne(120, 0, 0), {true, false, false, -1}},
    {"air: no nitro however much is left", Airborne(0, 0, 0), {true, false, false, 0}},
    // On the wheels it only acts when the car stands up or dives against the road.
    {"wheelie on the flat: nose down",
     With(Cruising(),
          [](AutopilotView& v) {
              v.wheels_down = 2;
              v.pitch = 40;
              v.spin = 10;
          }),
     {true, false, false, -1}},
    {"steep climb, the car along the road: no tilt, nitro up it",
     With(Cruising(),
          [](AutopilotView& v) {
              v.pitch = 30;
              v.slope_here = 30;
              v.slope_ahead = 30;
          }),
     {true, true, false, 0}},
    {"climb ahead without nitro: throttle only",
     With(Cruising(),
          [](AutopilotView& v) {
              v.slope_ahead = 15;
              v.nitro = 0;
          }),
     {true, false, false, 0}},
    {"fast on the flat, nothing to jump: let go to the cruise",
     With(Cruising(), [](AutopilotView& v) { v.speed_kmh = 130; }),
     {false, false, false, 0}},
    {"fast climb: no nitro beyond the cruise",
     With(Cruising(),
          [](AutopilotView& v) {
              v.slope_ahead = 15;
              v.speed_kmh = 100;
          }),
     {true, false, false, 0}},
    {"ravine ahead: flat out with nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 60;
              v.speed_kmh = 110;
          }),
     {true, true, false, 0}},
    {"ravine ahead, already fast enough: throttle, no more nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 60;
              v.speed_kmh = 140;
          }),
     {true, false, false, 0}},
    {"narrow ravine ahead, slow: nitro up to the speed it asks for",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 80;
              v.gap_length = 16;
          }),
     {true, true, false, 0}},
    {"narrow ravine ahead at a wide ravine's speed: coast",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 80;
              v.gap_length = 16;
              v.speed_kmh = 125;
          }),
     {false, false, false, 0}},
    {"wide ravine ahead at the same speed: nitro on",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 80;
              v.gap_length = 70;
              v.speed_kmh = 125;
          }),
     {true, true, false, 0}},
    {"ravine far off: nothing yet",
     With(Cruising(), [](AutopilotView& v) { v.gap_at = 400; }),
     {true, false, false, 0}},
    {"fast over a crest: lift off",
     With(Cruising(),
          [](AutopilotView& v) {
              v.crest_drop = 4;
              v.speed_kmh = 100;
          }),
     {false, false, false, 0}},
    {"slow over a crest: keep on",
     With(Cruising(), [](AutopilotView& v) { v.crest_drop = 4; }),
     {true, false, false, 0}},
    {"fast over a crest well short of a ravine: lift off, no nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.crest_drop = 4;
              v.speed_kmh = 100;
              v.gap_at = 90;
          }),
     {false, false, false, 0}},
    {"air over a ravine, falling short: nitro on, nose a little up",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.gap_at = 2;
              v.landing_short = true;
          }),
     {true, true, false, 1}},
    {"air over a ravine, reaching the far side: no nitro",
     With(Airborne(5, 0, 0), [](AutopilotView& v) { v.gap_at = 2; }),
     {true, false, false, 0}},
    {"air over a ravine, falling short without nitro: nose a little up",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.gap_at = 2;
              v.landing_short = true;
              v.nitro = 0;
          }),
     {true, false, false, 1}},
    {"fast over a crest before a ravine: keep on for the jump",
     With(Cruising(),
          [](AutopilotView& v) {
              v.crest_drop = 4;
              v.speed_kmh = 100;
              v.gap_at = 30;
          }),
     {true, true, false, 0}},
    // Short of fuel for the road left, the car rolls on what it has above a pace.
    {"fuel too short for the road left at this speed: coast",
     With(Cruising(),
          [](AutopilotView& v) {
              v.finish_at = 200;
              v.fuel_seconds = 5;  // 83 m at 60 km/h, 125 m with the share rolled
          }),
     {false, false, false, 0}},
    {"fuel short, the car below the pace: throttle",
     With(Cruising(),
          [](AutopilotView& v) {
              v.finish_at = 200;
              v.fuel_seconds = 5;
              v.speed_kmh = 45;
          }),
     {true, false, false, 0}},
    {"fuel enough for the road left: throttle",
     With(Cruising(),
          [](AutopilotView& v) {
              v.finish_at = 200;
              v.fuel_seconds = 10;  // 167 m at 60 km/h, 250 m with the share rolled
          }),
     {true, false, false, 0}},
    {"fuel short with a ravine ahead: the run-up is taken all the same",
     With(Cruising(),
          [](AutopilotView& v) {
              v.finish_at = 200;
              v.fuel_seconds = 5;
              v.gap_at = 60;
          }),
     {true, true, false, 0}},
    // Zombies: shot within the gun's reach.
    // Through a crowd the hits cost speed, so nitro holds it; shots are kept for tanks once the
    // ammunition runs low, except for the heavy kinds that slow the car most.
    {"zombie in reach, plenty of ammunition: fire, nitro through the crowd",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.ammo = 30;
          }),
     {true, true, true, 0}},
    {"ordinary zombie in reach, ammunition low: kept for tanks",
     With(Cruising(), [](AutopilotView& v) { v.zombie_at = 12; }),
     {true, true, false, 0}},
    {"heavy zombie in reach, ammunition low: shot all the same",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.zombie_heavy = true;
          }),
     {true, true, true, 0}},
    {"crowd, nitro nearly gone: none of it spent",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.ammo = 30;
              v.nitro = 1000;
          }),
     {true, false, true, 0}},
    {"crowd at speed: no nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.ammo = 30;
              v.speed_kmh = 80;
          }),
     {true, false, true, 0}},
    {"zombie out of reach: hold fire",
     With(Cruising(), [](AutopilotView& v) { v.zombie_at = 35; }),
     {true, false, false, 0}},
    {"stuck under the throttle, nothing seen: fire at what blocks it",
     With(Cruising(),
          [](AutopilotView& v) {
              v.speed_kmh = 0;
              v.stalled = true;
          }),
     {true, false, true, 0}},
    {"heavy zombie in reach, no ammunition",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.zombie_heavy = true;
              v.ammo = 0;
          }),
     {true, true, false, 0}},
    {"heavy zombie in reach, no gun fitted",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.zombie_heavy = true;
              v.has_gun = false;
          }),
     {true, true, false, 0}},
    // A tank lights a short fuse when the car comes near, in a reach that grows with speed, and
    // takes three bursts: it is met slowly, with the gun level and free when it comes in reach.
    {"tank in sight at a cruise: off the throttle, no nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 80;
              v.speed_kmh = 95;
          }),
     {false, false, false, 0}},
    {"tank in sight, the car slow enough for it: drive on",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 80;
              v.speed_kmh = 70;
          }),
     {true, false, false, 0}},
    {"tank in the gun's reach: fire, no nitro through the crowd before it",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 18;
              v.zombie_at = 18;
              v.speed_kmh = 40;
          }),
     {true, false, true, 0}},
    {"tank about to come into reach: the gun is kept free for it",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 23;
              v.zombie_at = 10;
              v.ammo = 30;
              v.speed_kmh = 40;
          }),
     {true, false, false, 0}},
    {"tank further off: the zombies before it are shot away",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 30;
              v.zombie_at = 10;
              v.ammo = 30;
              v.speed_kmh = 40;
          }),
     {true, false, true, 0}},
    {"nose down near a tank: levelled with the road for the shot",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 25;
              v.pitch = -8;
              v.speed_kmh = 40;
          }),
     {true, false, false, 1}},
    {"high in the air with a tank in reach: the shots would pass over it",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.tank_at = 15;
              v.zombie_at = 15;
              v.speed_kmh = 70;
          }),
     {true, false, false, 0}},
    {"tank behind a row of bombs: the jump comes first",
     With(Cruising(),
          [](AutopilotView& v) {
              v.tank_at = 60;
              v.bomb_at = 30;
              v.bomb_end = 34;
          }),
     {true, true, false, 0}},
    // A row of bombs is jumped off the kicker before it, at a speed that grows with the row.
    {"row of two bombs ahead, too slow for it: nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.bomb_at = 40;
              v.bomb_end = 44;
          }),
     {true, true, false, 0}},
    {"single bomb ahead at a long row's speed: coast",
     With(Cruising(),
          [](AutopilotView& v) {
              v.bomb_at = 40;
              v.bomb_end = 40;
              v.speed_kmh = 75;
          }),
     {false, false, false, 0}},
    {"long row of bombs ahead at the same speed: nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.bomb_at = 40;
              v.bomb_end = 46;
              v.speed_kmh = 75;
          }),
     {true, true, false, 0}},
    {"last metres to the kicker's lip: the nose is lifted against the dive",
     With(Cruising(),
          [](AutopilotView& v) {
              v.bomb_at = 8;
              v.bomb_end = 12;
              v.speed_kmh = 76;
              v.pitch = 10;
              v.slope_here = 10;
          }),
     {true, false, false, 1}},
    {"air, coming down on the bombs: nitro, nose well up",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.bomb_at = 3;
              v.bomb_end = 7;
              v.landing_on_bombs = true;
          }),
     {true, true, false, 1}},
    {"air, clearing the bombs: hands off",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.bomb_at = 3;
              v.bomb_end = 7;
          }),
     {true, false, false, 0}},
    {"narrow ravine before a row of bombs: the ravine's speed",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 50;
              v.gap_length = 16;
              v.bomb_at = 90;
              v.bomb_end = 96;
              v.speed_kmh = 75;
          }),
     {true, false, false, 0}},
    // A tutorial page is answered with the action it asks for.
    {"tutorial asks for nitro",
     With(Cruising(), [](AutopilotView& v) { v.tutorial = TutorialAsk::Nitro; }),
     {true, true, false, 0}},
    {"tutorial asks for a shot",
     With(Cruising(), [](AutopilotView& v) { v.tutorial = TutorialAsk::Fire; }),
     {true, false, true, 0}},
    {"tutorial asks for a tilt",
     With(Cruising(), [](AutopilotView& v) { v.tutorial = TutorialAsk::Tilt; }),
     {true, false, false, 1}},
};

class AutopilotDecisionTest : public ::testing::TestWithParam<Situation> {};

TEST_P(AutopilotDecisionTest, HoldsTheButtonsTheSituationNeeds) {
    const Situation& s = GetParam();
    const AutopilotControls got = app::DecideControls(s.view);
    EXPECT_EQ(got.throttle, s.want.throttle) << "throttle";
    EXPECT_EQ(got.nitro, s.want.nitro) << "nitro";
    EXPECT_EQ(got.fire, s.want.fire) << "fire";
    EXPECT_EQ(got.tilt, s.want.tilt) << "tilt";
}

INSTANTIATE_TEST_SUITE_P(Situations, AutopilotDecisionTest, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// --- races through the real game ---

// The z of a scene's finish trigger: the race's length as the car reads it.
std::optional<double> FinishZ(const std::string& scene) {
    std::ifstream in(std::string(RR_SOURCE_DIR) + "/content/scenes/" + scene + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const auto json = engine::ParseJson(text.str());
    if (!json || !(*json)["objects"].is_array()) return std::nullopt;
    for (const auto& o : (*json)["objects"])
        if (o.value("name", "") == "finish") return o["transform"]["position"][2].get<double>();
    return std::nullopt;
}

// The profile values that give car `car` every upgrade at the shop's top level (fuel tank 4,
// gun 3, nitro 3, armour 1, wheels 2), owned, with the tutorial done.
std::string TopUpgrades(int car) {
    const std::string c = " --set-pref c" + std::to_string(car);
    return " --set-pref l0=1" + c + "=1" + c + "fuel=4" + c + "gun=3" + c + "nit=3" + c + "arm=1" + c +
           "wh=2";
}

struct RaceSetup {
    const char* name;
    int level;
    int car;  // the car that must drive it
    std::string prefs;
    double max_seconds;  // race time: a finish slower than this is a bot that dawdles
};

const RaceSetup kSetups[] = {
    // From a fresh profile the tutorial car drives level 0, with everything fitted.
    {"tutorial_car", 0, 9, "", 40},
    {"veteran_top", 1, 0, TopUpgrades(0), 40},
    {"peacemaker_top", 2, 1, TopUpgrades(1), 60},
    {"slogger_top", 3, 2, TopUpgrades(2), 60},
    // The starting car as it comes: level 0 done, the Veteran owned, nothing bought.
    {"veteran_bare", 1, 0, " --set-pref l0=1 --set-pref c0=1", 40},
};

// The bar: a level and car are finished on at least this many of seeds 1-10. A race is
// deterministic for its seed, but a ravine taken at the edge of the car's reach goes either way
// on the smallest change anywhere in the game, so one seed may miss.
constexpr int kSeeds = 10;
constexpr int kFinishesNeeded = 9;

class AutopilotRaceTest : public app::test::AppRunTest,
                          public ::testing::WithParamInterface<std::tuple<RaceSetup, int>> {
protected:
    app::test::AppResult Race(const RaceSetup& setup, int seed) const {
        return Run("--headless --autopilot --seed " + std::to_string(seed) +
                   " --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() + "-" + std::to_string(seed) +
                   " --level " + std::to_string(setup.level) + " --seconds 150" + setup.prefs);
    }
};

// Each level and car on each seed is a test of its own: they run side by side, and a seed that
// does not finish is named with how its race ended. A miss fails its test only when the level
// and car fall below the bar: the test then races the other seeds too and lists every miss.
TEST_P(AutopilotRaceTest, FinishesTheLevelInItsCar) {
    const auto& [setup, seed] = GetParam();
    const auto finish_z = FinishZ("level_" + std::to_string(setup.level));
    ASSERT_TRUE(finish_z);
    const auto run = Race(setup, seed);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const engine::Json& race = run.report["race"];
    ASSERT_TRUE(race.is_object()) << run.stderr_text;
    // The row of the table this test adds to.
    std::printf("| level %d | car %d | seed %2d | %-6s | %5.1f s | %4d points | %3d kills |\n", setup.level,
                race["car"].get<int>(), seed, race["end"].get<std::string>().c_str(),
                race["race_seconds"].get<double>(), race["points"].get<int>(),
                race["zombies_kill"].get<int>());
    EXPECT_EQ(race["level"], std::to_string(setup.level));
    EXPECT_EQ(race["car"], setup.car);
    EXPECT_TRUE(race["started"].get<bool>());
    // Over either way, and the run of the bot alone ended by itself soon after, not at --seconds.
    EXPECT_TRUE(race["gameover"].get<bool>()) << "the race never ended";
    EXPECT_LT(run.report["game_seconds"].get<double>(), 140);
    if (race["end"] == "finish") {
        EXPECT_TRUE(race["finished"].get<bool>());
        EXPECT_NEAR(race["distance"].get<double>(), *finish_z, 5.0);
        EXPECT_GT(race["race_seconds"].get<double>(), 0.0);
        EXPECT_LT(race["race_seconds"].get<double>(), setup.max_seconds);
        return;
    }
    int finishes = 0;
    std::string misses;
    for (int other = 1; other <= kSeeds; ++other) {
        const auto again = other == seed ? run : Race(setup, other);
        const engine::Json& r = again.report["race"];
        if (r.is_object() && r["end"] == "finish") {
            finishes++;
        } else {
            misses +=
                " seed " + std::to_string(other) + ": " +
                (r.is_object() ? r["end"].get<std::string>() + " at " +
                                     std::to_string(static_cast<int>(r["distance"].get<double>())) + " m"
                               : std::string("no race"));
        }
    }
    std::printf("level %d in car %d: %d of %d seeds finished;%s\n", setup.level, setup.car, finishes, kSeeds,
                misses.c_str());
    EXPECT_GE(finishes, kFinishesNeeded) << "misses:" << misses;
}

INSTANTIATE_TEST_SUITE_P(StoryLevels, AutopilotRaceTest,
                         ::testing::Combine(::testing::ValuesIn(kSetups), ::testing::Range(1, 11)),
                         [](const ::testing::TestParamInfo<std::tuple<RaceSetup, int>>& info) {
                             return "level_" + std::to_string(std::get<0>(info.param).level) + "_" +
                                    std::get<0>(info.param).name + "_seed_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The generated roads: the random level (9) and the survival level (10), each on seeds 1-10, for
// a player who owns every car at its top upgrades (the random level draws one of them for the
// seed). A seed is a test of its own, and each must run a minute of race without a wreck: the
// random level's road is shorter than that, so it must be finished, and the survival level,
// which has no finish, must still be racing after a minute, refuelled at its checkpoints.
constexpr double kMinuteOfRace = 60;

class GeneratedLevelTest : public app::test::AppRunTest,
                           public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(GeneratedLevelTest, RunsAMinuteWithoutAWreck) {
    const auto [level, seed] = GetParam();
    std::string prefs;
    for (int car = 0; car < 9; ++car) prefs += TopUpgrades(car);
    // The race starts a couple of seconds into the run: 70 s of run hold a minute of race.
    const auto run = Run("--headless --autopilot --seed " + std::to_string(seed) +
                         " --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() + " --level " +
                         std::to_string(level) + " --seconds 70" + prefs);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const engine::Json& race = run.report["race"];
    ASSERT_TRUE(race.is_object()) << run.stderr_text;
    const std::string end = race["end"].get<std::string>();
    const double seconds = race["race_seconds"].get<double>();
    const double distance = race["distance"].get<double>();
    std::printf("| level %d | seed %2d | car %d | %-6s | %5.1f s | %5.0f m | %4d points |\n", level, seed,
                race["car"].get<int>(), end.c_str(), seconds, distance, race["points"].get<int>());
    EXPECT_TRUE(race["started"].get<bool>());
    if (end == "finish") {
        EXPECT_TRUE(race["finished"].get<bool>());
        EXPECT_EQ(level, 9) << "the survival level has no finish";
        EXPECT_GT(seconds, 0.0);
        return;
    }
    EXPECT_EQ(end, "none") << "the race ended in a " << end << " at " << distance << " m after " << seconds
                           << " s";
    EXPECT_FALSE(race["gameover"].get<bool>());
    EXPECT_GE(seconds, kMinuteOfRace);
    // Driving, not standing: a minute at the cruise covers far more than this.
    EXPECT_GT(distance, 300.0);
}

INSTANTIATE_TEST_SUITE_P(RandomAndSurvival, GeneratedLevelTest,
                         ::testing::Combine(::testing::Values(9, 10), ::testing::Range(1, 11)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(std::get<0>(info.param) == 9 ? "random" : "survival") +
                                    "_seed_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
