// The zombie road (test_zombies) raced headless by scripts, read back from the report: kills by
// type and their points, the combo and its payout, the tank against the gun, the bomb's wreck and
// the revive offer, and equal runs giving equal worlds. The times below are seconds after the scene
// load; the layout they rely on is described where tools/content/gen_zombies.py places the road.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;

// Timed script lines; lines at or after the quit time are left out, so one drive serves runs that
// stop at different moments.
struct Script {
    std::vector<std::pair<double, std::string>> lines;

    Script& At(double t, const std::string& command) {
        lines.emplace_back(t, command);
        return *this;
    }
    std::string Text(double quit) const {
        auto sorted = lines;
        std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::ostringstream out;
        out << "0 scene test_zombies\n";
        char time[32];
        for (const auto& [t, command] : sorted) {
            if (t >= quit) continue;
            std::snprintf(time, sizeof time, "%.3f", t);
            out << time << ' ' << command << '\n';
        }
        std::snprintf(time, sizeof time, "%.3f", quit);
        out << time << " quit\n";
        return out.str();
    }
};

// The throttle held from the start: about 95 km/h by the shield zombie.
Script FullThrottle() {
    return Script().At(2, "press butt_accel");
}

// A crawl of about 13 km/h: a second of throttle, then a short touch every 1.5 s. Kills come
// more than a second apart, so no two fall in one combo window, and far below any splatter speed.
Script SlowDrive(double until) {
    Script s;
    s.At(2, "press butt_accel").At(3, "release butt_accel");
    for (double t = 4.5; t < until; t += 1.5) s.At(t, "press butt_accel").At(t + 0.2, "release butt_accel");
    return s;
}

// The slow drive reaches the tank's stretch about 20 m short of it at this time; a burst every
// 0.7 s then lands while the tank is well within the gun's reach and the car beyond its blast.
constexpr double kFireFrom = 38.5;
constexpr double kBurstEvery = 0.7;

Script SlowDriveFiring(int bursts, double drive_until = 80) {
    Script s = SlowDrive(drive_until);
    for (int i = 0; i < bursts; ++i) s.At(kFireFrom + kBurstEvery * i, "tap butt_fire");
    return s;
}

const std::vector<std::string> kTypes = {"walk", "with_barrel", "crawl",       "run",
                                         "fat",  "tank",        "with_shield", "run_reverse"};

engine::Json Kills(const std::map<std::string, int>& counts) {
    engine::Json j = engine::Json::object();
    for (const auto& type : kTypes) j[type] = counts.count(type) ? counts.at(type) : 0;
    return j;
}

std::vector<std::string> Strings(const engine::Json& array) {
    std::vector<std::string> out;
    if (array.is_array())
        for (const auto& s : array) out.push_back(s.get<std::string>());
    return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ZombieLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised cases are named "Suite/Name/N": one flat folder for each.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("rr-zombies-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One run on a fresh profile; returns the report (null when there is none).
    engine::Json Run(const Script& script, double quit, const std::string& extra = "", int seed = 3) {
        const std::string name = "run" + std::to_string(runs_++);
        const fs::path script_file = dir_ / (name + ".script");
        const fs::path report = dir_ / (name + ".json");
        std::ofstream(script_file) << script.Text(quit);
        const std::string command = std::string(RR_BINARY_DIR) + "/rotten-road --headless --seed " +
                                    std::to_string(seed) + " --system-language English --profile " +
                                    (dir_ / name).string() + " --level test_zombies --script " +
                                    script_file.string() + " --seconds " + std::to_string(quit + 30) +
                                    " --report " + report.string() + " " + extra + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        return engine::ParseJson(text.str()).value_or(engine::Json());
    }

    fs::path dir_;
    int runs_ = 0;
};

// Each stop falls between two kills of the slow drive; from one stop to the next exactly one
// zombie more is dead and the points grow by its type's worth alone (walk 5, fat 15, crawl 5,
// shield 0, run 10, barrel 10). Each stop is its own run, so each reports on its own.
struct ZombieStop {
    double at;
    const char* killed;  // the zombie that fell since the stop before
    int points;          // the worths of every zombie dead by then, summed by hand
};

const ZombieStop kStops[] = {{11.3, "walk", 5},       {12.9, "fat", 20}, {17, "crawl", 25},
                             {22, "with_shield", 25}, {27.5, "run", 35}, {33, "with_barrel", 45}};

class ZombieStopTest : public ZombieLevelTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ZombieStopTest, EachKindOfZombieIsCountedAndPaysItsPoints) {
    const ZombieStop& stop = kStops[GetParam()];
    std::map<std::string, int> killed;
    for (size_t i = 0; i <= GetParam(); ++i) killed[kStops[i].killed]++;
    const engine::Json r = Run(SlowDrive(stop.at), stop.at);
    ASSERT_TRUE(r.is_object()) << "no report for the stop after the " << stop.killed << " zombie";
    const engine::Json& race = r["race"];
    EXPECT_EQ(race["kills"], Kills(killed));
    EXPECT_EQ(race["zombies_kill"], static_cast<int>(GetParam() + 1));
    EXPECT_EQ(race["points"], stop.points);
    EXPECT_EQ(race["end"], "none");
    for (const auto& hint : Strings(race["hint_labels"]))  // no combo, splatter or style bonus
        ADD_FAILURE() << "the hint " << hint << " showed";
}

INSTANTIATE_TEST_SUITE_P(SlowDrive, ZombieStopTest, ::testing::Range<size_t>(0, std::size(kStops)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string("after_") + kStops[info.param].killed;
                         });

// At full throttle walk, fat and crawl die within the second that the first kill opens: the combo
// label reads (X2), then (X3), and nothing is paid yet. The shield zombie, killed after the window,
// is worth nothing itself and brings the payout 5 x floor(3 / 2).
TEST_F(ZombieLevelTest, ACombosHintsCountUpAndTheNextKillAfterTheWindowPaysIt) {
    const engine::Json in_combo = Run(FullThrottle(), 7.25)["race"];
    EXPECT_EQ(in_combo["kills"], Kills({{"walk", 1}, {"fat", 1}, {"crawl", 1}}));
    EXPECT_EQ(in_combo["points"], 5 + 15 + 5);
    const std::vector<std::string> labels = Strings(in_combo["hint_labels"]);
    EXPECT_EQ(labels, (std::vector<std::string>{"COMBO (X2)", "COMBO (X3)"}));
    EXPECT_TRUE(Has(Strings(in_combo["hints"]), "COMBO (X2)"));

    const engine::Json paid = Run(FullThrottle(), 8.0)["race"];
    EXPECT_EQ(paid["kills"], Kills({{"walk", 1}, {"fat", 1}, {"crawl", 1}, {"with_shield", 1}}));
    EXPECT_EQ(paid["points"], 5 + 15 + 5 + 0 + 5);
    EXPECT_EQ(Strings(paid["hint_labels"]), labels);  // the payout starts no new combo
}

// The tank takes three bursts: two only set its load burning, the third kills it, for 25 points
// on top of the 45 the slow drive has by then, and from 15 m its blast does not reach the car. A
// burst is a round whether it lands or not: 40 rounds less one a burst.
struct TankCase {
    int bursts;
    int tanks_killed;
    int ammo_left;
    int points;
};

void PrintTo(const TankCase& c, std::ostream* out) {
    *out << c.bursts << " bursts";
}

class TankBurstsTest : public ZombieLevelTest, public ::testing::WithParamInterface<TankCase> {};

TEST_P(TankBurstsTest, TheTankNeedsAsManyHitsAsItHasHealth) {
    const TankCase c = GetParam();
    const engine::Json race = Run(SlowDriveFiring(c.bursts), kFireFrom + 2.5)["race"];
    EXPECT_EQ(race["gun_ammo"], c.ammo_left);
    EXPECT_EQ(race["kills"]["tank"], c.tanks_killed);
    EXPECT_EQ(race["points"], c.points);
    EXPECT_EQ(race["end"], "none");
}

INSTANTIATE_TEST_SUITE_P(Bursts, TankBurstsTest,
                         ::testing::Values(TankCase{1, 0, 39, 45}, TankCase{2, 0, 38, 45},
                                           TankCase{3, 1, 37, 70}),
                         [](const ::testing::TestParamInfo<TankCase>& info) {
                             return std::to_string(info.param.bursts) + "_bursts";
                         });

// Two hits leave it standing: rolling on, the car meets its blast. (The throttle touches stop
// before it: a wrecked car's race buttons are gone.)
TEST_F(ZombieLevelTest, ATankHitTwiceStillBlowsUpTheCar) {
    const engine::Json blast = Run(SlowDriveFiring(2, kFireFrom + 5), kFireFrom + 14)["race"];
    EXPECT_EQ(blast["end"], "crash");
    EXPECT_EQ(blast["kills"]["tank"], 0);  // the wreck comes first; a finished race counts no kill
}

// Past the shot tank the car drives onto the bomb. Without a video the wreck ends the race at once;
// with one ready (and fuel far above 250) a revive is offered and the race waits for the answer,
// ending as a crash only when the offer runs out. The tank's blast allows no revive at all.
// The slow drive past the shot tank, then the throttle onto the bomb.
Script OntoBomb() {
    Script s = SlowDriveFiring(3, kFireFrom + 2);
    s.At(kFireFrom + 2.5, "press butt_accel");
    return s;
}

struct WreckCase {
    const char* name;
    bool onto_bomb;  // or the tank's blast at full throttle
    double quit;
    const char* ads;
    const char* end;
    bool offered;
};

void PrintTo(const WreckCase& c, std::ostream* out) {
    *out << c.name;
}

class WreckTest : public ZombieLevelTest, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(WreckTest, TheBombWrecksTheCarOrOffersARevivalWhenAVideoIsReady) {
    const WreckCase& c = GetParam();
    const engine::Json report =
        Run(c.onto_bomb ? OntoBomb() : FullThrottle(), c.quit, std::string("--ads ") + c.ads);
    const engine::Json& race = report["race"];
    EXPECT_EQ(race["end"], c.end);
    // The race clock stopped at the wreck, not at the end of the run.
    double started = -1, over = -1;
    for (const auto& e : report["timeline"]) {
        if (e["event"] == "race_start") started = e["t"].get<double>();
        if (e["event"] == "race_over" && over < 0) over = e["t"].get<double>();
    }
    ASSERT_GT(over, started) << "the race never ended after it started " << report["timeline"].dump();
    EXPECT_NEAR(race["race_seconds"].get<double>(), over - started, 0.05);
    EXPECT_EQ(race["revive_offered"], c.offered);
    EXPECT_TRUE(race["gameover"].get<bool>());
    EXPECT_GT(race["fuel"].get<double>(), 250);
    EXPECT_TRUE(Has(Strings(race["hints"]), "THAT HURTS!"));  // the first crash hint
}

INSTANTIATE_TEST_SUITE_P(
    Wrecks, WreckTest,
    ::testing::Values(WreckCase{"bomb_no_video", true, kFireFrom + 8, "none", "crash", false},
                      WreckCase{"bomb_video_ready", true, kFireFrom + 8, "ready", "none", true},
                      WreckCase{"bomb_offer_run_out", true, kFireFrom + 18, "ready", "crash", true},
                      WreckCase{"tank_blast_video_ready", false, 14, "ready", "crash", false}),
    [](const ::testing::TestParamInfo<WreckCase>& info) { return std::string(info.param.name); });

TEST_F(ZombieLevelTest, TheBombIsReachedPastTheShotTank) {
    const engine::Json bombed = Run(OntoBomb(), kFireFrom + 8)["race"];
    EXPECT_EQ(bombed["kills"]["tank"], 1);  // it came past the tank, not through its blast
    EXPECT_GT(bombed["distance"].get<double>(), 160);
}

// The offer's window opens 3 s after the bomb (about 10.6 s after the first burst) and runs out
// about 5 s later. Taps on the interface come from the first finger only, so the throttle is let
// go before the revive button is tapped; a tap with the throttle still held is not taken and the
// offer runs out. The video plays 5 s with the race standing still; the throttle comes after it.
TEST_F(ZombieLevelTest, TheReviveButtonBringsTheWreckBackOnlyForAFreeFinger) {
    const Script onto_bomb = OntoBomb();
    Script revived = onto_bomb;
    revived.At(kFireFrom + 10, "release butt_accel")
        .At(kFireFrom + 12, "tap rewarded_revive")
        .At(kFireFrom + 18.5, "press butt_accel");
    Script finger_down = onto_bomb;
    finger_down.At(kFireFrom + 12, "tap rewarded_revive");

    const engine::Json after_revive = Run(revived, kFireFrom + 28, "--ads ready")["race"];
    EXPECT_TRUE(after_revive["revive_offered"].get<bool>());
    EXPECT_FALSE(after_revive["gameover"].get<bool>());
    EXPECT_EQ(after_revive["end"], "none");
    const engine::Json wreck = Run(onto_bomb, kFireFrom + 8, "--ads ready")["race"];
    // Driven on past the bomb's crater.
    EXPECT_GT(after_revive["distance"].get<double>(), wreck["distance"].get<double>() + 25);

    const engine::Json held = Run(finger_down, kFireFrom + 20, "--ads ready")["race"];
    EXPECT_TRUE(held["gameover"].get<bool>());
    EXPECT_EQ(held["end"], "crash");
}

TEST_F(ZombieLevelTest, TheSameScriptAndSeedGiveTheSameWorld) {
    // Through kills, flying parts and the tank's blast.
    const engine::Json first = Run(FullThrottle(), 14);
    const engine::Json second = Run(FullThrottle(), 14);
    ASSERT_TRUE(first.is_object() && second.is_object());
    EXPECT_EQ(first["world_hash"], second["world_hash"]);
    EXPECT_EQ(first["race"]["points"], second["race"]["points"]);
    EXPECT_EQ(first["race"]["distance"], second["race"]["distance"]);
    EXPECT_EQ(first["race"]["end"], "crash");
}

}  // namespace
