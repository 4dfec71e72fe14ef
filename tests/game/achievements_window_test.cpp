// The achievements window on the real content: every entry of the list evaluated from the
// profile and the levels, obtained once for good (and reported once), its description with the
// target and the coloured progress, the summary, and the results' sign for a new achievement.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LoadedGameTest.h"
#include "RaceTest.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

class AchievementsWindowTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest<>::SetUp();
        engine::Analytics::Reset();
    }
    static Achievement* Entry(AchivType id) {
        for (auto& entry : Menu::I->achievements)
            if (entry && entry->id == id) return entry.get();
        return nullptr;
    }
    static int Reported(AchivType id) {
        const std::string name = "AchComplete:" + std::to_string(static_cast<int>(id));
        const auto& sent = engine::Analytics::Sent();
        return static_cast<int>(std::count_if(
            sent.begin(), sent.end(), [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
    }
    static std::string Summary() { return Menu::I->achievements_count_label->text(); }
    static void SetCounter(AchivType id, int value) {
        Main::SET_SecurePlayersPrefs(keys::Achievement(static_cast<int>(id), keys::kAchievementCount), value);
    }
};

TEST_F(AchievementsWindowTest, TheWindowListsTheFourteenEntriesWithTheirTargetsFromTheCatalogue) {
    ASSERT_EQ(Menu::I->achievements.size(), 14u);
    std::set<AchivType> ids;
    for (auto& entry : Menu::I->achievements) {
        ASSERT_TRUE(entry);
        ids.insert(entry->id);
        EXPECT_EQ(entry->count, Achievement::CatalogueEntry(entry->id)->count)
            << engine::EnumToName(entry->id);
    }
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_FALSE(ids.count(AchivType::TOTAL_GHOST_RACES));
    EXPECT_EQ(Summary(), "0/14") << "a fresh profile has none";
}

TEST_F(AchievementsWindowTest, ACounterEntryIsObtainedAtItsTargetOnceAndForGood) {
    Achievement* zombies = Entry(AchivType::ZOMBIES_KILL);
    ASSERT_TRUE(zombies);
    SetCounter(AchivType::ZOMBIES_KILL, zombies->count - 1);
    Menu::I->UpdateAchievements();
    EXPECT_FALSE(zombies->status);
    EXPECT_EQ(zombies->additional_label_stat->text(), std::to_string(zombies->count - 1));

    SetCounter(AchivType::ZOMBIES_KILL, zombies->count);
    Menu::I->UpdateAchievements();
    EXPECT_TRUE(zombies->status);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("a1", 0), 1);
    EXPECT_EQ(Summary(), "1/14");
    EXPECT_EQ(Reported(AchivType::ZOMBIES_KILL), 1);

    Menu::I->UpdateAchievements();
    EXPECT_EQ(Reported(AchivType::ZOMBIES_KILL), 1) << "an obtained entry is not reported again";
    EXPECT_EQ(Summary(), "1/14");
}

TEST_F(AchievementsWindowTest, ACounterEntryWithoutATargetShowsItsCounterButNeverChanges) {
    Achievement* flips = Entry(AchivType::FLIPS);
    ASSERT_TRUE(flips);
    flips->count = 0;
    SetCounter(AchivType::FLIPS, 500);
    Menu::I->UpdateAchievements();
    EXPECT_EQ(flips->additional_label_stat->text(), "500");
    EXPECT_FALSE(flips->status);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("a2", 0), 0);
}

TEST_F(AchievementsWindowTest, TheLevelEntriesFollowTheLevelsPoints) {
    Menu::I->UpdateAchievements();
    EXPECT_FALSE(Entry(AchivType::FIRST_LVL)->status);
    Level::FindById(0)->SetPoints(10);
    for (int id = 1; id <= 8; ++id) {
        Level* level = Level::FindById(id);
        ASSERT_TRUE(level);
        for (const LevelTasks& task : level->tasks) Level::SetTaskValue(task.type, task.count, id);
        if (id != 5) level->SetPoints(100);  // level 5 has its stars but no points
    }
    Menu::I->UpdateAchievements();
    EXPECT_TRUE(Entry(AchivType::FIRST_LVL)->status);
    EXPECT_TRUE(Entry(AchivType::ANY_LVL_3_STARS)->status);
    EXPECT_FALSE(Entry(AchivType::ALL_LVLS)->status);
    EXPECT_FALSE(Entry(AchivType::ALL_STARS)->status) << "a story level without points keeps it";
    Level::FindById(5)->SetPoints(100);
    Menu::I->UpdateAchievements();
    EXPECT_TRUE(Entry(AchivType::ALL_LVLS)->status);
    EXPECT_TRUE(Entry(AchivType::ALL_STARS)->status);
}

TEST_F(AchievementsWindowTest, TheDescriptionNamesTheTargetAndColoursTheProgressFromRedToGreen) {
    Achievement* zombies = Entry(AchivType::ZOMBIES_KILL);
    ASSERT_TRUE(zombies);
    Menu::I->ach_green_color = engine::Color(0, 1, 0, 1);
    zombies->count = 50;
    SetCounter(AchivType::ZOMBIES_KILL, 30);
    zombies->TranslateTM();
    std::string desc = zombies->desc->text();
    while (!desc.empty() && desc.back() == ' ') desc.pop_back();
    // 60 % of the way from red (FF0000) to green (00FF00): 0.4 and 0.6 of 255.
    const std::string progress = "<color=#669900>30</color>/50";
    ASSERT_GE(desc.size(), progress.size());
    EXPECT_EQ(desc.substr(desc.size() - progress.size()), progress) << desc;
    EXPECT_NE(desc.find("50"), std::string::npos);
    EXPECT_EQ(desc.find("[x]"), std::string::npos);
    EXPECT_EQ(zombies->title->text(), Translate::I->DoTranslate("ACH_ZOMBIES_KILL"));
    EXPECT_NE(zombies->title->text(), "error");
}

TEST_F(AchievementsWindowTest, AProfileResetClearsTheObtainedEntries) {
    SetCounter(AchivType::ZOMBIES_KILL, Entry(AchivType::ZOMBIES_KILL)->count);
    Menu::I->UpdateAchievements();
    ASSERT_EQ(Summary(), "1/14");
    Menu::I->ResetProfile(true, false);
    EXPECT_EQ(Summary(), "0/14");
    EXPECT_FALSE(Entry(AchivType::ZOMBIES_KILL)->status);
    EXPECT_EQ(Achievement::total_completed, 0);
}

TEST_F(AchievementsWindowTest, AfterARaceTheResultsSignShowsOnlyWhenAnEntryWasNewlyObtained) {
    ASSERT_TRUE(Menu::I->complete_ach_unlock);
    Menu::I->UpdateAchievements();  // the garage's refresh remembers the count
    Menu::is_garage = false;
    SetCounter(AchivType::BIRDS_KILL, Entry(AchivType::BIRDS_KILL)->count);
    Menu::I->UpdateAchievements();
    EXPECT_TRUE(Menu::I->complete_ach_unlock->activeSelf());
    Menu::I->UpdateAchievements();  // the next race adds nothing
    EXPECT_FALSE(Menu::I->complete_ach_unlock->activeSelf());
}

// Races on the flat strip under level 1's record, with the Veteran: the race end counts the kills
// into the achievement's counter, and the results show the sign for a new one.
class AchievementRaceTest : public RaceOn<> {
protected:
    static constexpr int kFps = 60;
    static constexpr int kVeteran = 0;

    // Drives to the finish with `kills` zombies counted, and waits for the results window.
    void RaceKilling(int kills) {
        StartRace(1, "test_flat_road", kVeteran);
        ASSERT_FALSE(HasFatalFailure());
        CarController::I->zombies_kill = kills;
        for (int i = 0; i < 60 * kFps && !CarController::is_gameover; ++i) {
            Hold(Menu::I->butt_accel, true);
            Frames(1);
        }
        Hold(Menu::I->butt_accel, false);
        ASSERT_TRUE(CarController::is_finished);
        for (int i = 0; i < 20 * kFps && !CarController::I->is_show_results_window; ++i) Frames(1);
        ASSERT_TRUE(CarController::I->is_show_results_window);
    }
    static bool SignShown() {
        return Menu::I->complete_ach_unlock && Menu::I->complete_ach_unlock->activeInHierarchy();
    }
    static Achievement* Zombies() {
        for (auto& entry : Menu::I->achievements)
            if (entry && entry->id == AchivType::ZOMBIES_KILL) return entry.get();
        return nullptr;
    }
};

TEST_F(AchievementRaceTest, ARaceThatReachesTheZombieTargetUnlocksItAndOnlyThatRaceShowsTheSign) {
    engine::Analytics::Reset();
    ASSERT_TRUE(Zombies());
    const int target = Zombies()->count;
    Main::SET_SecurePlayersPrefs("a1c", target - 3);
    Menu::I->UpdateAchievements();

    RaceKilling(4);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("a1c", 0), target + 1);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("a1", 0), 1);
    EXPECT_TRUE(SignShown()) << "the results mark the new achievement";
    EXPECT_TRUE(Zombies()->status) << "the window lists it as done";

    Menu::I->ExitToGarage();
    for (int i = 0; i < 10 * kFps && engine::SceneManager::GetActiveScene().name != "garage"; ++i) Frames(1);
    Frames(5);
    RaceKilling(2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(SignShown()) << "a second race has nothing new";
    EXPECT_TRUE(Zombies()->status);
    int reports = 0;
    for (const auto& e : engine::Analytics::Sent()) reports += e.name == "AchComplete:1";
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace game::test
