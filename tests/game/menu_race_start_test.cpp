// From the garage's GO to a car on the start line: the car choice, the fuel it costs, the
// loading delay and the gravity of the level.
#include "LoadedGameTest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {
namespace {

class RaceStartTest : public test::LoadedGameTest<> {
protected:
    static Level* LevelWithId(int id) { return Menu::I->levels[static_cast<size_t>(id)].get(); }
};

TEST_F(RaceStartTest, AFreshProfileShowsTheTutorialCar) {
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "garage");
    ASSERT_TRUE(Main::instance_car);
    EXPECT_EQ(Main::current_car_id, static_cast<int>(CarName::HarvesterVR1));
    EXPECT_EQ(Main::instance_car->name(), "HarvesterVR1(Clone)");
}

TEST_F(RaceStartTest, OnceTheFirstLevelHasPointsTheChosenCarShowsAndIsRemembered) {
    LevelWithId(0)->SetPoints(120);
    Main::current_car_id = static_cast<int>(CarName::HarvesterVR1);
    Menu::I->RespawnCar();
    EXPECT_EQ(Main::current_car_id, 0);  // the tutorial car gives way to the first car
    ASSERT_TRUE(Main::instance_car);
    EXPECT_EQ(Main::instance_car->name(), "Veteran(Clone)");
    Car::BuyCar(0);
    Menu::I->RespawnCar();
    EXPECT_EQ(Car::GetLastCarID(), 0);
}

TEST_F(RaceStartTest, GoSpendsAUnitOfFuelWaitsForTheLoaderAndPutsTheCarOnTheLine) {
    LevelWithId(0)->SetPoints(120);
    Level* level = LevelWithId(1);
    level->scene_id = "test_flat_road";  // the road stands in for the level's own scene
    Main::current_level = level;
    Main::current_car_id = 0;
    Menu::I->StartRaceGo(-1);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 23);
    Frames(30);  // 0.5 s: still in the garage
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "garage");
    Frames(60);
    EXPECT_TRUE(Main::isBlockInputThenLoadingLevel);  // the loading delay runs on real time
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(120);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "test_flat_road");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Main::isBlockInputThenLoadingLevel);
    ASSERT_TRUE(CarController::I);
    EXPECT_EQ(CarController::I->gameObject()->name(), "Veteran(Clone)");
    EXPECT_TRUE(Menu::I->w_gameplay->IsCurrent());
    Frames(60);
    EXPECT_FALSE(CarController::is_started);  // nobody pressed the throttle
    EXPECT_NEAR(CarController::I->transform()->position().z, 0.0f, 1e-3f);
}

// The first start of level 1 in the Veteran introduces the game over the race; its button hands
// the race interface back, once.
TEST_F(RaceStartTest, TheFirstStartOfLevelOneInTheVeteranShowsTheIntroduction) {
    Menu::is_show_intro_2 = true;
    LevelWithId(0)->SetPoints(120);
    Level* level = LevelWithId(1);
    level->scene_id = "test_flat_road";
    Main::current_level = level;
    Main::current_car_id = 0;
    Menu::I->StartRaceGo(-1);
    Frames(210);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "test_flat_road");
    ASSERT_TRUE(Menu::I->w_intro_2);
    EXPECT_TRUE(Menu::I->w_intro_2->IsCurrent());
    EXPECT_FALSE(Menu::I->w_gameplay->gameObject()->activeSelf());

    engine::GameObject* go = engine::GameObject::Find("intro_2_go");
    ASSERT_TRUE(go);
    Menu::I->PreClick(go, true);
    Frames(8);  // the press's tenth of a second
    EXPECT_TRUE(Menu::I->w_gameplay->IsCurrent());
    EXPECT_FALSE(Menu::is_show_intro_2);
}

TEST_F(RaceStartTest, WithoutGlobalFuelNothingStarts) {
    Fuel::SetGlobalFuel(0);
    Main::current_level = LevelWithId(1);
    Menu::I->StartRaceGo(-1);
    Frames(200);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "garage");
    EXPECT_EQ(Fuel::GetGlobalFuel(), 0);
}

TEST_F(RaceStartTest, TheLowGravityLevelLightensTheWorldAndOthersRestoreIt) {
    Main::current_level = LevelWithId(29);
    Menu::CheckGravity();
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -6.0f);
    Main::current_level = LevelWithId(21);
    Menu::CheckGravity();
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
}

}  // namespace
}  // namespace game
