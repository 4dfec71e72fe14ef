// Driving a race through the same path as a finger: a touch on the throttle button,
// seen by the interface camera, starts the race and drives the car; letting go ends it.
#include "RaceTest.h"

#include <algorithm>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {
namespace {

class DrivingTest : public test::RaceTest {
protected:
    bool Hinted(const std::string& text) const {
        return std::find(car_->race_hints.begin(), car_->race_hints.end(), text) != car_->race_hints.end();
    }
};

TEST_F(DrivingTest, WithoutThrottleTheRaceNeverStartsAndTheCarStaysOnTheLine) {
    Frames(300);
    EXPECT_FALSE(CarController::is_started);
    EXPECT_NEAR(car_->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(CarController::accel, -1);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 23);
}

TEST_F(DrivingTest, HoldingTheThrottleStartsTheRaceBurnsFuelAndDrives) {
    const float fuel_before = car_->fuel;
    Drive(Menu::I->butt_accel, 60 * 8);
    EXPECT_TRUE(CarController::is_started);
    EXPECT_GT(car_->car_real_distance, 50.0f);
    EXPECT_GT(car_->max_speed_kmh, 50.0f);
    // 60 units a second while the throttle is held (the first frame only starts the clock).
    EXPECT_NEAR(fuel_before - car_->fuel, 60.0f * 8, 60.0f * 0.1f);
    Frames(1);
    EXPECT_FALSE(Menu::I->butt_accel.is_tap);  // the released look once the finger has gone
}

TEST_F(DrivingTest, LettingGoEndsTheRaceAsTooSlowWithItsHint) {
    Drive(Menu::I->butt_accel, 60 * 2);
    Frames(60 * 30);  // it rolls to a stop, then stands still
    EXPECT_TRUE(CarController::is_gameover);
    EXPECT_EQ(car_->end_cause, "too_slow");
    std::string hint = Translate::I->DoTranslate("TOO_SLOW");
    std::transform(hint.begin(), hint.end(), hint.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(Hinted(hint)) << hint;
}

TEST_F(DrivingTest, TheTiltButtonsSteerWhileTheAccelerometerIsOff) {
    Main::isTiltWithButtons = true;
    Hold(Menu::I->butt_tilt_right, true);
    Frames(1);
    EXPECT_FLOAT_EQ(car_->steer, car_->steer_input_sens);
    Hold(Menu::I->butt_tilt_left, true);
    Frames(1);
    EXPECT_FLOAT_EQ(car_->steer, -car_->steer_input_sens);
}

TEST_F(DrivingTest, TheAccelerometerSteersBeyondItsDeadZone) {
    Main::isTiltWithButtons = false;
    struct Case {
        float x, steer;
    } cases[] = {{0.04f, 0}, {0.2f, 0.64f}, {0.5f, 1}, {-0.2f, -0.64f}};
    for (const auto& c : cases) {
        engine::RawInput raw;
        raw.acceleration = engine::Vector3(c.x, 0, 0);
        engine::Input::Feed(raw);
        Frames(1);
        EXPECT_NEAR(car_->steer, c.steer, 1e-5f) << c.x;
    }
}

TEST_F(DrivingTest, ThePauseButtonPausesAndTheBackKeyResumes) {
    Drive(Menu::I->butt_accel, 30);
    Hold(Menu::I->butt_pause, true);
    Frames(1);
    Hold(Menu::I->butt_pause, false);
    EXPECT_TRUE(Menu::is_paused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Menu::I->Escape();
    EXPECT_FALSE(Menu::is_paused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DrivingTest, HoldingTheThrottleToTheFinishLineEndsTheRaceThere) {
    EXPECT_EQ(car_->level_length, 600);
    for (int i = 0; i < 60 * 60 && !CarController::is_gameover; ++i) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    EXPECT_TRUE(CarController::is_finished);
    EXPECT_EQ(car_->end_cause, "finish");
    EXPECT_GT(car_->race_time, 0);
    EXPECT_GT(car_->car_real_distance, 595.0f);  // the nose crosses the line first
}

TEST_F(DrivingTest, APitEndsTheRaceAsACrash) {
    engine::GameObject* pit = engine::GameObject::Create("pit");
    pit->set_tag("yama");
    pit->transform()->set_position(engine::Vector3(0, 0.5f, 40));
    pit->AddComponent<engine::BoxCollider>()->isTrigger = true;
    engine::Ref<engine::GameObject> pit_ref(pit);
    for (int i = 0; i < 60 * 20 && !CarController::is_gameover; ++i) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    EXPECT_EQ(car_->end_cause, "pit");
    EXPECT_TRUE(car_->is_gameover_with_crush);
    EXPECT_FALSE(pit_ref);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The keyboard and a pad press the same race buttons a finger does; both pause and resume.
class DrivingInputTest : public DrivingTest,
                         public ::testing::WithParamInterface<std::array<const char*, 3>> {};

TEST_P(DrivingInputTest, TheKeysAndThePadPressTheSameButtonsAsAFinger) {
    const auto [throttle, tilt, pause] = GetParam();
    engine::RawInput raw;
    raw.keys = {throttle, tilt};
    for (int i = 0; i < 60 * 3; ++i) {
        engine::Input::Feed(raw);
        Frames(1);
    }
    EXPECT_TRUE(CarController::is_started);
    EXPECT_TRUE(Menu::I->butt_accel.is_tap);
    EXPECT_FLOAT_EQ(car_->steer, car_->steer_input_sens);
    EXPECT_GT(car_->car_real_distance, 5.0f);
    raw.keys = {pause};
    engine::Input::Feed(raw);
    Frames(1);
    EXPECT_TRUE(Menu::is_paused);  // the back key pauses a running race
    raw.keys.clear();
    engine::Input::Feed(raw);
    Frames(1);
    raw.keys = {pause};
    engine::Input::Feed(raw);
    Frames(1);
    EXPECT_FALSE(Menu::is_paused);  // and resumes it
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAndPad, DrivingInputTest,
    ::testing::Values(std::array<const char*, 3>{"up", "right", "escape"},
                      std::array<const char*, 3>{"gamepad a", "gamepad dpright", "gamepad start"},
                      std::array<const char*, 3>{"gamepad righttrigger", "gamepad right", "p"}));

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DrivingTest, TheRaceSoundsTheEngineTheMusicAndTheTooSlowVoice) {
    ASSERT_TRUE(car_->engine_sound);
    EXPECT_TRUE(car_->engine_sound->isPlaying());                  // the motor runs from the start line
    EXPECT_FALSE(SoundScript::IsPlaying(SoundScript::MenuMusic));  // left behind in the garage
    Drive(Menu::I->butt_accel, 60 * 2);
    EXPECT_TRUE(SoundScript::IsPlaying(SoundScript::RaceMusic));
    EXPECT_GT(car_->engine_sound->pitch, 0.5f);  // it follows the speed
    for (int i = 0; i < 60 * 30 && !SoundScript::IsPlaying(SoundScript::TooSlowVoice); ++i) Frames(1);
    EXPECT_TRUE(SoundScript::IsPlaying(SoundScript::TooSlowVoice));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Lifted clear of the road and spun about the side axis (as a tilt does) for `turns`
// whole turns, then dropped back on its wheels.
// The throttle stays held, as a player does in the air (standing still would run out the
// too-slow timer).
void SpinInTheAir(CarController* car, int turns, const std::function<void()>& hold) {
    engine::Rigidbody* rb = car->rb.get();
    car->transform()->set_position(engine::Vector3(0, 12, car->transform()->position().z));
    rb->set_velocity(engine::Vector3(0, 0, 0));
    rb->useGravity = false;
    rb->ApplySettings();
    for (int i = 0; i < 2; ++i) {
        hold();
        engine::World::Get().Frame();
    }
    float turned = 0;
    for (int i = 0; i < 1200 && turned < 360.0f * turns; ++i) {
        rb->set_angularVelocity(engine::Vector3(2.5f, 0, 0));
        hold();
        engine::World::Get().Frame();
        turned += 2.5f * engine::Mathf::Rad2Deg / 60.0f;
    }
    rb->set_angularVelocity(engine::Vector3(0, 0, 0));
    car->transform()->set_rotation(engine::Quaternion::identity);
    rb->useGravity = true;
    rb->ApplySettings();
}

TEST_F(DrivingTest, TurnsInTheAirAreFlipsPaidOnceOnLanding) {
    struct Case {
        int turns;
        std::string suffix;
    } cases[] = {{1, ""}, {2, " (X2)"}};
    for (const auto& c : cases) {
        Drive(Menu::I->butt_accel, 5);  // the race runs
        const int points_before = car_->points;
        const int flips_before = car_->total_flips;
        SpinInTheAir(car_, c.turns, [] { Hold(Menu::I->butt_accel, true); });
        EXPECT_EQ(car_->flips_temp, c.turns);
        for (int i = 0; i < 300 && car_->total_flips == flips_before; ++i) Frames(1);
        EXPECT_EQ(car_->total_flips, flips_before + 1) << c.turns;  // one award, however many turns
        EXPECT_EQ(car_->points, points_before + car_->cost_flip) << c.turns;
        std::string flip = Translate::I->DoTranslate("FLIP");
        std::transform(flip.begin(), flip.end(), flip.begin(),
                       [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_TRUE(Hinted(flip + c.suffix)) << flip + c.suffix;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DrivingTest, LeavingARaceGoesBackToTheGarageThroughTheLoader) {
    Drive(Menu::I->butt_accel, 60);
    Menu::I->ExitToGarage();
    EXPECT_TRUE(CarController::is_gameover);
    for (int i = 0; i < 300 && engine::SceneManager::GetActiveScene().name != "garage"; ++i) Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "garage");
    EXPECT_TRUE(Menu::I->w_garage->IsCurrent());  // not finished: the garage, not the map
    EXPECT_FALSE(Menu::I->w_gameplay->gameObject()->activeSelf());
    ASSERT_TRUE(Main::instance_car);  // the showroom car is back
}

}  // namespace
}  // namespace game
