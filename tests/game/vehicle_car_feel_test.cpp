// How every car of the roster feels on a flat road, measured instead of guessed.
//
// The bands:
//   sag at rest        15 % to 40 % of the suspension travel
//   0 to 100 km/h      4 s to 12 s with the throttle held (cars that top out below 100 skip it)
//   top speed          90 % to 108 % of max_speed after 40 s of throttle
//   a 2 m drop         settled within 1 s of touching down: vertical speed under 0.5 m/s and
//                      the body within 5 degrees of level
#include "CarRoster.h"
#include "LoadedGameTest.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

class CarFeelTest : public test::LoadedGameTest<::testing::TestWithParam<CarName>> {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        if (HasFatalFailure()) return;
        engine::SceneManager::LoadSceneNow("test_flat_road");
        // The menu put the profile's car on the line; this test brings its own.
        if (Main::instance_car) engine::Destroy(Main::instance_car.get());
        // An open road: the finish line would end the run before the car tops out.
        if (engine::GameObject* finish = engine::GameObject::Find("finish")) engine::Destroy(finish);
        Main::current_car_id = static_cast<int>(GetParam());
    }

    // The car as the garage spawns it: by its roster entry's template.
    CarController* Spawn(float height) {
        Car* record = Car::Current();
        if (!record) return nullptr;
        auto tpl = engine::Resources::Load<engine::Template>(record->prefab_name);
        if (!tpl) return nullptr;
        engine::GameObject* car =
            engine::Instantiate(*tpl, engine::Vector3(0, height, 0), engine::Quaternion::identity);
        return car ? car->GetComponent<CarController>() : nullptr;
    }

    static void HoldThrottle() { Hold(Menu::I->butt_accel, true); }

    static float Tilt(const CarController* car) {
        return engine::Vector3::Angle(car->transform()->up(), engine::Vector3(0, 1, 0));
    }
};

TEST_P(CarFeelTest, RestsOnItsSpringsWithinTheSagBand) {
    CarController* car = Spawn(0.2f);
    ASSERT_NE(car, nullptr);
    Frames(180);
    ASSERT_FALSE(car->wheels.empty());
    for (auto& w : car->wheels) {
        ASSERT_TRUE(w.col->isGrounded());
        float sag = w.col->compression() / w.col->suspensionDistance;
        EXPECT_GT(sag, 0.15f) << w.transform->name();
        EXPECT_LT(sag, 0.40f) << w.transform->name();
    }
}

TEST_P(CarFeelTest, AcceleratesAndTopsOutAtItsMaximumSpeed) {
    CarController* car = Spawn(0.2f);
    ASSERT_NE(car, nullptr);
    Frames(120);
    car->fuel = car->max_fuel;  // this measures the drive, not the tank
    float to_100 = -1;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        HoldThrottle();
        Frames(1);
        if (to_100 < 0 && car->CurrentSpeed() >= 100) to_100 = frame / 60.0f;
    }
    if (car->max_speed > 100) {
        EXPECT_GT(to_100, 4.0f);
        EXPECT_LT(to_100, 12.0f);
    }
    EXPECT_GT(car->CurrentSpeed(), 0.90f * car->max_speed);
    EXPECT_LT(car->CurrentSpeed(), 1.08f * car->max_speed);
    EXPECT_LT(Tilt(car), 10.0f);                              // on its wheels all the way
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.1f);  // the plane spring holds it
}

TEST_P(CarFeelTest, SettlesWithinASecondAfterATwoMetreDrop) {
    CarController* car = Spawn(2.6f);
    ASSERT_NE(car, nullptr);
    int frames = 0;
    while (frames < 300 && !(car->wheels.size() && car->wheels[0].col->isGrounded())) {
        Frames(1);
        frames++;
    }
    ASSERT_LT(frames, 300) << "never touched down";
    Frames(60);
    EXPECT_LT(std::abs(car->rb->velocity().y), 0.5f);
    EXPECT_LT(Tilt(car), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Roster, CarFeelTest, ::testing::ValuesIn(test::kRosterCars), test::RosterCarName);

}  // namespace
}  // namespace game
