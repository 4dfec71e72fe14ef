// The race path recorded by the real car on the flat test road, frame by frame on the virtual
// clock: five samples a second across even and uneven frames, a fresh rhythm after a stall,
// nothing before the start, with recording off or past the level's length; and whole races
// that keep, or do not keep, the level's replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RaceTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ProfileKeys.h"
#include "game/online/ReplayController.h"
#include "game/online/SplineController.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Achievement.h"

namespace game {
namespace {

constexpr int kFps = 60;
constexpr int64_t kTicksPerFrame = engine::kTicksPerSecond / kFps;

// The virtual clock with frames of chosen lengths: each queued length once, then 1/60 s.
class StepClock : public engine::Clock {
public:
    explicit StepClock(double start_seconds)
        : total_(static_cast<int64_t>(start_seconds * engine::kTicksPerSecond)) {}
    int64_t AdvanceFrame() override {
        int64_t ticks = kTicksPerFrame;
        if (!next.empty()) {
            ticks = next.front();
            next.pop_front();
        }
        total_ += ticks;
        return ticks;
    }
    double Realtime() const override { return static_cast<double>(total_) / engine::kTicksPerSecond; }

    std::deque<int64_t> next;

private:
    int64_t total_;
};

int64_t Ticks(double seconds) {
    return static_cast<int64_t>(seconds * engine::kTicksPerSecond + 0.5);
}

std::vector<CarPath>& Recorded() {
    return SplineController::path_recording;
}

class ReplayRecordTest : public test::RaceTest {
protected:
    // The level's own car with a full tank: the race is recorded. A path left from an earlier
    // race must not survive the car's set-up.
    void BeforeRace() override {
        Main::SET_SecurePlayersPrefs(keys::Car(0, keys::kItemFuel), 4);
        Recorded() = {{9, 9, 9}};
    }

    void UseStepClock() {
        auto clock = std::make_unique<StepClock>(engine::Time::GetClock().Realtime());
        clock_ = clock.get();
        engine::Time::SetClock(std::move(clock));
    }

    // One frame with the throttle held; true when it took a sample.
    bool ThrottleFrame() {
        const size_t before = Recorded().size();
        Hold(Menu::I->butt_accel, true);
        Frames(1);
        return Recorded().size() > before;
    }

    // Frames until the next sample (at most `max`), counting the one that took it.
    int FramesToNextSample(int max) {
        for (int i = 1; i <= max; ++i)
            if (ThrottleFrame()) return i;
        return -1;
    }

    StepClock* clock_ = nullptr;
};

TEST_F(ReplayRecordTest, NothingIsRecordedBeforeTheStartOrWithRecordingOff) {
    EXPECT_TRUE(car_->is_record_path);
    EXPECT_TRUE(Recorded().empty());  // emptied at set-up, and the car stood for 30 frames
    Frames(kFps);
    EXPECT_TRUE(Recorded().empty());

    car_->is_record_path = false;
    for (int i = 0; i < 2 * kFps; ++i) ThrottleFrame();
    ASSERT_TRUE(CarController::is_started);
    EXPECT_TRUE(Recorded().empty());

    car_->is_record_path = true;
    EXPECT_TRUE(ThrottleFrame());  // recording on again: the first sample is due at once
}

TEST_F(ReplayRecordTest, ASampleIsTheCarsHeightDistanceAndPitchOfThatFrame) {
    for (int i = 0; i < 3 * kFps; ++i) ThrottleFrame();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const float last_z = Recorded().back().z;
        ASSERT_GT(FramesToNextSample(kFps), 0);
        const engine::Transform& tr = *car_->transform();
        const CarPath& sample = Recorded().back();
        EXPECT_EQ(sample.y, tr.position().y);
        EXPECT_EQ(sample.z, tr.position().z);
        EXPECT_EQ(sample.a, CarController::PathPitch(tr.forward()));
        EXPECT_GT(sample.z, last_z + 0.5f);  // the car is under way
        EXPECT_EQ(car_->replay_last_z, sample.z);
    }
}

TEST_F(ReplayRecordTest, EvenFramesGiveFiveSamplesASecond) {
    std::vector<float> times;
    for (int i = 0; i < 10 * kFps; ++i)
        if (ThrottleFrame()) times.push_back(engine::Time::time());
    ASSERT_TRUE(CarController::is_started);
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(static_cast<double>(times.size()), 50.0, 1.0);
    // A gap is within a frame of 0.2 s: one frame late when the clock's last bit falls short of
    // it, and the next one a frame early to make up.
    for (size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 0.2f - 1.0f / kFps - 1e-4f) << "sample " << i;
        EXPECT_LE(gap, 0.2f + 1.0f / kFps + 1e-4f) << "sample " << i;
    }
    // No drift: the mean gap is the rhythm itself, not a frame longer.
    EXPECT_NEAR((times.back() - times.front()) / static_cast<float>(times.size() - 1), 0.2f, 0.002f);
}

TEST_F(ReplayRecordTest, UnevenFramesKeepTheRhythmByCarryingTheRemainder) {
    ThrottleFrame();  // the start, and the first sample
    ASSERT_EQ(Recorded().size(), 1u);
    UseStepClock();
    // 0.15 s frames: a sample every 0.2 s needs the overshoot carried over; dropping it would
    // give a sample only every other frame (0.3 s).
    for (int i = 0; i < 40; ++i) clock_->next.push_back(Ticks(0.15));
    for (int i = 0; i < 40; ++i) ThrottleFrame();
    EXPECT_NEAR(static_cast<double>(Recorded().size() - 1), 30.0, 2.0);
}

TEST_F(ReplayRecordTest, AStallOfHalfASecondOrMoreRestartsTheRhythm) {
    struct Case {
        double stall;                // seconds in one frame
        int min_frames, max_frames;  // 1/60 s frames from the stall to the next sample
    };
    // 0.45 s carries 0.05 s over: the next sample is 0.15 s on. 0.55 s carries nothing: a full
    // 0.2 s. (The carried 0.15 s would have brought it after 0.05 s.)
    const Case cases[] = {{0.45, 8, 10}, {0.55, 12, 13}};
    ThrottleFrame();
    UseStepClock();
    engine::Time::set_maximumDeltaTime(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stall);
        ASSERT_GT(FramesToNextSample(kFps), 0);  // just after a sample taken on a 1/60 s frame
        clock_->next.push_back(Ticks(c.stall));
        EXPECT_TRUE(ThrottleFrame());  // the stalled frame is overdue
        const int frames = FramesToNextSample(kFps);
        EXPECT_GE(frames, c.min_frames);
        EXPECT_LE(frames, c.max_frames);
    }
}

TEST_F(ReplayRecordTest, RecordingStopsOnceASamplePassesTheLevelsLength) {
    car_->level_length = 30;
    for (int i = 0; i < 10 * kFps; ++i) ThrottleFrame();
    ASSERT_GT(car_->transform()->position().z, 40.0f);
    ASSERT_GE(Recorded().size(), 2u);
    EXPECT_GT(Recorded().back().z, 30.0f);
    const auto past =
        std::count_if(Recorded().begin(), Recorded().end(), [](const CarPath& s) { return s.z > 30; });
    EXPECT_EQ(past, 1);
    const size_t count = Recorded().size();
    for (int i = 0; i < kFps; ++i) ThrottleFrame();
    EXPECT_EQ(Recorded().size(), count);
}

// --- whole races ------------------------------------------------------------------------------

// A race to the finish of the 600-unit road, with the level's points already above what the race
// scores, so that the results window's record stamp can only come from the replay.
class RaceReplayTest : public ReplayRecordTest {
protected:
    void BeforeRace() override {
        ReplayRecordTest::BeforeRace();
        Menu::I->levels[1]->SetPoints(1000);
    }
    void SetUp() override {
        ReplayRecordTest::SetUp();
        if (HasFatalFailure()) return;
        Main::isLogs = true;
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e.text); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        ReplayRecordTest::TearDown();
    }

    // Until the race is over, the throttle held only while the car is slower than `kmh`.
    void DriveToFinish(float kmh) {
        for (int i = 0; i < 200 * kFps && !CarController::is_gameover; ++i) {
            Hold(Menu::I->butt_accel, !CarController::is_started || car_->CurrentSpeed() < kmh);
            Frames(1);
        }
        Hold(Menu::I->butt_accel, false);
    }

    void WaitForResults() {
        for (int i = 0; i < 30 * kFps && !car_->is_show_results_window; ++i) Frames(1);
        Frames(3 * kFps);
    }

    bool Logged(const std::string& text) const {
        return std::find(log_.begin(), log_.end(), text) != log_.end();
    }

    Level& level() { return *Main::current_level; }

    std::vector<std::string> log_;
    int sink_ = 0;
};

TEST_F(RaceReplayTest, AFinishOverAMinuteBecomesTheLevelsReplayAndRaceTime) {
    car_->points = 120;
    DriveToFinish(30);  // well under full speed: over a minute to the line
    ASSERT_TRUE(CarController::is_finished) << car_->end_cause;
    const int t = car_->race_time;
    ASSERT_GT(t, 6000);
    EXPECT_TRUE(Logged("Race time: " + std::to_string(t) + ", old_race_time: 0"));
    EXPECT_EQ(level().GetRaceTime(), t);
    EXPECT_EQ(level().GetReplayPointsTEMP(), 120);
    EXPECT_TRUE(car_->is_new_record_time_in_ghost);
    ASSERT_TRUE(level().HasReplayPathTEMP());

    // The stored path is the race: five samples a second from the start line to the finish.
    const std::vector<CarPath> path = SplineController::ParsePath(level().GetReplayPathTEMP());
    EXPECT_NEAR(static_cast<double>(path.size()), t / 100.0 * 5, 3.0);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(path.front().z, 1.0f);
    EXPECT_NEAR(path.back().z, 600.0f, 10.0f);
    EXPECT_TRUE(std::is_sorted(path.begin(), path.end(),
                               [](const CarPath& a, const CarPath& b) { return a.z < b.z; }));
    for (const CarPath& sample : path)
        EXPECT_TRUE(sample.a <= 15 || sample.a >= 345) << sample.a;  // flat road

    WaitForResults();
    ASSERT_TRUE(car_->is_show_results_window);
    EXPECT_TRUE(Menu::I->new_record_stamp && Menu::I->new_record_stamp->activeInHierarchy());
}

TEST_F(RaceReplayTest, AFinishOverAMinuteSlowerThanTheBestKeepsTheStoredReplay) {
    level().SetRaceTime(6500);
    level().SetReplayPathTEMP("1i2i3");
    level().SetReplayPointsTEMP(77);
    car_->points = 120;
    DriveToFinish(30);
    ASSERT_TRUE(CarController::is_finished) << car_->end_cause;
    ASSERT_GT(car_->race_time, 6500);
    EXPECT_TRUE(Logged("Race time: " + std::to_string(car_->race_time) + ", old_race_time: 6500"));
    EXPECT_EQ(level().GetRaceTime(), 6500);
    EXPECT_EQ(level().GetReplayPathTEMP(), "1i2i3");
    EXPECT_EQ(level().GetReplayPointsTEMP(), 77);
    EXPECT_FALSE(car_->is_new_record_time_in_ghost);
}

TEST_F(RaceReplayTest, AFinishUnderAMinuteKeepsNoReplay) {
    car_->points = 120;
    DriveToFinish(1000);  // flat out
    ASSERT_TRUE(CarController::is_finished) << car_->end_cause;
    ASSERT_LE(car_->race_time, 6000);
    EXPECT_FALSE(Recorded().empty());  // the race was recorded, and is dropped
    EXPECT_TRUE(Logged("Very short level - not write ghost."));
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs(keys::Level(1, keys::kLevelRaceTime)));
    EXPECT_FALSE(level().HasReplayPathTEMP());
    EXPECT_FALSE(Main::HAS_KeyPlayersPrefs(keys::Level(1, keys::kLevelReplayPoints)));
    EXPECT_FALSE(car_->is_new_record_time_in_ghost);

    WaitForResults();
    ASSERT_TRUE(car_->is_show_results_window);
    EXPECT_FALSE(Menu::I->new_record_stamp && Menu::I->new_record_stamp->activeInHierarchy());
}

// No ghost car can be raced yet; the race end's comparison is reached by racing with the
// ghost flag and a chosen replay, as the map's ghost GO will set them.
class GhostComparisonTest : public RaceReplayTest {
protected:
    void RaceAgainst(int ghost_time) {
        CarController::is_play_with_ghost = true;
        ReplayController::current_replay = Replay{.pos = 1,
                                                  .id = 7,
                                                  .user_id = 3,
                                                  .name = "Ghost",
                                                  .time = ghost_time,
                                                  .points = 50,
                                                  .path = "0i0i0"};
        DriveToFinish(1000);
        ASSERT_TRUE(CarController::is_finished) << car_->end_cause;
        EXPECT_TRUE(Logged("current_replay.time: " + std::to_string(ghost_time)));
        EXPECT_EQ(car_->delta_time, car_->race_time - ghost_time);
        EXPECT_EQ(Achievement::GetCount(AchivType::TOTAL_GHOST_RACES), 1);
    }
};

TEST_F(GhostComparisonTest, BeatingTheGhostsTimeIsAWin) {
    RaceAgainst(9000);
    EXPECT_LT(car_->delta_time, 0);
    EXPECT_TRUE(Logged("Win: True"));
    EXPECT_EQ(Achievement::GetCount(AchivType::WIN_GHOST), 1);
}

TEST_F(GhostComparisonTest, AGhostThatWasFasterIsALoss) {
    RaceAgainst(100);
    EXPECT_GT(car_->delta_time, 0);
    EXPECT_TRUE(Logged("Win: False"));
    EXPECT_EQ(Achievement::GetCount(AchivType::WIN_GHOST), 0);
}

}  // namespace
}  // namespace game
