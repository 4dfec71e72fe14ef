// Levels: families, names, stars and the per-level progress kept in the profile.
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

// Checks what a Level works out from its id, its task list and the profile: family flags, names,
// star counts, stored values and point totals. A typical test makes a level with a chosen id,
// writes through its setters, then reads back through the getters or straight from the profile,
// which pins the key names as well as the values. The profile, the menu and the static
// Main::current_level are shared between levels, so the tests expect to start with an empty
// profile and no current level. A menu or a current level is set up where the result depends on
// it.
class LevelProgressTest : public GameTest {};

struct FamilyCase {
    int id;
    bool story, extreme, halloween, low_gravity, transport;
};

// The ids sit on both sides of each family boundary: 12/13 for story to extreme, 20/21 for extreme
// to Halloween, 29/30 for Halloween to transport. Flags can overlap, since 29 is both Halloween
// and low gravity.
TEST_F(LevelProgressTest, FamiliesFollowTheId) {
    const FamilyCase cases[] = {
        {0, true, false, false, false, false},  {1, true, false, false, false, false},
        {8, true, false, false, false, false},  {12, true, false, false, false, false},
        {13, false, true, false, false, false}, {20, false, true, false, false, false},
        {21, false, false, true, false, false}, {28, false, false, true, false, false},
        {29, false, false, true, true, false},  {30, false, false, false, false, true},
        {33, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        Level* level = MakeBareLevel(c.id);
        EXPECT_EQ(level->is_story(), c.story) << c.id;
        EXPECT_EQ(level->is_extreme(), c.extreme) << c.id;
        EXPECT_EQ(level->is_halloween(), c.halloween) << c.id;
        EXPECT_EQ(level->is_low_gravity(), c.low_gravity) << c.id;
        EXPECT_EQ(level->is_transport(), c.transport) << c.id;
        EXPECT_FALSE(level->is_survive()) << c.id;
    }
    // Survive depends on the scene name, not on the id ranges above. The name is set after the
    // level is made, so is_survive has to look at it when asked.
    Level* survive = MakeBareLevel(10);
    survive->scene_id = "_survive";
    EXPECT_TRUE(survive->is_survive());
}

// --- names ------------------------------------------------------------------------------------

class LevelNameTest : public LevelProgressTest {
protected:
    // Names are looked up through the Translate component, so it must exist with a language loaded
    // before a test body runs. A failed assertion here makes the test framework skip the body.
    void SetUp() override {
        LevelProgressTest::SetUp();
        Translate* translate = engine::GameObject::Create("services")->AddComponent<Translate>();
        ASSERT_TRUE(translate->Localize("English"));
    }
};

struct NameCase {
    int id;
    const char* key;
    const char* expected;
};

// Story levels show their id, while the other families count from one within their range: 33 - 29
// gives "Transport 4", 29 - 20 gives "Halloween 9" and 20 - 12 gives "Extreme 8".
TEST_F(LevelNameTest, NamesComeFromTheFamilyWordAndNumberOrTheKey) {
    const NameCase cases[] = {
        {33, "", "Transport 4"},
        {30, "", "Transport 1"},
        {29, "", "Halloween 9"},
        {21, "", "Halloween 1"},
        {20, "", "Extreme 8"},
        {15, "", "Extreme 3"},
        {13, "", "Extreme 1"},
        {7, "", "Level 7"},
        {0, "", "Level 0"},
        {12, "", "Level 12"},
        {10, "LVL_NAME_SURVIVE", "Survival"},
        {5, "NO_SUCH_KEY", "error"},  // a missing translation shows the translation layer's text
    };
    for (const auto& c : cases) {
        Level* level = MakeBareLevel(c.id);
        // An empty key selects the family word and number. A non-empty key wins even if it has no
        // translation, so level 5 shows "error" and not "Level 5".
        level->translate_key = c.key;
        EXPECT_EQ(level->GetLevelName(), c.expected) << c.id << " " << c.key;
    }
}

// MakeLevel is used here instead of MakeBareLevel because the test needs a name label to write
// into. The number is 15 - 12 = 3.
TEST_F(LevelNameTest, TheNameIsWrittenIntoTheLabel) {
    Level* level = MakeLevel(15);
    level->TranslateLvlName();
    EXPECT_EQ(level->name_label->text(), "Extreme 3");
}

// This test uses the base fixture, so no Translate component is created. Both routes, by family
// and by key, must then end in the same placeholder.
TEST_F(LevelProgressTest, WithoutTheTranslationLayerTheNameIsAPlaceholder) {
    Level* level = MakeBareLevel(7);
    EXPECT_EQ(level->GetLevelName(), "Level ?");
    level->translate_key = "LVL_NAME_SURVIVE";
    EXPECT_EQ(level->GetLevelName(), "Level ?");
}

// --- stars ------------------------------------------------------------------------------------

struct Task {
    TaskType type;
    // The target to reach. A target of zero or below marks an empty slot, which earns no star even
    // when the stored best is higher.
    int count;
    int best;  // the stored best for that task type
};

struct StarsCase {
    const char* what;
    std::vector<Task> tasks;
    int canisters;  // the stored best canisters
    int expected;
};

// Tasks are counted in list order. A task whose best is at least its target adds one, but a
// canister task replaces the running count with the collected canisters. With 2 canisters first
// and two reached tasks after it the result is 2 + 1 + 1 = 4, so it can exceed the number of
// tasks; with a reached task before 1 canister it is 1, not 2.
TEST_F(LevelProgressTest, StarsCountTheReachedTasks) {
    using T = TaskType;
    const StarsCase cases[] = {
        {"two of three", {{T::ZombiesKill, 50, 60}, {T::Flips, 3, 3}, {T::BirdsKill, 5, 4}}, 0, 2},
        {"none", {{T::ZombiesKill, 50, 0}, {T::Flips, 3, 0}, {T::BirdsKill, 5, 0}}, 0, 0},
        {"all", {{T::ZombiesKill, 50, 50}, {T::Flips, 3, 9}, {T::BirdsKill, 5, 5}}, 0, 3},
        {"canisters set the count",
         {{T::FuelCanister, 3, 0}, {T::ZombiesKill, 20, 0}, {T::Flips, 2, 0}},
         2,
         2},
        {"later tasks add to the canisters",
         {{T::FuelCanister, 3, 0}, {T::ZombiesKill, 20, 25}, {T::Flips, 2, 2}},
         2,
         4},
        {"canisters replace earlier stars", {{T::ZombiesKill, 10, 10}, {T::FuelCanister, 3, 0}}, 1, 1},
        {"pumpkins never give a star",
         {{T::PumpkinsKill, 20, 25}, {T::ZombiesKill, 30, 30}, {T::Flips, 2, 0}},
         0,
         1},
        {"empty slots give nothing",
         {{T::ZombiesKill, 0, 10}, {T::Flips, -1, 3}, {T::BirdsKill, 5, 5}},
         0,
         1},
    };
    // Task values can rise but not fall, so sharing one id would leak results between cases: the
    // 60 zombies of the first case would meet the target of 50 in the second.
    int id = 40;
    for (const auto& c : cases) {
        Level* level = MakeBareLevel(++id);  // each case its own profile keys
        level->tasks.clear();
        for (const auto& t : c.tasks) {
            level->tasks.push_back({t.type, t.count});
            // A best of 0 leaves no key behind, and the later read then falls back to 0.
            Level::SetTaskValue(t.type, t.best, level->id);
        }
        // The canister count has its own key, apart from the task values. That is why a canister
        // task with a stored best of 0 can still give two stars.
        level->SetFuelCanisters(c.canisters);
        EXPECT_EQ(level->GetCurrentStars(false), c.expected) << c.what;
    }
}

// A CarController in the scene switches the canister source from the profile to the car. The
// stored 1 has to be checked before the car is created; afterwards the car's 3 counts, and the
// other two tasks add nothing because no best is stored for them.
TEST_F(LevelProgressTest, DuringARaceTheCanistersAreTheCarsLiveCount) {
    Level* level = MakeBareLevel(30);
    level->tasks = {{TaskType::FuelCanister, 3}, {TaskType::ZombiesKill, 20}, {TaskType::Flips, 2}};
    level->SetFuelCanisters(1);
    EXPECT_EQ(level->GetCurrentStars(false), 1);

    CarController* car = engine::GameObject::Create("car")->AddComponent<CarController>();
    car->fuel_canisters_collected = 3;
    EXPECT_EQ(level->GetCurrentStars(false), 3);
}

// Icons fill from the left by number of stars, not by task. Zombies (31 of 30) and birds (4 of 4)
// are reached and flips are not, yet icons 0 and 1 are opaque and icon 2 is the faded one.
TEST_F(LevelProgressTest, StarIconsShowEarnedStarsInFull) {
    MakeMenu();
    Level* level = MakeLevel(3);
    level->tasks = {{TaskType::ZombiesKill, 30}, {TaskType::Flips, 2}, {TaskType::BirdsKill, 4}};
    Level::SetTaskValue(TaskType::ZombiesKill, 31, 3);
    Level::SetTaskValue(TaskType::BirdsKill, 4, 3);

    EXPECT_EQ(level->GetCurrentStars(true), 2);
    EXPECT_FLOAT_EQ(level->stars[0]->material()->GetColor("_Color").a, 1.0f);
    EXPECT_FLOAT_EQ(level->stars[1]->material()->GetColor("_Color").a, 1.0f);
    EXPECT_FLOAT_EQ(level->stars[2]->material()->GetColor("_Color").a, 0.4f);
}

TEST_F(LevelProgressTest, TheCurrentLevelFillsTheMapPanel) {
    Menu* menu = MakeMenu();
    for (int i = 0; i < 3; ++i) {
        // The panel is addressed by task index, so it needs a label and a star for each of the
        // level's three tasks.
        menu->map_panel_task_labels.push_back(MakeTextMesh("task_label"));
        menu->map_panel_stars.push_back(
            engine::GameObject::Create("panel_star")->AddComponent<engine::MeshRenderer>());
    }
    Level* level = MakeLevel(21);
    level->tasks = {{TaskType::PumpkinsKill, 10}, {TaskType::ZombiesKill, 30}, {TaskType::Flips, 2}};
    Level::SetTaskValue(TaskType::ZombiesKill, 45, 21);  // more than needed: shown clamped
    Level::SetTaskValue(TaskType::Flips, 1, 21);
    // The map panel describes the current level, so this has to be set before the stars are
    // refreshed.
    Main::current_level = level;

    EXPECT_EQ(level->GetCurrentStars(true), 1);
    // Pumpkins give no star, so their slot shows dashes instead of a count. The single star comes
    // from the second task but still lights the first panel star.
    EXPECT_EQ(menu->map_panel_task_labels[0]->text(), "---");
    EXPECT_EQ(menu->map_panel_task_labels[1]->text(), "30/30");
    EXPECT_EQ(menu->map_panel_task_labels[2]->text(), "1/2");
    EXPECT_EQ(menu->map_panel_stars[0]->material()->GetColor("_Color"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(menu->map_panel_stars[1]->material()->GetColor("_Color"), menu->inactive_color);
}

// --- progress ---------------------------------------------------------------------------------

TEST_F(LevelProgressTest, TaskValuesOnlyEverRise) {
    Level::SetTaskValue(TaskType::ZombiesKill, 12, 4);
    EXPECT_EQ(Level::GetTaskValue(TaskType::ZombiesKill, 4), 12);
    // The task type goes into the key as its number: 0 for ZombiesKill, and 1 for Flips and 2 for
    // BirdsKill in the tests below. Reordering the enum would detach the bests already stored in
    // profiles.
    EXPECT_EQ(PlayerPrefs::GetInt("l4t0"), 12);  // "l" + id + "t" + task type

    // Equal, lower and negative values leave the 12 in place, so a caller can report a result
    // without comparing it to the stored best first.
    Level::SetTaskValue(TaskType::ZombiesKill, 12, 4);
    Level::SetTaskValue(TaskType::ZombiesKill, 5, 4);
    Level::SetTaskValue(TaskType::ZombiesKill, -3, 4);
    EXPECT_EQ(Level::GetTaskValue(TaskType::ZombiesKill, 4), 12);

    Level::SetTaskValue(TaskType::ZombiesKill, 13, 4);
    EXPECT_EQ(Level::GetTaskValue(TaskType::ZombiesKill, 4), 13);
    EXPECT_EQ(Level::GetTaskValue(TaskType::Flips, 4), 0);  // each type on its own
}

// A missing value already reads as 0, so the getter could not show the difference; the key itself
// has to be checked.
TEST_F(LevelProgressTest, ZeroIsNeverStoredAsATaskValue) {
    Level::SetTaskValue(TaskType::Flips, 0, 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("l4t1"));
}

// Without an id the calls use Main::current_level as it is at that moment. With no current level
// the write is dropped and the read gives 0.
TEST_F(LevelProgressTest, TaskValuesDefaultToTheCurrentLevel) {
    Level* level = MakeBareLevel(6);
    Level::SetTaskValue(TaskType::BirdsKill, 3);  // no current level: nowhere to write
    EXPECT_FALSE(PlayerPrefs::HasKey("l6t2"));
    EXPECT_EQ(Level::GetTaskValue(TaskType::BirdsKill), 0);

    Main::current_level = level;
    Level::SetTaskValue(TaskType::BirdsKill, 3);
    EXPECT_EQ(Level::GetTaskValue(TaskType::BirdsKill, 6), 3);
    EXPECT_EQ(Level::GetTaskValue(TaskType::BirdsKill), 3);
}

// IncrementAttempts stores the new count and returns it, so the first call gives 1. SetAttempts
// replaces the count outright, and the next increment goes on from there: 10 becomes 11.
TEST_F(LevelProgressTest, AttemptsCountUp) {
    Level* level = MakeBareLevel(2);
    EXPECT_EQ(level->GetAttempts(), 0);
    EXPECT_EQ(level->IncrementAttempts(), 1);
    EXPECT_EQ(level->IncrementAttempts(), 2);
    EXPECT_EQ(level->GetAttempts(), 2);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l2att", 0), 2);
    level->SetAttempts(10);
    EXPECT_EQ(level->IncrementAttempts(), 11);
}

// Points use the bare "l31" and the other values add a suffix. Suffixes must stay distinct, also
// from task keys: "l31t" is the race time while "l31t0" would be a task value. Every number
// differs, so two swapped keys would show up. The Halloween total is static and has one key for
// the whole profile.
TEST_F(LevelProgressTest, EachValueHasItsOwnKey) {
    Level* level = MakeBareLevel(31);
    level->SetPoints(1500);
    level->SetRaceTime(6543);
    level->SetDistance(870);
    level->SetPumpkins(12);
    level->SetFuelCanisters(3);
    level->SetRandomLevelPath("0;1;2");
    Level::SetTotalHalloweenAttemps(9);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l31", 0), 1500);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l31t", 0), 6543);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l31d", 0), 870);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l31p", 0), 12);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l31c", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetString("l31_random_path"), "0;1;2");  // plain text
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("hlwn_total_att", 0), 9);
    EXPECT_EQ(level->GetRaceTime(), 6543);
    EXPECT_EQ(level->GetDistance(), 870);
    EXPECT_EQ(level->GetPumpkins(), 12);
    EXPECT_EQ(level->GetFuelCanisters(), 3);
    EXPECT_EQ(level->GetRandomLevelPath(), "0;1;2");
    EXPECT_EQ(Level::GetTotalHalloweenAttemps(), 9);
}

// Path and points are separate entries with separate deletes, so a caller dropping a pending
// replay has to delete both.
TEST_F(LevelProgressTest, ThePendingReplayIsAPlainPathAndSecurePointsUntilDeleted) {
    Level* level = MakeBareLevel(4);
    Level* other = MakeBareLevel(5);
    EXPECT_FALSE(level->HasReplayPathTEMP());
    EXPECT_EQ(level->GetReplayPathTEMP(), "");
    EXPECT_EQ(level->GetReplayPointsTEMP(), 0);

    level->SetReplayPathTEMP("1.5i12.25i0");
    level->SetReplayPointsTEMP(840);
    EXPECT_TRUE(level->HasReplayPathTEMP());
    EXPECT_EQ(level->GetReplayPathTEMP(), "1.5i12.25i0");
    EXPECT_EQ(level->GetReplayPointsTEMP(), 840);
    EXPECT_EQ(PlayerPrefs::GetString("l4replay"), "1.5i12.25i0");  // plain text
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l4replay_points", 0), 840);
    EXPECT_FALSE(other->HasReplayPathTEMP());

    // Points edited outside the game fall back to none.
    PlayerPrefs::SetInt("l4replay_points", 9999);
    // The direct write changes the number but not the hash stored beside it, so the secure read
    // finds a mismatch and returns its default of 0.
    EXPECT_EQ(level->GetReplayPointsTEMP(), 0);
    // Puts a valid value back, so that the 0 read after the delete comes from the deletion and not
    // from the mismatch.
    level->SetReplayPointsTEMP(840);

    level->DeleteReplayPathTEMP();
    level->DeleteReplayPointsTEMP();
    EXPECT_FALSE(level->HasReplayPathTEMP());
    EXPECT_EQ(level->GetReplayPathTEMP(), "");
    EXPECT_EQ(level->GetReplayPointsTEMP(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("l4replay_points"));
    // A secure value is a pair of keys, and deleting it has to remove the hash as well.
    EXPECT_FALSE(PlayerPrefs::HasKey("l4replay_points_hash"));
}

// The target is found by task type, not by position, and is looked up again on each call. A level
// without a pumpkin task gives 0.
TEST_F(LevelProgressTest, ThePumpkinTargetIsThePumpkinTasksCount) {
    Level* level = MakeBareLevel(22);
    level->tasks = {{TaskType::ZombiesKill, 30}, {TaskType::PumpkinsKill, 12}};
    EXPECT_EQ(level->GetPumkinsMAX(), 12);
    level->tasks = {{TaskType::ZombiesKill, 30}};
    EXPECT_EQ(level->GetPumkinsMAX(), 0);
}

// The menu is made before the levels because the total depends on it. The sum is 9 x 100 + (0 + 1
// + ... + 8) = 900 + 36 = 936.
TEST_F(LevelProgressTest, GrandTotalSumsTheStoryLevelsZeroToEight) {
    MakeMenu();
    std::vector<Level*> levels;
    for (int id = 0; id <= 10; ++id) levels.push_back(MakeBareLevel(id));
    for (int id = 0; id <= 10; ++id) levels[static_cast<size_t>(id)]->SetPoints(100 + id);
    // 100 + 101 + ... + 108; levels 9 and 10 do not count.
    EXPECT_EQ(Level::GrandTotalPoints(false), 936);
    EXPECT_EQ(Level::GrandTotalPoints(true), 936);

    // Written behind the cache's back: only the uncached total sees it.
    Main::SET_SecurePlayersPrefs("l3", 1003);
    EXPECT_EQ(Level::GrandTotalPoints(true), 936);
    // Level 3 went from 103 to 1003, which adds 900: 936 + 900 = 1836. Passing true accepts the
    // total remembered from the earlier call.
    EXPECT_EQ(Level::GrandTotalPoints(false), 1836);
}

// The 500 points are in the profile, but without a menu the sum has no levels to go through and
// stays at 0 instead of failing.
TEST_F(LevelProgressTest, GrandTotalWithoutAMenuIsZero) {
    MakeBareLevel(1)->SetPoints(500);
    EXPECT_EQ(Level::GrandTotalPoints(false), 0);
}

}  // namespace
}  // namespace game::test
