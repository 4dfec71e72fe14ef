// The cloud save between devices of one player, as players meet it: each device is a profile
// folder of its own signed in as the same local platform account, the real game runs headless
// against the real server on loopback, and a script presses the buttons of the save choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "../server/ServerProcess.h"
#include "AppRun.h"

namespace app::test {
namespace {

using server::test::ServerProcess;

class SavesWindowRunTest : public AppRunTest {
protected:
    void SetUp() override {
        AppRunTest::SetUp();
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
    }

    std::string Device(const std::string& name) const { return (dir_ / name).string(); }

    // A run of the device's profile against the server, the game sealing with the server's secret.
    AppResult RunOn(const std::string& device, const std::string& args) const {
        return Run("--headless --profile " + device + " --server " + server_.base() + " " + args,
                   "ROTTEN_ROAD_SECRET=" + server_.secret() + " ");
    }

    // A second device of the same player: its own empty profile, the first device's account.
    void SameAccount(const std::string& from, const std::string& to) const {
        std::filesystem::create_directories(to);
        std::filesystem::copy_file(std::filesystem::path(from) / "social_platform.json",
                                   std::filesystem::path(to) / "social_platform.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static int Pref(const AppResult& r, const std::string& key) {
        const auto& p = r.report["profile"];
        return p.contains(key) ? p[key]["value"].get<int>() : -1;
    }

    // Chooses a copy in the save window once it opens over the title menu.
    std::string Choose(const char* button) const {
        return Script(std::string("0 window w_saves\n1 tap ") + button +
                      "\n0 window w_saves_confirm\n1 tap saves_confirm_ok\n" +
                      "0 window w_main_menu\n3 quit\n");
    }

    ServerProcess server_{"s3cret", {"--rate-address", "0"}};
};

TEST_F(SavesWindowRunTest, ABetterServerSaveIsOfferedAndEitherCopyCanBeKept) {
    if (!server::test::PostgresUrl().empty()) GTEST_SKIP() << "one account per run of the suite";
    // Device A: a player with progress races level 1, and the race end uploads the snapshot.
    const std::string a = Device("a");
    const AppResult first = RunOn(a,
                                  "--set-pref l0=1 --set-pref c0=1 --set-pref co=4321 --set-pref c3=1 "
                                  "--set-pref l2=650 --level 1 --script " +
                                      std::string(RR_SOURCE_DIR) + "/tests/scripts/level_1_own_car.txt");
    ASSERT_EQ(first.exit_code, 0) << first.stderr_text;
    ASSERT_EQ(first.report["race"]["end"], "finish");
    const int coins = Pref(first, "co"), level_1 = Pref(first, "l1");
    ASSERT_GT(coins, 4321);  // the race paid
    ASSERT_GT(level_1, 0);
    // What the race end sent: the results with the snapshot of the settled profile.
    const auto& sent = first.report["race"]["uploaded"];
    ASSERT_TRUE(sent.is_object()) << first.report["race"].dump();
    EXPECT_EQ(sent["mode"], "3");
    const auto snapshot = engine::ParseJson(sent.value("save", ""));
    ASSERT_TRUE(snapshot && snapshot->is_object()) << sent.dump();
    EXPECT_EQ((*snapshot)["l1"], level_1);
    EXPECT_EQ((*snapshot)["co"], coins);
    EXPECT_EQ((*snapshot)["c3"], 1);

    // Device B, fresh, with sound off: offered the server's copy, takes it.
    const std::string b = Device("b");
    SameAccount(a, b);
    const AppResult second = RunOn(b, "--set-pref isSound=1 --script " + Choose("save_server"));
    ASSERT_EQ(second.exit_code, 0) << second.stderr_text;
    EXPECT_EQ(Pref(second, "co"), coins);
    EXPECT_EQ(Pref(second, "c3"), 1);
    EXPECT_EQ(Pref(second, "l1"), level_1);
    EXPECT_EQ(Pref(second, "l2"), 650);
    EXPECT_EQ(Pref(second, "isSound"), 1);  // the device's settings stay
    EXPECT_EQ(Pref(second, "is_first_sync"), 1);

    // Device C, fresh with a few coins of its own: keeps them and tells the server.
    const std::string c = Device("c");
    SameAccount(a, c);
    const AppResult third = RunOn(c, "--set-pref co=77 --script " + Choose("save_local"));
    ASSERT_EQ(third.exit_code, 0) << third.stderr_text;
    EXPECT_EQ(Pref(third, "co"), 77);
    EXPECT_EQ(Pref(third, "l1"), -1);
    EXPECT_EQ(Pref(third, "is_first_sync"), 1);

    // Device D, fresh: the server now holds C's copy, with less progress than A's.
    const std::string d = Device("d");
    SameAccount(a, d);
    const AppResult fourth = RunOn(d, "--script " + Choose("save_server"));
    ASSERT_EQ(fourth.exit_code, 0) << fourth.stderr_text;
    EXPECT_EQ(Pref(fourth, "co"), 77);
    EXPECT_EQ(Pref(fourth, "l1"), -1);

    // Device B again: it has synchronised, so its next start opens the title menu without asking.
    const AppResult again = RunOn(b, "--seconds 6");
    ASSERT_EQ(again.exit_code, 0) << again.stderr_text;
    for (const auto& w : Windows(again.report)) EXPECT_NE(w, "w_saves");
}

// Splits a column's text into its lines.
std::vector<std::string> Lines(const engine::Json& text) {
    std::vector<std::string> lines;
    std::istringstream in(text.is_string() ? text.get<std::string>() : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(SavesWindowRunTest, TheSurvivalResultsListThePlayersAroundThisRacesDistance) {
    if (!server::test::PostgresUrl().empty()) GTEST_SKIP() << "ranks every player the shared database holds";
    // Twelve players ahead, their survival bests from 49,375 m down by 625 m each.
    const std::string prepare = "python3 " + std::string(RR_SOURCE_DIR) +
                                "/tools/prepare_players.py --port " + std::to_string(server_.port()) +
                                " --secret " + server_.secret() +
                                " --players 12 --sid-prefix surv >/dev/null";
    ASSERT_EQ(std::system(prepare.c_str()), 0);
    const std::string device = Device("s");
    const AppResult run =
        RunOn(device, "--set-pref l0=1 --set-pref l1=100 --level 10 --seed 3 --seconds 70 --script " +
                          Script("0 scene _survive\n2 press butt_accel\n2.6 release butt_accel\n60 "
                                 "quit\n"));
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const auto& race = run.report["race"];
    ASSERT_TRUE(race["gameover"].get<bool>()) << race.dump();
    const int distance = race["new_distance"].get<int>();
    ASSERT_GT(distance, 0);
    EXPECT_EQ(race["uploaded"].value("survive_current", ""), std::to_string(distance));
    // The five above the player, then the player's row in this race's colour.
    const auto pos = Lines(race["results"]["rating_surv_pos"]);
    const auto names = Lines(race["results"]["rating_surv_name"]);
    const auto distances = Lines(race["results"]["rating_surv_points"]);
    ASSERT_EQ(pos.size(), 6u) << race["results"].dump();
    EXPECT_EQ(pos.front(), "8");
    EXPECT_EQ(pos.back(), "<color=#D9421EFF>13</color>");
    EXPECT_EQ(distances.front(), std::to_string((200000 - 8 * 2500) / 4));
    EXPECT_EQ(distances.back(), "<color=#D9421EFF>" + std::to_string(distance) + "</color>");
    ASSERT_EQ(names.size(), 6u);
    EXPECT_NE(names.back().find("</color>"), std::string::npos);
    EXPECT_EQ(race["results"].value("rating_surv_error_label", "?"), "");
}

}  // namespace
}  // namespace app::test
