// The race talking back through the body: device vibration (its strengths, its failures, the
// nitro's long one and the end of a short one), the camera shake after a crash and the springy
// kick of the car body.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../engine/FakeHaptics.h"
#include "RaceTest.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

using engine::test::FakeHaptics;

// Vibration on its own: statics of the car, a fake haptics service, a log to read.
class VibrationTest : public ::testing::Test {
protected:
    // Time, the editor flag and the car's statics outlive a single test, so all of them are
    // brought to a known state before the fake service is installed and the log is listened to.
    void SetUp() override {
        engine::Time::Reset();
        engine::Application::SetEditor(false);
        // The failure flag must be down here: once set it blocks starts, and a test that leaves it
        // set would silence the next one.
        ResetStatics();
        haptics_ = FakeHaptics::Install();
        echo_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e.text); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEcho(echo_);
        engine::Haptics::Reset();
        ResetStatics();
        engine::Time::Reset();
    }
    // Compares whole messages, so extra words before or after the expected text count as a miss.
    bool Logged(const std::string& text) const {
        for (const auto& line : log_)
            if (line == text) return true;
        return false;
    }
    FakeHaptics* haptics_ = nullptr;
    std::vector<std::string> log_;
    int sink_ = 0;
    bool echo_ = true;
};

TEST_F(VibrationTest, TheStrengthIsTheLargerTriggerClampedOrAFallbackWhenTheyAgree) {
    struct Case {
        float left, right, duration, strength;
    } cases[] = {
        {0.8f, 0.4f, 0.3f, 0.5f},                          // the explosion: the larger, at most 0.5
        {0, 0, 1, 0.2f},                                   // equal triggers: the fallback
        {0.3f, 0.3f, 1, 0.2f},    {0, 0.4f, 0.15f, 0.4f},  // an impact with armour
        {0, 0.3f, 20, 0.3f},                               // the nitro
        {0.05f, 0, 1, 0.1f},                               // at least 0.1
        {-1, -0.5f, 1, 0.2f},                              // nothing above 0: the fallback
    };
    for (const auto& c : cases) {
        // Only the record is cleared; the vibration of the previous case is never stopped. Each
        // later case thus also shows that a start while already vibrating still reaches the
        // device.
        haptics_->plays.clear();
        CarController::VibroStartPC(c.left, c.right, c.duration);
        ASSERT_EQ(haptics_->plays.size(), 1u) << c.left << " " << c.right;
        EXPECT_FLOAT_EQ(haptics_->plays[0].strength, c.strength) << c.left << " " << c.right;
        EXPECT_FLOAT_EQ(haptics_->plays[0].frequency, 1);
        EXPECT_FLOAT_EQ(haptics_->plays[0].duration, c.duration);
        EXPECT_TRUE(CarController::vibrating);
        // What is stored is the moment the vibration ends, not its length, despite the name.
        EXPECT_FLOAT_EQ(CarController::vibrationTimeDuration, engine::Time::time() + c.duration);
    }
}

TEST_F(VibrationTest, AFailedStartIsLoggedOnceAndNoFurtherAttemptIsMade) {
    haptics_->fail_play = true;
    CarController::VibroStartPC(0, 0.5f, 0.15f);
    EXPECT_TRUE(CarController::is_vibro_fail);
    EXPECT_TRUE(Logged("VibroStartPC fail"));
    EXPECT_FALSE(CarController::vibrating);
    EXPECT_FLOAT_EQ(CarController::vibrationTimeDuration, 0);
    // The device works again from here on, so only the failure flag can be what holds back the
    // next two calls.
    haptics_->fail_play = false;
    CarController::VibroStartPC(0, 0.5f, 0.15f);
    CarController::VibroStopPC();
    // The one recorded play is the failed attempt itself; the fake notes it before reporting the
    // failure.
    EXPECT_EQ(haptics_->plays.size(), 1u);
    EXPECT_EQ(haptics_->stops, 0);
    EXPECT_FALSE(CarController::vibrating);
}

TEST_F(VibrationTest, StoppingActsOnlyWhileVibratingAndAFailedStopEndsVibrationForTheRun) {
    CarController::VibroStopPC();
    EXPECT_EQ(haptics_->stops, 0);  // nothing running

    CarController::VibroStartPC(0, 0.5f, 0.15f);
    CarController::VibroStopPC();
    EXPECT_EQ(haptics_->stops, 1);
    EXPECT_FALSE(CarController::vibrating);
    EXPECT_FLOAT_EQ(CarController::vibrationTimeDuration, 0);

    // A failed stop clears the vibrating flag all the same, so the game does not go on believing
    // that the motor runs, and it raises the same failure flag as a failed start.
    haptics_->fail_stop = true;
    CarController::VibroStartPC(0, 0.5f, 0.15f);
    CarController::VibroStopPC();
    EXPECT_TRUE(CarController::is_vibro_fail);
    EXPECT_TRUE(Logged("VibroStopPC fail"));
    EXPECT_FALSE(CarController::vibrating);
    CarController::VibroStartPC(0, 0.5f, 0.15f);
    // The two plays are the ones before each stop; the third start never reaches the device.
    EXPECT_EQ(haptics_->plays.size(), 2u);
}

TEST_F(VibrationTest, VibrationIsAvailableWithTheSwitchOnAVibratingDeviceOutsideTheEditor) {
    struct Case {
        bool enabled, editor, supported, available;
    } cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {true, true, true, false},
        {true, false, false, false},
    };
    // The first case has all three conditions met, and each of the others breaks exactly one, so a
    // condition that is no longer checked shows up as one failing case.
    for (const auto& c : cases) {
        CarController::is_vibro_enabled = c.enabled;
        engine::Application::SetEditor(c.editor);
        haptics_->supported = c.supported;
        EXPECT_EQ(CarController::IsVibroAvailable(), c.available) << c.enabled << c.editor << c.supported;
    }
    // TearDown does not touch the editor flag, so the test puts it back itself.
    engine::Application::SetEditor(false);
}

TEST_F(VibrationTest, TheGameResetPutsTheVibrationSwitchAndTheShakeBack) {
    CarController::is_vibro_enabled = false;
    CarController::isShake = true;
    CarController::is_vibro_fail = true;
    ResetStatics();
    EXPECT_TRUE(CarController::is_vibro_enabled);
    EXPECT_FALSE(CarController::isShake);
    EXPECT_FALSE(CarController::is_vibro_fail);
}

// The same in a race: the car's own vibrations and what the frame does with them.
class RaceFeedbackTest : public test::RaceTest {
protected:
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // asked for before going on.
    void SetUp() override {
        test::RaceTest::SetUp();
        if (HasFatalFailure()) return;
        haptics_ = FakeHaptics::Install();
    }
    void TearDown() override {
        engine::Haptics::Reset();
        test::RaceTest::TearDown();
    }
    // Feeds the complete set of held keys for the coming frame; an empty set means that everything
    // is released.
    static void Keys(std::set<std::string> keys) {
        engine::RawInput raw;
        raw.keys = std::move(keys);
        engine::Input::Feed(raw);
    }
    // The racing camera's z for the car where it stands now.
    float ChaseZ() const {
        // Must be worked out anew after each frame, because it follows the car's current position.
        // Whatever the camera's z differs from it by is the shake.
        return car_->transform()->position().z - CarController::max_dist / car_->distance -
               CarController::camera_z_pos;
    }
    FakeHaptics* haptics_ = nullptr;
};

TEST_F(RaceFeedbackTest, AnImpactVibratesBrieflyAndTheFrameStopsItWhenItEnds) {
    struct Case {
        bool armour;
        float strength;
    } cases[] = {{false, 0.5f}, {true, 0.4f}};
    // Armour softens the impact from 0.5 to 0.4 but leaves its length at 0.15 s. At 60 frames a
    // second the end falls between the 6th frame (0.1 s) and the 12th (0.2 s), which is where the
    // two checks stand.
    for (const auto& c : cases) {
        haptics_->plays.clear();
        haptics_->stops = 0;
        car_->is_armor = c.armour;
        car_->ImpulseVibro();
        ASSERT_EQ(haptics_->plays.size(), 1u);
        EXPECT_FLOAT_EQ(haptics_->plays[0].strength, c.strength);
        EXPECT_FLOAT_EQ(haptics_->plays[0].duration, 0.15f);
        Frames(6);  // 0.1 s: still running
        EXPECT_TRUE(CarController::vibrating);
        EXPECT_EQ(haptics_->stops, 0);
        Frames(6);
        EXPECT_FALSE(CarController::vibrating);
        EXPECT_EQ(haptics_->stops, 1);
        // More frames after the end must not stop the device again, so the count stays at 1.
        Frames(6);
        EXPECT_EQ(haptics_->stops, 1);
    }
}

TEST_F(RaceFeedbackTest, ExplosionsAndImpactsKeepQuietWhileTheNitroVibrates) {
    car_->VibroExplosion();
    ASSERT_EQ(haptics_->plays.size(), 1u);
    EXPECT_FLOAT_EQ(haptics_->plays[0].strength, 0.5f);
    EXPECT_FLOAT_EQ(haptics_->plays[0].duration, 0.3f);
    // With the nitro effect on, neither call may reach the device: a short vibration would replace
    // the long one and then end it early.
    car_->is_nitro_effect = true;
    car_->VibroExplosion();
    car_->ImpulseVibro();
    EXPECT_EQ(haptics_->plays.size(), 1u);
}

TEST_F(RaceFeedbackTest, HeldNitroRenewsItsVibrationEveryFiveSecondsAndReleasingStopsItOnce) {
    car_->is_nitro = true;
    // The nitro has to last through the 11 seconds of holding, so it starts at its maximum.
    car_->nitro = car_->max_nitro;
    std::vector<float> started;
    const float t0 = engine::Time::time();
    // 11 seconds leave room for the starts at 0, 5 and 10 but not for one at 15.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        Keys({"space"});
        size_t before = haptics_->plays.size();
        Frames(1);
        if (haptics_->plays.size() > before) started.push_back(engine::Time::time() - t0);
    }
    ASSERT_EQ(started.size(), 3u);  // at 0, 5 and 10 seconds
    // Starts can only fall on frame boundaries, hence a tolerance of one and a half frames.
    EXPECT_NEAR(started[1] - started[0], 5, 1.5f / 60);
    EXPECT_NEAR(started[2] - started[1], 5, 1.5f / 60);
    for (const auto& play : haptics_->plays) {
        EXPECT_FLOAT_EQ(play.strength, 0.3f);
        EXPECT_FLOAT_EQ(play.duration, 20);
    }
    // Each vibration is asked for 20 s but renewed after 5, so it never runs out while the key is
    // held, and a renewal plays over the old one without a stop.
    EXPECT_EQ(haptics_->stops, 0);
    Keys({});
    Frames(60);
    EXPECT_EQ(haptics_->stops, 1);
    EXPECT_FALSE(CarController::vibrating);
}

// The spring collects a kick as an impulse of -7 times its strength along x, and the next physics
// step uses it up. A kick that comes too soon after an accepted one adds nothing.
TEST_F(RaceFeedbackTest, TwoKicksATenthOfASecondApartMoveTheBodyOnce) {
    ASSERT_TRUE(car_->visShakeTransform);
    car_->shootShakeVariability = 0;  // the kick straight along the car's right axis
    auto& spring = *car_->visShakeSpring;
    car_->ImpulsePseudoBody(1.5f);
    EXPECT_NEAR(spring.impulseSum.x, -7 * 1.5f, 1e-2f);
    EXPECT_NEAR(spring.impulseSum.y, 0, 1e-2f);
    EXPECT_NEAR(spring.impulseSum.z, 0, 1e-2f);
    Frames(2);                                                // at least one physics step
    EXPECT_NEAR(spring.impulseSum.sqrMagnitude(), 0, 1e-8f);  // taken by the physics step
    float pitch = car_->visShakeTransform->localEulerAngles().x;
    // Euler angles are read here as 0 to 360, so a small backward tip such as 359 has to become -1
    // before it can be compared with 0.
    if (pitch > 180) pitch -= 360;
    EXPECT_LT(pitch, -0.01f);  // tipped

    Frames(4);  // 0.1 s after the kick
    car_->ImpulsePseudoBody(1.5f);
    EXPECT_NEAR(spring.impulseSum.sqrMagnitude(), 0, 1e-8f);  // ignored
    // Together with the 2 and 4 frames before, this makes 13 frames, about 0.217 s after the first
    // kick but only 7 frames after the ignored one.
    Frames(7);                                                // more than 0.2 s after the kick
    car_->ImpulsePseudoBody(1);
    EXPECT_NEAR(spring.impulseSum.x, -7, 1e-2f);

    Frames(60 * 4);  // the spring lets it swing back to rest
    engine::Vector3 rest = car_->visShakeTransform->localEulerAngles();
    // The remainder maps an angle to its distance from the nearest full turn, so 359.98 counts as
    // 0.02 away from rest and not as a large swing.
    for (float a : {rest.x, rest.y, rest.z}) EXPECT_NEAR(std::remainder(a, 360.0f), 0, 0.05f);
}

TEST_F(RaceFeedbackTest, TheCameraShakeSwingsForAboutAThirdOfASecondAndGivesTheFrameTimeBack) {
    // Read before the shake starts, because the shake lowers this global limit to 0.02 for as long
    // as it runs.
    const float max_frame = engine::Time::maximumDeltaTime();
    Frames(1);
    const float start = engine::Time::time();
    car_->StartRoutine(car_->CameraShake());
    EXPECT_TRUE(CarController::isShake);
    EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), 0.02f);
    // If this one ran as well and took 0.02 for the value to give back, the last check of the test
    // would fail.
    car_->StartRoutine(car_->CameraShake());  // a second one cannot start meanwhile
    float widest = 0;
    int frames = 0;
    // The limit of 120 frames, 2 seconds, turns a shake that never ends into a failed check
    // instead of a hanging test.
    while (CarController::isShake && frames < 120) {
        Frames(1);
        ++frames;
        const float swing = car_->camtrans->position().z - ChaseZ();
        EXPECT_LE(std::abs(swing), 0.6f + 1e-4f);
        widest = std::max(widest, std::abs(swing));
        // The shake moves the camera along z only; its x stays at the car's distance.
        EXPECT_FLOAT_EQ(car_->camtrans->position().x, car_->distance);
    }
    EXPECT_FALSE(CarController::isShake);
    // Three full swings at 55 radians a second take 6 * pi / 55, about 0.343 s or 20.6 frames. The
    // end is noticed on a whole frame, so two and a half frames are allowed.
    EXPECT_NEAR(engine::Time::time() - start, 3 * 2 * engine::Mathf::PI / 55, 2.5f / 60);
    // The upper bound alone would also hold for a camera that does not move at all.
    EXPECT_GT(widest, 0.4f);
    EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), max_frame);
}

TEST_F(RaceFeedbackTest, NoShakeAfterTheRaceAndOneCutShortStillGivesEverythingBack) {
    CarController::is_gameover = true;
    car_->StartRoutine(car_->CameraShake());
    EXPECT_FALSE(CarController::isShake);
    CarController::is_gameover = false;

    const float max_frame = engine::Time::maximumDeltaTime();
    car_->StartRoutine(car_->CameraShake());
    Frames(3);
    ASSERT_TRUE(CarController::isShake);
    // Three frames are only 0.05 s of the 0.34, so the car goes in mid-swing. The flag and the
    // frame limit are global and must be given back even though the routine never reaches its
    // normal end.
    engine::Destroy(car_->gameObject());
    Frames(1);
    EXPECT_FALSE(CarController::isShake);
    EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), max_frame);
}

}  // namespace
}  // namespace game
