// Achievements: the counters the race end adds to, the progress values read from the levels,
// and the catalogue in the content.
#include <set>

#include "GameTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/world/Achievement.h"

namespace game::test {
namespace {

class AchievementTest : public GameTest {};

// The zero save comes first because a missing key can prove that nothing was written only while
// the profile is untouched.
TEST_F(AchievementTest, SaveCountAddsToTheStoredCounterAndZeroDoesNothing) {
    Achievement::SaveCount(AchivType::ZOMBIES_KILL, 0);
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs("a1c"));
    EXPECT_TRUE(log_.empty());
    engine::Application::SetEditor(true);  // developer logs on
    Achievement::SaveCount(AchivType::ZOMBIES_KILL, 12);
    Achievement::SaveCount(AchivType::ZOMBIES_KILL, 30);
    // 12 and then 30 make 42, so a save adds to what is stored and does not replace it.
    EXPECT_EQ(Achievement::GetCount(AchivType::ZOMBIES_KILL), 42);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("a1c", 0), 42);
    // The log line carries the amount of this one save, 30, not the new total of 42.
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "GarterEvent. ZOMBIES_KILL, value: 30"));
    EXPECT_EQ(Achievement::GetCount(AchivType::CRASH_CAR), 0);  // each type has its own counter
}

TEST_F(AchievementTest, ProgressOfTheLevelAchievementsIsReadFromTheLevels) {
    MakeMenu();
    for (int id = 0; id <= 10; ++id) {
        Level* level = MakeBareLevel(id);
        // These are the goals that the values set below are measured against: on level 1, 10 kills
        // meet the goal of 10 and 5 flips exceed the goal of 2, which gives its two stars.
        level->tasks = {{TaskType::ZombiesKill, 10}, {TaskType::Flips, 2}, {TaskType::BirdsKill, 1}};
        // Points grow with the id so that the sum shows which levels were counted: 0 + 100 + ... +
        // 800 is 3600, while levels 9 and 10 would add 900 and 1000.
        level->SetPoints(100 * id);
    }
    Menu::I->levels[10]->scene_id = "_survive";
    Menu::I->levels[10]->SetDistance(2300);
    Level::SetTaskValue(TaskType::ZombiesKill, 10, 1);  // level 1: two stars
    Level::SetTaskValue(TaskType::Flips, 5, 1);
    Level::SetTaskValue(TaskType::BirdsKill, 1, 8);  // level 8: one star
    Level::SetTaskValue(TaskType::BirdsKill, 1, 0);  // level 0 is not a numbered level
    // Two stars from level 1 and one from level 8; the bird set on level 0 would make it 4 if that
    // level counted.
    EXPECT_EQ(Achievement::GetCount(AchivType::ALL_STARS), 3);
    EXPECT_EQ(Achievement::GetCount(AchivType::GRAND_TOTAL_POINTS), 3600);  // levels 0 to 8
    EXPECT_EQ(Achievement::GetCount(AchivType::SURVIVE_DISTANCE), 2300);
}

TEST_F(AchievementTest, TheContentCatalogueHasEveryEntryOnce) {
    UseRepoContent();
    const auto& catalogue = Achievement::Catalogue();
    ASSERT_EQ(catalogue.size(), 14u) << ErrorText();
    std::set<AchivType> seen;
    for (const auto& entry : catalogue) {
        // insert reports false in second when the id is already in the set, so a duplicate entry
        // fails under its own name.
        EXPECT_TRUE(seen.insert(entry.id).second) << engine::EnumToName(entry.id);
        EXPECT_FALSE(entry.GPGSID.empty()) << engine::EnumToName(entry.id);
        if (entry.is_check_in_PlayerPrefs) {
            EXPECT_GT(entry.count, 0) << engine::EnumToName(entry.id);
        }
    }
    EXPECT_FALSE(seen.count(AchivType::TOTAL_GHOST_RACES));  // a counter only, without an entry
    Achievement* entry = engine::GameObject::Create("ach")->AddComponent<Achievement>();
    entry->id = AchivType::FLIPS;
    ASSERT_TRUE(entry->ApplyCatalogue());
    EXPECT_TRUE(entry->is_check_in_PlayerPrefs);
    EXPECT_EQ(entry->count, Achievement::CatalogueEntry(AchivType::FLIPS)->count);
}

// Nothing calls UseRepoContent here, so there is no catalogue to load; the caller gets an empty
// list and a logged error, and applying an entry returns false.
TEST_F(AchievementTest, AMissingCatalogueIsEmptyWithAnError) {
    EXPECT_TRUE(Achievement::Catalogue().empty());
    EXPECT_FALSE(Errors().empty());
    Achievement* entry = engine::GameObject::Create("ach")->AddComponent<Achievement>();
    EXPECT_FALSE(entry->ApplyCatalogue());
}

}  // namespace
}  // namespace game::test
