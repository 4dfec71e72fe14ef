// Ghost races between two players, as they meet them: each player is a profile folder of its
// own, the real game runs headless against the real server on loopback. The first races level 1
// slowly for well over a minute and its replay goes up with the results; the second finds it on
// the level's list, downloads it and races it, and its ghost stands where the first car was at
// every second. A race that lets the ghost go first is a loss.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../server/ServerProcess.h"
#include "AppRun.h"

namespace app::test {
namespace {

using server::test::ServerProcess;

const std::string kScripts = std::string(RR_SOURCE_DIR) + "/tests/scripts/";
// Level 1's own car with the full tank: a smaller tank or another car records no replay.
const std::string kOwnCar = "--set-pref l0=1 --set-pref c0=1 --set-pref c0fuel=4";

struct Sample {
    double y, z;
};

std::vector<Sample> Samples(const std::string& path) {
    std::vector<double> numbers;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, 'i');) numbers.push_back(std::stod(part));
    std::vector<Sample> samples;
    for (size_t i = 0; i + 2 < numbers.size(); i += 3) samples.push_back({numbers[i], numbers[i + 1]});
    return samples;
}

bool Logged(const AppResult& r, const std::string& text) {
    for (const auto& line : r.report["log"])
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

class GhostRaceRunTest : public AppRunTest {
protected:
    void SetUp() override {
        AppRunTest::SetUp();
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
    }

    AppResult RunAs(const std::string& player, const std::string& args) const {
        return Run("--headless --seed 3 --now \"6/15/2026 10:00:00 AM\" --set-pref isLogs=1 --profile " +
                       (dir_ / player).string() + " --server " + server_.base() + " " + args,
                   "ROTTEN_ROAD_SECRET=" + server_.secret() + " ");
    }

    // The first player's slow race of level 1; its report.
    AppResult RecordTheFirstRace() const {
        return RunAs("first", "--level 1 --seconds 200 " + kOwnCar + " --script " + kScripts +
                                  "ghost_level_1_slow.txt");
    }

    // To the map, the list's line, its ghost, the garage's GO; then `drive` in the race.
    std::string GhostRaceScript(const std::string& drive) const {
        std::ifstream in(kScripts + "ghost_race_level_1.txt");
        std::string text, line;
        while (std::getline(in, line) && line.find("butt_accel") == std::string::npos) text += line + "\n";
        return Script(text + drive);
    }

    ServerProcess server_{"s3cret", {"--rate-address", "0"}};
};

TEST_F(GhostRaceRunTest, TheSecondPlayerRacesTheFirstPlayersGhostAlongItsPathInTime) {
    if (!server::test::PostgresUrl().empty())
        GTEST_SKIP() << "the level's list is shared by the suite's runs";
    const AppResult first = RecordTheFirstRace();
    ASSERT_EQ(first.exit_code, 0) << first.stderr_text;
    const auto& race = first.report["race"];
    ASSERT_EQ(race["end"], "finish") << race.dump();
    const int first_time = race["race_time"].get<int>();
    EXPECT_GT(first_time, 6000) << "only races over a minute are kept";
    ASSERT_TRUE(race["replay"].is_object());
    EXPECT_TRUE(race["replay"]["kept"].get<bool>());
    const std::string recording = race["replay"]["path"].get<std::string>();
    // Five samples a second for the whole race.
    EXPECT_NEAR(static_cast<double>(Samples(recording).size()), first_time / 100.0 * 5, 5);
    // The server took it: the stored copy is dropped once answered.
    EXPECT_TRUE(Logged(first, "Delete Replay with HasReplayPathTEMP: " + std::to_string(first_time)));
    EXPECT_FALSE(first.report["profile"].contains("l1replay"));

    const AppResult second = RunAs("second", "--seconds 200 " + kOwnCar + " --set-pref l1=100 --script " +
                                                 kScripts + "ghost_race_level_1.txt");
    ASSERT_EQ(second.exit_code, 0) << second.stderr_text;
    EXPECT_TRUE(Logged(second, "Selected replay: 1.  "));
    const auto& ghost_race = second.report["race"];
    EXPECT_EQ(ghost_race["end"], "finish");
    ASSERT_TRUE(ghost_race["ghost"].is_object()) << ghost_race.dump();
    const auto& ghost = ghost_race["ghost"];
    EXPECT_EQ(ghost["time"], first_time);
    EXPECT_EQ(ghost["player"], "Player");
    // Full throttle beats the slow first race by over a minute.
    EXPECT_LT(ghost_race["race_time"].get<int>(), first_time);
    EXPECT_EQ(ghost["result"], "win");
    // The results window names both players and the win.
    const auto& results = ghost_race["results"];
    EXPECT_EQ(results.value("complete_ghost_label", ""), "Player <color=#EEBAB4FF>vs</color> \nPlayer");
    EXPECT_EQ(results.value("complete_title_label", ""), "You win!");
    // The path the ghost followed is the first race's as it was uploaded: the recording up to the
    // race's end (the report's copy may run on past it, by as much game time as the run spent
    // waiting for the server's answers), five samples a second for the whole race.
    const std::string downloaded = ghost["path"].get<std::string>();
    ASSERT_FALSE(downloaded.empty());
    EXPECT_EQ(recording.rfind(downloaded, 0), 0u) << "the downloaded path is not the recording";
    EXPECT_NEAR(static_cast<double>(Samples(downloaded).size()), first_time / 100.0 * 5, 5);
    const std::vector<Sample> recorded = Samples(downloaded);
    const auto& track = ghost["track"];
    ASSERT_GE(track.size(), 20u) << "a second of the ghost for each second of a 20 s race";
    for (const auto& at : track) {
        const int t = at["t"].get<int>();
        ASSERT_LT(static_cast<size_t>(5 * t), recorded.size());
        const Sample& s = recorded[static_cast<size_t>(5 * t)];
        EXPECT_LT(std::hypot(at["y"].get<double>() - s.y, at["z"].get<double>() - s.z), 0.5)
            << "second " << t << ": the ghost at (" << at["y"] << ", " << at["z"] << "), the recording at ("
            << s.y << ", " << s.z << ")";
    }
    // It really moves: the first car's drive, not a ghost standing at the line.
    EXPECT_GT(track.back()["z"].get<double>(), 40);
}

TEST_F(GhostRaceRunTest, ARaceThatStopsShortOfTheFinishIsALossAgainstTheGhost) {
    if (!server::test::PostgresUrl().empty())
        GTEST_SKIP() << "the level's list is shared by the suite's runs";
    ASSERT_EQ(RecordTheFirstRace().exit_code, 0);
    // A touch of throttle, then the car stands until the race gives up on it.
    const AppResult second =
        RunAs("second", "--seconds 200 " + kOwnCar + " --set-pref l1=100 --script " +
                            GhostRaceScript("2 press butt_accel\n3 release butt_accel\n120 quit\n"));
    ASSERT_EQ(second.exit_code, 0) << second.stderr_text;
    const auto& race = second.report["race"];
    EXPECT_TRUE(race["gameover"].get<bool>()) << race.dump();
    EXPECT_FALSE(race["finished"].get<bool>());
    ASSERT_TRUE(race["ghost"].is_object());
    EXPECT_EQ(race["ghost"]["result"], "loss");
}

TEST_F(GhostRaceRunTest, ADuelCountsDownToItsStartTimeAndReturnsToTheTitleMenu) {
    if (!server::test::PostgresUrl().empty())
        GTEST_SKIP() << "the level's list is shared by the suite's runs";
    const AppResult first = RecordTheFirstRace();
    ASSERT_EQ(first.exit_code, 0) << first.stderr_text;
    const int first_time = first.report["race"]["race_time"].get<int>();
    // Straight from the level panel; the throttle is held from well before the start time. The
    // run fails (exit 3) unless the results lead back to the title menu.
    const std::string script = Script(
        "0 window w_main_menu\n1 tap main_play\n0 window w_map\n1 tap level_1/lvl_1\n"
        "0 shown replay_line_gui\n1 tap replay_line_gui\n0 shown ghost_ready\n1 tap map_go_duel\n"
        "0 scene level_1\n1 tap intro_2_go\n2 press butt_accel\n0 window w_complete\n2 release butt_accel\n"
        "3 tap complete_to_garage\n0 window w_main_menu\n1 quit\n");
    // The second player's garage car is another: the duel drives the level's own.
    const AppResult second = RunAs("second",
                                   "--seconds 240 --set-pref l0=1 --set-pref l1=100 --set-pref c0=1 "
                                   "--set-pref c0fuel=4 --set-pref c1=1 --set-pref car_last_id=1 --script " +
                                       script);
    ASSERT_EQ(second.exit_code, 0) << second.stderr_text;
    const auto& race = second.report["race"];
    EXPECT_EQ(race["end"], "finish") << race.dump();
    ASSERT_TRUE(race["ghost"].is_object()) << race.dump();
    const auto& ghost = race["ghost"];
    EXPECT_EQ(ghost["time"], first_time);
    EXPECT_EQ(ghost["result"], "win");
    ASSERT_TRUE(ghost["duel"].is_object()) << ghost.dump();
    const auto& duel = ghost["duel"];
    EXPECT_EQ(duel["level"], 1);
    EXPECT_EQ(duel["opponent"], "Player");
    // 3, 2 and 1 a second apart, the last a second before the start time; the held throttle
    // starts the race on the first frame at the start time, not when it was pressed.
    const auto& countdown = duel["countdown"];
    ASSERT_EQ(countdown.size(), 3u) << duel.dump();
    const double start = duel["start_time"].get<double>();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(countdown[i]["text"], std::to_string(3 - i));
        EXPECT_NEAR(countdown[i]["t"].get<double>(), start - (3.0 - static_cast<double>(i)), 1.0 / 60 + 1e-3);
    }
    const double started = duel["started_at"].get<double>();
    EXPECT_GE(started, start - 1e-3);
    EXPECT_LT(started - start, 1.0 / 30);
    // The level's own car, and a result that names both players.
    EXPECT_EQ(race["car"], 0) << race.dump();
    EXPECT_EQ(race["results"].value("complete_title_label", ""), "You win!");
}

}  // namespace
}  // namespace app::test
