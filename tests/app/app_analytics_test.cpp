// What a player's races leave in the two analytics sinks of the profile folder: the engine's
// events file (JSON lines) and the service's queue, read back as files after the run; a profile
// marked as having used developer cheats sends no level events, but its logged errors still go out.
// Also the achievement a race completes: counted from the race end, obtained, reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRun.h"
#include "engine/services/AnalyticsQueue.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

class AnalyticsRunTest : public AppRunTest {
protected:
    // Level 1's record on the flat strip: the throttle held reaches the finish.
    AppResult FinishedRace(const std::string& extra = "") {
        return Run("--headless --seed 3 --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() + " " +
                   extra + " --level 1:test_flat --script " +
                   Script("0 scene test_flat\n2 press butt_accel\n40 quit\n"));
    }
    fs::path EventsFile() const { return fs::path(Profile()) / "analytics" / "events.jsonl"; }

    std::vector<engine::Json> Events() const {
        std::vector<engine::Json> lines;
        std::ifstream in(EventsFile());
        for (std::string text; std::getline(in, text);)
            lines.push_back(engine::ParseJson(text).value_or(engine::Json("unreadable: " + text)));
        return lines;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e.value("name", std::string("?")));
        return names;
    }
    std::vector<engine::Json> Queued() const {
        engine::AnalyticsQueue queue;
        EXPECT_TRUE(queue.Open(fs::path(Profile()) / "analytics" / "queue.db"));
        std::vector<engine::Json> events;
        for (const auto& text : queue.Peek(queue.size()))
            events.push_back(engine::ParseJson(text).value_or(engine::Json()));
        return events;
    }
    // A link in the player's settings that is not a web address: pressing it logs an error.
    AppResult PressABrokenLink() {
        const fs::path config = dir_ / "config" / "rotten-road";
        fs::create_directories(config);
        std::ofstream(config / "rotten-road.ini") << "[links]\nmain_youtube=file:///nowhere\n";
        return Run("--headless --seed 3 --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() +
                       " --script " + Script("1 tap main_info\n2 tap main_youtube\n3 quit\n"),
                   "XDG_CONFIG_HOME=" + (dir_ / "config").string() + " ");
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(AnalyticsRunTest, AFinishedRaceWritesItsLevelEventsToBothSinks) {
    AppResult r = FinishedRace();
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    ASSERT_EQ(r.report["race"]["end"], "finish");
    std::vector<engine::Json> events = Events();
    std::vector<std::string> level;
    for (const auto& e : events) {
        EXPECT_EQ(e["time"].get<std::string>().rfind("2026-06-15T10:00:", 0), 0u) << e.dump();
        if (e["name"] == "Level_1") level.push_back(e["parameters"]["Status"].get<std::string>());
    }
    EXPECT_EQ(level, (std::vector<std::string>{"Start", "Complete"})) << "the race start and its end";
    std::vector<int> percents;
    for (const auto& e : events)
        if (e["name"] == "LevelFailPerc_1") percents.push_back(e["parameters"]["Perc"].get<int>());
    EXPECT_EQ(percents, (std::vector<int>{0, 0})) << "a finished race sends no distance share";

    std::vector<std::string> progression;
    for (const auto& e : Queued())
        if (e["kind"] == "progression" && e["name"] == "Level_1")
            progression.push_back(e["parameters"]["status"].get<std::string>());
    EXPECT_EQ(progression, (std::vector<std::string>{"Start", "Complete"}));
}

TEST_F(AnalyticsRunTest, ACheatingProfileSendsNoLevelEventsButItsErrorsStillGoOut) {
    AppResult r = FinishedRace("--set-pref cheat=1");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    ASSERT_EQ(r.report["race"]["end"], "finish");
    for (const auto& name : Names()) EXPECT_EQ(name.rfind("Level", 0), std::string::npos) << name;
    for (const auto& e : Queued())
        EXPECT_EQ(e["name"].get<std::string>().rfind("Level", 0), std::string::npos);

    r = PressABrokenLink();
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    std::vector<engine::Json> events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "LogError");
    EXPECT_EQ(events.back()["parameters"]["Error"],
              "The link 'main_youtube' is not a web address: file:///nowhere");
}

TEST_F(AnalyticsRunTest, AScriptedRaceThatKillsEnoughZombiesUnlocksTheAchievementOnce) {
    // Level 1 from a fresh profile kills more than five zombies on the way to the tunnel.
    const std::string race = "--headless --seed 3 --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() +
                             " --level 1 --script " + std::string(RR_SOURCE_DIR) +
                             "/tests/scripts/level_1.txt";
    AppResult r = Run(race + " --set-pref a1c=995");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const int kills = r.report["race"]["zombies_kill"].get<int>();
    ASSERT_GE(kills, 5);
    EXPECT_EQ(r.report["profile"]["a1c"]["value"], 995 + kills);
    EXPECT_EQ(r.report["profile"]["a1"]["value"], 1) << "obtained for good";
    EXPECT_EQ(Count(Names(), "AchComplete"), 1);

    r = Run(race);  // a second race on the same profile
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["profile"]["a1"]["value"], 1);
    EXPECT_EQ(Count(Names(), "AchComplete"), 1) << "not reported again";
}

}  // namespace
}  // namespace app::test
