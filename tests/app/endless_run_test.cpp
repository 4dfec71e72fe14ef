// The generated roads raced by the program itself, headless: the random level replays its
// stored recording run after run (the same road and the same world at the end) until a day later
// redraws it, and the survival level keeps its distance best through a worse race.
#include <gtest/gtest.h>

#include <string>

#include "AppRun.h"
#include "game/core/ProfileKeys.h"

namespace app::test {
namespace {

constexpr const char* kToday = " --now \"6/15/2026 10:00:00 AM\"";
constexpr const char* kTomorrow = " --now \"6/16/2026 10:05:00 AM\"";

class EndlessRunTest : public AppRunTest {
protected:
    // A profile past level 1 (the random level is open), racing `level` with `script`.
    AppResult Race(const std::string& level, const std::string& script, const std::string& extra) const {
        return Run("--headless --profile " + Profile() + " --set-pref l0=1 --set-pref l1=100 --level " +
                   level + " --script " + Script(script) + extra);
    }
    static std::string LogText(const AppResult& r) {
        std::string all;
        for (const auto& line : r.report["log"]) all += line["text"].get<std::string>() + "\n";
        return all;
    }
};

TEST_F(EndlessRunTest, TheRandomLevelReplaysItsRecordingUntilADayLaterRedrawsIt) {
    const std::string drive = "0 scene level_random\n2 press butt_accel\n22 release butt_accel\n24 quit\n";
    const AppResult drawn = Race("9", drive, std::string(" --seed 3 --seconds 30") + kToday);
    ASSERT_EQ(drawn.exit_code, 0) << drawn.stderr_text;
    const engine::Json recorded = drawn.report["race"]["recorded"];
    const engine::Json parts = drawn.report["race"]["parts"];
    ASSERT_GT(recorded.size(), 100u);
    ASSERT_GT(parts.size(), 5u);
    EXPECT_EQ(recorded[0].get<size_t>(), parts.size()) << "the recording starts with the part count";
    EXPECT_TRUE(drawn.report["race"]["started"].get<bool>());

    // Twice from the stored recording under the same script: the same road, the same world.
    const AppResult again = Race("9", drive, std::string(" --seed 3 --seconds 30") + kToday);
    const AppResult third = Race("9", drive, std::string(" --seed 3 --seconds 30") + kToday);
    ASSERT_EQ(again.exit_code, 0) << again.stderr_text;
    ASSERT_EQ(third.exit_code, 0) << third.stderr_text;
    EXPECT_EQ(again.report["race"]["recorded"], recorded);
    EXPECT_EQ(again.report["race"]["parts"], parts);
    EXPECT_EQ(third.report["race"]["recorded"], recorded);
    EXPECT_EQ(third.report["world_hash"], again.report["world_hash"]);
    EXPECT_EQ(third.report["race"]["distance"], again.report["race"]["distance"]);
    EXPECT_GT(again.report["race"]["distance"].get<double>(), 50) << "the car drove on the stored road";

    // The generator's seed does not matter while a recording is stored ...
    const AppResult other_seed = Race("9", drive, std::string(" --seed 4 --seconds 30") + kToday);
    ASSERT_EQ(other_seed.exit_code, 0) << other_seed.stderr_text;
    EXPECT_EQ(other_seed.report["race"]["recorded"], recorded);

    // ... and a day later the level is drawn anew, under that same seed.
    const AppResult tomorrow = Race("9", drive, std::string(" --seed 4 --seconds 30") + kTomorrow);
    ASSERT_EQ(tomorrow.exit_code, 0) << tomorrow.stderr_text;
    EXPECT_NE(tomorrow.report["race"]["recorded"], recorded) << LogText(tomorrow);
    EXPECT_GT(tomorrow.report["race"]["recorded"].size(), 100u);
    EXPECT_EQ(tomorrow.report["profile"][game::keys::Level(9, game::keys::kLevelRandomPath)]["value"]
                  .get<std::string>()
                  .rfind("[", 0),
              0u);
}

TEST_F(EndlessRunTest, TheSurvivalDistanceBestIsKeptThroughAWorseRaceAndShown) {
    const std::string distance_key = game::keys::Level(10, game::keys::kLevelDistance);
    const AppResult good = Race("10", "0 scene _survive\n2 press butt_accel\n170 quit\n",
                                std::string(" --seed 3 --seconds 180") + kToday);
    ASSERT_EQ(good.exit_code, 0) << good.stderr_text;
    const engine::Json& race = good.report["race"];
    ASSERT_TRUE(race["gameover"].get<bool>())
        << "the survival race ends only when the car is done: " << race.dump();
    const int best = race["new_distance"].get<int>();
    int checkpoints = 0;
    for (const auto& label : race["hint_labels"]) checkpoints += label.get<std::string>() == "CHECKPOINT!";
    EXPECT_GE(checkpoints, 2) << race["hint_labels"].dump();
    EXPECT_GT(best, 400) << "past a checkpoint at every junction from 50 m on";
    EXPECT_EQ(good.report["profile"][distance_key]["value"].get<int>(), best);
    const std::string shown = race["results"]["complete_distance_label"].get<std::string>();
    EXPECT_NE(shown.find(std::to_string(best)), std::string::npos) << shown;

    // A race that goes nowhere: the best stays, and the results show it beside the new distance.
    const AppResult poor =
        Race("10", "0 scene _survive\n2 press butt_accel\n2.6 release butt_accel\n60 quit\n",
             std::string(" --seed 3 --seconds 70") + kToday);
    ASSERT_EQ(poor.exit_code, 0) << poor.stderr_text;
    const engine::Json& short_race = poor.report["race"];
    ASSERT_TRUE(short_race["gameover"].get<bool>()) << short_race.dump();
    EXPECT_LT(short_race["new_distance"].get<int>(), best);
    EXPECT_EQ(poor.report["profile"][distance_key]["value"].get<int>(), best);
    const std::string again = short_race["results"]["complete_distance_label"].get<std::string>();
    EXPECT_NE(again.find(": " + std::to_string(best) + " "), std::string::npos) << again;
}

// The road's length follows the drawn car (15 parts for the Veteran up to 24 for Speedy), and
// each of the first five cars, drawn with its upgrades bought, races it at full throttle: its
// tank carries it to the finish with fuel to spare. A race may still end in a wreck or a rift;
// running dry may not. Measured on seeds 1-10 (finishes of ten): Veteran 7, Peacemaker 7,
// Slogger 6, Snowstorm 3 (wrecked, most near the end), Speedy 5; none out of fuel; at least 1021
// of a full tank's 3000 or more left at a finish.
TEST_F(EndlessRunTest, EachCarsTankCarriesItThroughTheRandomLevel) {
    struct Case {
        int car;
        size_t parts;
    };
    const Case cases[] = {{0, 15}, {1, 18}, {2, 20}, {3, 22}, {4, 24}};
    for (const Case& c : cases) {
        std::string prefs = " --set-pref l0=100 --set-pref l1=100 --set-pref " + game::keys::Car(c.car) +
                            "=1 --set-pref " + game::keys::Level(9, game::keys::kLevelRandomCar) + "=" +
                            std::to_string(c.car) + " --set-pref " +
                            game::keys::Level(9, game::keys::kLevelRespawnTime) + "=now-60s";
        for (const char* item : {"fuel=5", "arm=3", "wh=3", "nit=3", "gun=3"})
            prefs += " --set-pref " + game::keys::Car(c.car) + item;
        int finished = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            const std::string profile = Profile() + "-" + std::to_string(c.car) + "-" + std::to_string(seed);
            const AppResult r = Run("--headless --seed " + std::to_string(seed) + " --profile " + profile +
                                    prefs + " --level 9 --autopilot --seconds 120");
            ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
            const engine::Json& race = r.report["race"];
            const std::string where = "car " + std::to_string(c.car) + ", seed " + std::to_string(seed);
            ASSERT_EQ(race["car"].get<int>(), c.car) << where;
            EXPECT_EQ(race["parts"].size(), c.parts) << where;
            const std::string end = race["end"].get<std::string>();
            EXPECT_NE(end, "out_of_fuel") << where << " at " << race["distance"].dump() << " m";
            if (end != "finish") continue;
            finished++;
            EXPECT_GE(race["fuel"].get<double>(), 750)
                << where << ": a quarter of a full tank left at the finish";
        }
        EXPECT_GE(finished, 1) << "car " << c.car << " reaches the finish at all";
    }
}

}  // namespace
}  // namespace app::test
