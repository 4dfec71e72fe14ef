// Task records on the levels past the story: each level of the map has a car it is made for, a
// race finished in that car keeps the level's task values in the profile, and the map reads them
// back as stars once the profile has been closed and opened again.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/io/Json.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;

// --- the car each level is made for ------------------------------------------------------------

class LevelOwnCarTest : public LoadedGameTest<> {};

// The catalogue names the car each level is made for (the level report races it, and a player
// is shown it in the garage); the game must count that car as the level's own and choose it when
// the garage opens on the level. The tutorial's car and the levels that draw or fix theirs in the
// game (random, survival) are left out.
TEST_F(LevelOwnCarTest, EveryLevelsOwnCarIsTheCarTheCatalogueMadeItFor) {
    std::ifstream in(engine::Resources::ContentRoot() / "data" / "level_catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json catalogue = engine::ParseJson(text.str()).value_or(engine::Json());
    ASSERT_TRUE(catalogue["levels"].is_array());
    int checked = 0;
    for (const auto& entry : catalogue["levels"]) {
        const int id = entry["id"].get<int>();
        if (id == 0 || !entry.contains("car")) continue;
        const int car = entry["car"].get<int>();
        Level* level = Menu::I->levels[static_cast<size_t>(id)].get();
        ASSERT_TRUE(level) << id;
        EXPECT_EQ(level->OwnCarId(), car) << "level " << id;
        Main::current_level = level;
        Main::current_car_id = car == 0 ? 1 : 0;  // some other car to start from
        Menu::I->ChooseCarForLevel();
        EXPECT_EQ(Main::current_car_id, car) << "the garage on level " << id;
        checked++;
    }
    EXPECT_GT(checked, 20) << "the catalogue lists the hand-made levels with their cars";
}

// --- a race's tasks kept over a restart --------------------------------------------------------

struct TaskRecordCase {
    const char* name;
    int level_id;
    int car_id;
    int zombies, flips, birds;  // what the race counted
    // What the profile keeps afterwards for ZombiesKill, Flips and BirdsKill (0: nothing kept).
    int kept_zombies, kept_flips, kept_birds;
    int stars;  // besides a transport level's canisters, which are a star each
};

class LevelTaskRecordTest : public RaceOn<::testing::TestWithParam<TaskRecordCase>> {
protected:
    void SetUp() override {
        RaceOn::SetUp();
        if (HasFatalFailure()) return;
        dir_ = fs::temp_directory_path() /
               ("rr-task-records-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().level_id));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_ / "prefs.sqlite"));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        RaceOn::TearDown();
        fs::remove_all(dir_);
    }

    fs::path dir_;
};

TEST_P(LevelTaskRecordTest, AFinishedRaceKeepsItsTasksAndTheMapShowsThemAsStarsAfterARestart) {
    const TaskRecordCase& c = GetParam();
    StartRace(c.level_id, "test_flat_road", c.car_id);
    ASSERT_FALSE(HasFatalFailure());
    // The flat road's 600 m on the throttle; the race's counts are put in once it runs.
    for (int i = 0; i < 90 * kFps && !CarController::is_gameover; ++i) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
        if (i == 30) {
            car_->zombies_kill = c.zombies;
            car_->total_flips = c.flips;
            car_->birds_kill = c.birds;
        }
    }
    Hold(Menu::I->butt_accel, false);
    ASSERT_TRUE(CarController::is_finished) << c.name << ": the race ended " << car_->end_cause;
    const int canisters = Main::current_level->GetFuelCanisters();
    // The Slogger brings its tub home full on the flat road; the showroom car in the garage
    // carries none, and the map must not read its count for the level's.
    EXPECT_EQ(canisters, c.level_id >= 30 ? 3 : 0) << c.name;

    // Back in the garage, with the profile closed and opened again from its file.
    engine::SceneManager::LoadSceneNow("garage");
    Frames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "garage");
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir_ / "prefs.sqlite"));

    const int id = c.level_id;
    EXPECT_EQ(Level::GetTaskValue(TaskType::ZombiesKill, id), c.kept_zombies) << c.name;
    EXPECT_EQ(Level::GetTaskValue(TaskType::Flips, id), c.kept_flips) << c.name;
    EXPECT_EQ(Level::GetTaskValue(TaskType::BirdsKill, id), c.kept_birds) << c.name;
    EXPECT_EQ(Main::HAS_KeyPlayersPrefs(keys::LevelTask(id, static_cast<int>(TaskType::BirdsKill))),
              c.kept_birds > 0)
        << c.name;

    Level& level = *Menu::I->levels[static_cast<size_t>(id)];
    const int stars = level.GetCurrentStars(true);
    EXPECT_EQ(stars, c.stars + canisters) << c.name << " with " << canisters << " canisters";
    // The level's own three icons on the map: earned ones in full, the rest faded.
    for (int n = 0; n < 3; ++n)
        EXPECT_FLOAT_EQ(level.stars[static_cast<size_t>(n)]->material()->GetColor("_Color").a,
                        n < stars ? 1.0f : 0.4f)
            << c.name << " star " << n + 1;
}

// Tasks per level (catalogue): 20 ZombiesKill 110, Flips 6, BirdsKill 7; 12 ZombiesKill 20,
// Flips 3, BirdsKill 2; 29 PumpkinsKill 26, ZombiesKill 70, Flips 4; 33 FuelCanister 3,
// ZombiesKill 50, Flips 5.
INSTANTIATE_TEST_SUITE_P(
    HighLevels, LevelTaskRecordTest,
    ::testing::Values(
        // 110 of 110 zombies and 6 of 6 flips; 3 of 7 birds kept but short.
        TaskRecordCase{"extreme_8_justice", 20, 7, 110, 6, 3, 110, 6, 3, 2},
        // Another car than the level's own keeps nothing.
        TaskRecordCase{"extreme_8_veteran", 20, 0, 110, 6, 3, 0, 0, 0, 0},
        // The scrapyard, past the story's pairing of level n with car n - 1, names Justice.
        TaskRecordCase{"scrapyard_justice", 12, 7, 25, 0, 2, 25, 0, 2, 2},
        // 70 of 70 zombies; 1 of 4 flips. Pumpkins never give a star.
        TaskRecordCase{"halloween_9_car_8", 29, 8, 70, 1, 0, 70, 1, 0, 1},
        // 50 of 50 zombies, 5 of 5 flips, on top of the canisters brought home.
        TaskRecordCase{"transport_4_slogger", 33, 2, 50, 5, 0, 50, 5, 0, 2}),
    [](const ::testing::TestParamInfo<TaskRecordCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
