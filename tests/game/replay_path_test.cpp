// The race path as text and back, the pitch a sample takes, and which finished races become
// the level's stored replay. The text travels through the profile and the network, so the
// reader is fed broken texts too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/GameTypes.h"
#include "game/online/CarPath.h"
#include "game/online/ReplayController.h"
#include "game/online/SplineController.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

class ReplayPathTest : public ::testing::Test {
protected:
    // The recorded path and the car's values are statics, so they are reset both before and after
    // each test.
    void SetUp() override {
        ResetStatics();
        engine::Log::SetEcho(false);
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            // Only errors are kept, so an empty list means that nothing was complained about,
            // whatever else was logged.
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.text);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEcho(true);
        ResetStatics();
    }

    // Looks for a line that begins with the text: rfind from position 0 can match only at the very
    // start. The number error carries details after its fixed opening, so whole lines cannot be
    // compared.
    bool Logged(const std::string& start) const {
        return std::any_of(errors_.begin(), errors_.end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    std::vector<std::string> errors_;
    int sink_ = 0;
};

// --- the path text ----------------------------------------------------------------------------

TEST_F(ReplayPathTest, CoordinatesAreRoundedToHundredthsHalvesToEvenAndWrittenShort) {
    // The value is rounded to two decimals, then trailing zeros and a bare decimal point are
    // dropped: 1.236 becomes 1.24, 2.50 becomes 2.5 and 3.0 becomes 3.
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.5f, "1.5"},
        {12.25f, "12.25"},
        {2.50f, "2.5"},
        {3.0f, "3"},
        {0.0f, "0"},
        {600.0f, "600"},
        {-1.75f, "-1.75"},
        {-0.3f, "-0.3"},
        {0.07f, "0.07"},
        {1.234f, "1.23"},
        {1.236f, "1.24"},
        {599.996f, "600"},
        // Exact halves of a hundredth go to the even neighbour, either sign.
        {0.125f, "0.12"},
        {0.375f, "0.38"},
        {-0.125f, "-0.12"},
        {2.625f, "2.62"},
        // The stored float decides, not its decimal spelling: 12.345f is a hair above the
        // half, 1.005f a hair below it.
        {12.345f, "12.35"},
        {1.005f, "1"},
        // Rounded to nothing is written without a sign.
        {-0.004f, "0"},
        {-0.005f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayController::PathNumber(c.value), c.text) << c.value;
}

// Each sample gives three parts, y, z and pitch, in one flat row without any mark between samples.
// The reader can therefore only find the borders by counting in threes.
TEST_F(ReplayPathTest, SamplesAreJoinedByTheSplitCharacterWithNoneAtTheEnds) {
    // The separator must be a character that no written number contains, which rules out digits,
    // the minus sign and the decimal point.
    EXPECT_EQ(ReplayController::split_char, 'i');
    // No samples give an empty text, which the reader in turn answers with no samples and an error
    // in the log.
    EXPECT_EQ(ReplayController::PathText({}), "");
    EXPECT_EQ(ReplayController::PathText({{1.5f, 12.25f, 0}, {1.75f, 14.0f, 357}}),
              "1.5i12.25i0i1.75i14i357");
    EXPECT_EQ(ReplayController::PathText({{-0.504f, 0.999f, 10}}), "-0.5i1i10");

    // GenerateJsonPath takes its samples from this static recording. 6.125 is an exact half of a
    // hundredth, so it goes to the even 6.12.
    SplineController::path_recording = {{0.4f, 5.0f, 350}, {0.45f, 6.125f, 2}};
    EXPECT_EQ(ReplayController::GenerateJsonPath(), "0.4i5i350i0.45i6.12i2");
}

// --- reading a path back ----------------------------------------------------------------------

TEST_F(ReplayPathTest, APathReadsBackAsTheSamplesItWasWrittenFrom) {
    // These values have at most two decimals, so writing loses nothing and the samples can be
    // compared for exact equality. The set covers a negative y, a zero, and pitches on both sides
    // of the wrap at 360.
    const std::vector<CarPath> samples = {{0.5f, 0.0f, 0},
                                          {1.1f, 3.25f, 10},
                                          {-0.35f, 7.5f, 350},
                                          {12.0f, 120.75f, 180},
                                          {0.01f, 599.99f, 359}};
    EXPECT_EQ(SplineController::ParsePath(ReplayController::PathText(samples)), samples);

    // What the text loses is only the rounding.
    const std::vector<CarPath> raw = {{1.23456f, 9.87654f, 5}};
    const std::vector<CarPath> read = SplineController::ParsePath(ReplayController::PathText(raw));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FLOAT_EQ(read[0].y, 1.23f);
    EXPECT_FLOAT_EQ(read[0].z, 9.88f);
    EXPECT_EQ(read[0].a, 5);
    // Covers both reads above: a well-formed path leaves no error behind.
    EXPECT_TRUE(errors_.empty());
}

// Two different failures are told apart. A number of parts that is not a multiple of three rejects
// the whole text before any sample is taken, so "1i2i3i4" gives nothing although its first three
// parts are fine. A part that is not a number stops the reading there and keeps the complete
// samples before it.
TEST_F(ReplayPathTest, ABrokenPathGivesNoSamplesOrThoseBeforeTheBrokenPart) {
    struct Case {
        const char* name;
        const char* text;
        size_t samples;     // read before the reading stopped
        bool number_error;  // "Error with Deserialize ..." was logged
    };
    const Case cases[] = {
        {"empty text", "", 0, false},
        {"3n + 1 parts", "1i2i3i4", 0, false},
        {"3n + 2 parts", "1i2i3i4i5", 0, false},
        {"a separator at the end", "1i2i3i", 0, false},
        {"a word for y", "xi2i3", 0, true},
        {"a comma for the decimal point", "1,5i2i3", 0, true},
        {"a fraction for the pitch", "1i2i3.5", 0, true},
        {"a pitch past 16 bits", "1i2i40000", 0, true},
        {"an empty part", "1ii3", 0, true},
        {"a space before a number", "1i 2i3", 0, true},
        {"not a number", "nani2i3", 0, true},
        {"the second sample broken", "1i2i3i4iyi6", 1, true},
        {"the third sample broken", "1i2i3i4i5i6i7i8i-", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture collects errors for the whole test, so those of the previous case must go
        // first.
        errors_.clear();
        const std::vector<CarPath> read = SplineController::ParsePath(c.text);
        EXPECT_EQ(read.size(), c.samples);
        EXPECT_EQ(Logged("Error with Deserialize current_replay.path: "), c.number_error);
        // This message depends only on the result being empty, not on the cause. "xi2i3" logs both
        // messages, "1i2i3i4" only this one, and "1i2i3i4iyi6" only the number error, since one
        // sample was saved.
        EXPECT_EQ(Logged("error replay!"), c.samples == 0);
    }
    // What was read before the break is kept as it stood.
    const std::vector<CarPath> partial = SplineController::ParsePath("1.5i12.25i0i4iyi6");
    // The second sample is dropped as a whole, even though its y of 4 could be read.
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0], (CarPath{1.5f, 12.25f, 0}));
}

// --- the pitch of a sample --------------------------------------------------------------------

TEST_F(ReplayPathTest, PitchCountsNoseDownFromZeroAndNoseUpDownFromThreeSixty) {
    // The pitch is a whole number of degrees from 0 to 359. Nose down counts up from 0, nose up
    // counts back from 360, so 10 up is 350. The fraction is cut off after the wrap: half a degree
    // up is 359.5 and becomes 359, while half a degree down becomes 0.
    struct Case {
        const char* name;
        engine::Vector3 rotation;  // Euler degrees of the car
        int pitch;
    };
    const Case cases[] = {
        {"level", {0, 0, 0}, 0},
        {"10 degrees nose down", {10, 0, 0}, 10},
        {"10 degrees nose up", {-10, 0, 0}, 350},
        {"45 degrees nose up", {-45, 0, 0}, 315},
        {"straight down", {90, 0, 0}, 90},
        {"straight up", {-90, 0, 0}, 270},
        {"upside down, facing back", {180, 0, 0}, 180},
        {"half a degree nose up: the fraction is dropped", {-0.5f, 0, 0}, 359},
        {"half a degree nose down", {0.5f, 0, 0}, 0},
        {"rolled onto its side, 10 down", {10, 0, 30}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the forward direction is handed over, so a roll about that axis cannot change the
        // pitch. A direction pointing straight back gives 180, so the result covers the full
        // circle and does not stop at 90.
        const engine::Vector3 forward = engine::Quaternion::Euler(c.rotation) * engine::Vector3::forward;
        EXPECT_EQ(CarController::PathPitch(forward), c.pitch);
        EXPECT_EQ(CarController::PathPitch(forward * 3.0f), c.pitch);  // any length of the direction
    }
}

// --- which finished races are kept ------------------------------------------------------------

TEST_F(ReplayPathTest, OnlyARecordedGhostLevelRaceOverAMinuteThatBeatsTheBestIsKept) {
    using R = ReplayController::RaceRecord;
    // The conditions are judged in a fixed order, and the first that fails names the result:
    // recorded on a ghost level, then longer than a minute, then better than the best. That is why
    // 5900 against a best of 7000 is TooShort, and a short unrecorded race is NotRecorded.
    struct Case {
        const char* name;
        bool ghost_level;
        bool recorded;
        int race_time;  // hundredths of a second
        int best_time;  // 0: none stored
        R expected;
    };
    const Case cases[] = {
        {"first race over a minute", true, true, 6001, 0, R::Kept},
        {"exactly a minute", true, true, 6000, 0, R::TooShort},
        {"under a minute", true, true, 5990, 0, R::TooShort},
        {"under a minute beating a best time", true, true, 5900, 7000, R::TooShort},
        {"faster than the best", true, true, 7000, 8000, R::Kept},
        {"a hundredth faster", true, true, 7999, 8000, R::Kept},
        {"equal to the best", true, true, 8000, 8000, R::NotBetter},
        {"slower than the best", true, true, 9000, 8000, R::NotBetter},
        {"path not recorded", true, false, 7000, 0, R::NotRecorded},
        {"short and not recorded: no complaint", true, false, 3000, 0, R::NotRecorded},
        {"not a ghost level", false, true, 7000, 0, R::NotRecorded},
        {"short on a level without ghosts", false, true, 3000, 0, R::NotRecorded},
    };
    // Both limits are strict: 6000 is still too short and 6001 is kept, 8000 against 8000 is not
    // better and 7999 is. A best time of 0 is not compared at all, otherwise no first race could
    // ever beat it.
    for (const Case& c : cases)
        EXPECT_EQ(ReplayController::JudgeFinishedRace(c.ghost_level, c.recorded, c.race_time, c.best_time),
                  c.expected)
            << c.name;
}

}  // namespace
}  // namespace game
