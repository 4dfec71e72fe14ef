// The haptics interface: the automatic back-end on a machine without a pad, an installed
// back-end, the checks on what is asked, and how a pad's two motors share a strength.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FakeHaptics.h"
#include "engine/input/Haptics.h"

namespace engine {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::Reset(); }
    void TearDown() override { Haptics::Reset(); }
};

TEST_F(HapticsTest, WithoutAPadNothingIsSupportedAndEveryRequestFails) {
    // The test binary never starts SDL, so there is no controller to rumble.
    EXPECT_FALSE(SdlRumbleHaptics::PadPresent());
    EXPECT_NE(dynamic_cast<NoHaptics*>(&Haptics::backend()), nullptr);
    EXPECT_FALSE(Haptics::IsSupported());
    EXPECT_FALSE(Haptics::PlayConstant(0.5f, 1, 0.2f));
    EXPECT_FALSE(Haptics::Stop());
    // The SDL back-end itself, asked directly, fails the same way rather than touching SDL.
    SdlRumbleHaptics sdl;
    EXPECT_FALSE(sdl.IsSupported());
    EXPECT_FALSE(sdl.PlayConstant(0.5f, 1, 0.2f));
    EXPECT_FALSE(sdl.Stop());
}

TEST_F(HapticsTest, AnInstalledBackendTakesEveryRequestUntilReset) {
    test::FakeHaptics* fake = test::FakeHaptics::Install();
    EXPECT_EQ(&Haptics::backend(), fake);
    EXPECT_TRUE(Haptics::IsSupported());
    EXPECT_TRUE(Haptics::PlayConstant(0.3f, 1, 20));
    EXPECT_TRUE(Haptics::Stop());
    ASSERT_EQ(fake->plays.size(), 1u);
    EXPECT_FLOAT_EQ(fake->plays[0].strength, 0.3f);
    EXPECT_FLOAT_EQ(fake->plays[0].frequency, 1);
    EXPECT_FLOAT_EQ(fake->plays[0].duration, 20);
    EXPECT_EQ(fake->stops, 1);

    fake->fail_play = true;
    fake->fail_stop = true;
    EXPECT_FALSE(Haptics::PlayConstant(0.3f, 1, 1));
    EXPECT_FALSE(Haptics::Stop());

    Haptics::Reset();
    EXPECT_NE(dynamic_cast<NoHaptics*>(&Haptics::backend()), nullptr);
}

TEST_F(HapticsTest, StrengthAndFrequencyAreClampedAndAnEmptyDurationPlaysNothing) {
    test::FakeHaptics* fake = test::FakeHaptics::Install();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float strength, frequency, duration;
        bool played;
        float want_strength, want_frequency;
    } cases[] = {
        {1.7f, -2, 0.5f, true, 1, 0}, {-0.3f, 3, 0.5f, true, 0, 1}, {nan, nan, 0.5f, true, 0, 0},
        {0.5f, 1, 0, false, 0, 0},    {0.5f, 1, -1, false, 0, 0},   {0.5f, 1, nan, false, 0, 0},
    };
    for (const auto& c : cases) {
        fake->plays.clear();
        EXPECT_EQ(Haptics::PlayConstant(c.strength, c.frequency, c.duration), c.played) << c.strength;
        ASSERT_EQ(fake->plays.size(), c.played ? 1u : 0u) << c.strength;
        if (!c.played) continue;
        EXPECT_FLOAT_EQ(fake->plays[0].strength, c.want_strength);
        EXPECT_FLOAT_EQ(fake->plays[0].frequency, c.want_frequency);
    }
}

TEST(HapticsRumbleTest, TheFrequencySharesTheStrengthBetweenTheTwoMotors) {
    struct Case {
        float strength, frequency;
        RumbleLevels want;
    } cases[] = {
        {1, 0, {0xFFFF, 0}},    // all on the heavy motor
        {1, 1, {0, 0xFFFF}},    // all on the light one
        {0.5f, 1, {0, 32768}},  // half strength, rounded to the nearest step
        {0.4f, 0.5f, {13107, 13107}},
        {2, 0.25f, {49151, 16384}},  // over-strong is full strength
        {0, 0.5f, {0, 0}},
        {-1, 0.5f, {0, 0}},
    };
    for (const auto& c : cases) {
        RumbleLevels got = RumbleFor(c.strength, c.frequency);
        EXPECT_EQ(got.low, c.want.low) << c.strength << " " << c.frequency;
        EXPECT_EQ(got.high, c.want.high) << c.strength << " " << c.frequency;
    }
}

}  // namespace
}  // namespace engine
