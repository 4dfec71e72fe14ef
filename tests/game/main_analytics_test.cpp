// The game's analytics events as Main sends them: the names and values each event of the table
// gives, the ghost race's extra events, and which of them a cheating profile silences.
#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/online/ReplayController.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

class MainAnalyticsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Analytics::Reset();
        Level* level = MakeBareLevel(5);
        level->SetAttempts(3);
        Main::current_level = level;
    }
    void TearDown() override {
        Main::current_level.reset();
        engine::Analytics::Reset();
        GameTest::TearDown();
    }
    // "sink name=value" for every event sent, in order; the value is the design event's.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : engine::Analytics::Sent()) {
            std::string line = e.sink + " " + e.name;
            if (auto it = e.parameters.find("value"); it != e.parameters.end() && e.sink == "design")
                line += "=" + std::to_string(static_cast<int>(std::get<double>(it->second)));
            out.push_back(line);
        }
        return out;
    }
    static const engine::AnalyticsEvent* Custom(const std::string& name) {
        for (const auto& e : engine::Analytics::Sent())
            if (e.sink == "custom" && e.name == name) return &e;
        return nullptr;
    }
    static void FriendsGhost(bool friends) {
        auto* replays = engine::GameObject::Create("replays")->AddComponent<ReplayController>();
        replays->is_friends_replay = friends;
        ReplayController::I = replays;
    }
};

TEST_F(MainAnalyticsTest, AFriendsGhostRaceWonOnLevelFiveSendsItsCompleteWithOne) {
    FriendsGhost(true);
    Main::AnalyticsLevel(LevelStatus::Complete, 800, true, "win", 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"progression Level_5", "design LevelGhostFriendComplete:5=1",
                                                "custom Level_5", "custom LevelFailPerc_5"}));
    const auto* level = Custom("Level_5");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(std::get<std::string>(level->parameters.at("Ghost")), "win");
    EXPECT_TRUE(std::get<bool>(level->parameters.at("GhostIsFriend")));
    EXPECT_EQ(std::get<int64_t>(level->parameters.at("Points")), 800);
    ReplayController::I.reset();
}

TEST_F(MainAnalyticsTest, EachStatusSendsItsProgressionAndTheGhostsEventByWhoseGhostItIs) {
    struct Case {
        LevelStatus status;
        bool ghost, friends;
        const char* result;
        std::vector<std::string> sent;
    } cases[] = {
        {LevelStatus::Start,
         false,
         false,
         "",
         {"progression Level_5", "custom Level_5", "custom LevelFailPerc_5"}},
        {LevelStatus::Start,
         true,
         false,
         "",
         {"progression Level_5", "design LevelGhostGlobalStart:5=0", "custom Level_5",
          "custom LevelFailPerc_5"}},
        {LevelStatus::Complete,
         true,
         false,
         "loss",
         {"progression Level_5", "design LevelGhostGlobalComplete:5=0", "custom Level_5",
          "custom LevelFailPerc_5"}},
        {LevelStatus::Fail,
         false,
         false,
         "loss",
         {"progression Level_5", "design LevelFailPerc:5=42", "custom Level_5", "custom LevelFailPerc_5"}},
        {LevelStatus::Fail,
         true,
         true,
         "loss",
         {"progression Level_5", "design LevelFailPerc:5=42", "design LevelGhostFriendFail:5=0",
          "custom Level_5", "custom LevelFailPerc_5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumToName(c.status)) + (c.ghost ? " ghost" : "") +
                     (c.friends ? " friend" : ""));
        engine::Analytics::Reset();
        FriendsGhost(c.friends);
        Main::AnalyticsLevel(c.status, 10, c.ghost, c.result, 42);
        EXPECT_EQ(Sent(), c.sent);
        const auto* level = Custom("Level_5");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(std::get<std::string>(level->parameters.at("Status")), engine::EnumToName(c.status));
        EXPECT_EQ(std::get<std::string>(level->parameters.at("Ghost")), c.ghost ? c.result : "no");
        EXPECT_EQ(std::get<int64_t>(Custom("LevelFailPerc_5")->parameters.at("Perc")), 42);
    }
    ReplayController::I.reset();
}

TEST_F(MainAnalyticsTest, ACheatingProfileSilencesTheGatedEventsOnly) {
    Main::SET_SecurePlayersPrefs(keys::kCheat, 1);
    Main::AnalyticsLevel(LevelStatus::Complete, 10, false, "", 0);
    Main::AnalyticsLevelCompleteAttempts();
    Main::AnalyticsScreenshotPosted("to_disk");
    Main::AnalyticsAchComplete(3);
    Main::AnalyticsSyncProfile("Server");
    Main::AnalyticsShowSaveFuelWindow(70);
    Main::AnalyticsResetProfile(4);
    EXPECT_TRUE(Sent().empty()) << ::testing::PrintToString(Sent());

    Main::AnalyticsErrors("broken");
    Main::AnalyticsBannerClick("Pause");
    Main::AnalyticsRewarded("Revive");
    Main::AnalyticsCrossPromo("Play");
    Main::Clicked_Rate_Us(4);
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"custom LogError", "design AdmobClick_Pause",
                                        "design RewardedClick_Revive", "design CrossPromoCubeland_Play",
                                        "design Clicked_Rate_Us=4", "custom Clicked_Rate_Us"}));
}

TEST_F(MainAnalyticsTest, TheOtherEventsOfAnHonestProfile) {
    Main::AnalyticsLevelCompleteAttempts();
    Main::AnalyticsScreenshotPosted("to_vk");
    Main::AnalyticsAchComplete(3);
    Main::AnalyticsSyncProfile("Local");
    Main::AnalyticsShowSaveFuelWindow(70);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "design LevelCompleteAttempts_5=3", "custom LevelCompleteAttempts_5",
                          "design ScreenshotPosted_to_vk", "custom ScreenshotPosted", "design AchComplete:3",
                          "custom AchComplete", "design SyncProfile:Local", "custom SyncProfile",
                          "design LevelShowSaveFuelWindow_5=70", "custom LevelShowSaveFuelWindow_5"}));
    EXPECT_EQ(std::get<int64_t>(Custom("LevelCompleteAttempts_5")->parameters.at("Attempts")), 3);
    EXPECT_EQ(std::get<std::string>(Custom("ScreenshotPosted")->parameters.at("Type")), "to_vk");
    EXPECT_EQ(std::get<int64_t>(Custom("AchComplete")->parameters.at("ID")), 3);
    EXPECT_EQ(std::get<int64_t>(Custom("LevelShowSaveFuelWindow_5")->parameters.at("Fuel")), 70);
}

}  // namespace
}  // namespace game::test
