// Audio sources on the silent back-end: playing state and position follow the unscaled clock,
// and the device is told what a real one would need to hear.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "EngineTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

// Drives AudioSource on the silent device and compares what the source reports with what the
// device was told. A test changes the source, steps the virtual clock with RunFrames, then looks
// at either side. Play and Pause show in the source's own state at once, while the voices are read
// after a frame has run. SetUp leaves a stopped half-second one-shot in source_, which 30 frames
// at pitch 1 play through.
class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Init(AudioBackend::Silent);
        // The volume survives a new Init, so a value left by an earlier test has to be put back
        // here.
        Audio::set_volume(1);
        go_ = GameObject::Create("speaker");
        source_ = go_->AddComponent<AudioSource>();
        // Half a second at 1 kHz: 30 frames of the virtual clock.
        source_->SetClip(AudioClip::FromSamples(1000, 1, std::vector<int16_t>(500, 100)));
    }

    // Looks the voice up afresh on each call, so after another Audio::Init it reads the new
    // device. Null means there is no silent device or it has no such voice.
    const SilentAudioDevice::Voice* Voice(VoiceId id = 0) const {
        const SilentAudioDevice* silent = Audio::Silent();
        return silent ? silent->voice(id) : nullptr;
    }

    GameObject* go_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, TheSilentBackEndIsUsedWhenAskedFor) {
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_EQ(Audio::BackendName(), "silent");
}

struct EndCase {
    float time_scale;
    float pitch;
    int frames_to_end;
};

// Frames to the end are 0.5 s * 60 / pitch: 15 at pitch 2, 60 at pitch 0.5. One frame earlier the
// position is past 0.4 s in every case (14 frames at pitch 2 give 0.467), because time() counts
// seconds of the clip, not seconds elapsed.
TEST_F(AudioSourceTest, AOneShotEndsWhenItsClipHasRunOutInUnscaledTime) {
    // Game time's scale does not matter (a paused game still hears its sounds end); pitch does.
    const EndCase cases[] = {{1, 1, 30}, {0, 1, 30}, {3, 1, 30}, {1, 2, 15}, {1, 0.5f, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.time_scale << ", pitch " << c.pitch);
        // Each case starts in a fresh world with its own source; the fixture's go_ and source_
        // belong to the world before the reset and are not used from here on.
        World::Reset();
        Audio::Init(AudioBackend::Silent);
        Time::SetTimeScale(c.time_scale);
        auto* source = GameObject::Create("shot")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::FromSamples(1000, 1, std::vector<int16_t>(500)));
        source->pitch = c.pitch;
        source->Play();
        RunFrames(c.frames_to_end - 1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_GT(source->time(), 0.4f);
        RunFrames(1);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndKeepsPlaying) {
    source_->loop = true;
    source_->Play();
    RunFrames(45);  // 0.75 s of a 0.5 s clip
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.25f, 1e-4f);
    // 645 frames in all are 10.75 s, or 21 and a half rounds of the clip.
    RunFrames(600);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_LT(source_->time(), 0.5f);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndResumeGoesOnFromIt) {
    source_->Play();
    RunFrames(12);  // 0.2 s
    source_->Pause();
    EXPECT_TRUE(source_->isPaused());
    EXPECT_FALSE(source_->isPlaying());
    // A full second, twice the clip's length: a position that crept on while paused would show.
    RunFrames(60);
    EXPECT_NEAR(source_->time(), 0.2f, 1e-5f);
    EXPECT_TRUE(source_->isPaused());

    source_->UnPause();
    RunFrames(17);  // 0.2 + 0.283 s: not yet at the end
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.4833f, 1e-3f);
    // 31 frames of playing in all, one more than the clip needs, so rounding at the very end
    // cannot matter.
    RunFrames(2);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PauseOnlyPausesAPlayingSourceAndPlayRestartsFromTheStart) {
    // Nothing is playing yet, so there is nothing to pause and the call has no effect.
    source_->Pause();
    EXPECT_FALSE(source_->isPaused());

    source_->Play();
    RunFrames(20);
    source_->Play();
    EXPECT_EQ(source_->time(), 0.0f);
    // 20 + 29 frames is well past the clip's 30, so it is still playing only if the second Play
    // went back to the start.
    RunFrames(29);
    EXPECT_TRUE(source_->isPlaying());  // counts its half second again from the second Play

    source_->Pause();
    source_->Play();  // Play on a paused source starts it over, unpaused
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceTest, SeekingMovesThePosition) {
    source_->Play();
    source_->set_time(0.4f);
    // 0.4 s plus five frames is 0.483 s, just short of the end.
    RunFrames(5);
    EXPECT_TRUE(source_->isPlaying());
    RunFrames(1);  // 0.4 + 0.1 s
    EXPECT_FALSE(source_->isPlaying());

    source_->Play();
    source_->set_time(9);  // past the end: held at the end, so it ends with the frame
    RunFrames(1);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, TheDeviceHearsWhatTheSourceDoes) {
    source_->volume = 0.4f;
    source_->pitch = 1.5f;
    source_->loop = true;
    source_->Play();
    RunFrames(1);
    const auto* voice = Voice();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->playing);
    EXPECT_FALSE(voice->paused);
    EXPECT_FLOAT_EQ(voice->volume, 0.4f);
    EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
    EXPECT_TRUE(voice->loop);
    EXPECT_EQ(voice->clip, source_->clipAsset());

    source_->volume = 0.1f;
    source_->Pause();
    // The new volume must reach the device even though the source was paused in the same frame.
    RunFrames(1);
    EXPECT_FLOAT_EQ(Voice()->volume, 0.1f);
    EXPECT_TRUE(Voice()->paused);

    source_->UnPause();
    source_->set_time(0.3f);
    RunFrames(1);
    EXPECT_FALSE(Voice()->paused);
    // The seek comes before the frame, and the frame then moves on by pitch / 60: 0.3 + 0.025 =
    // 0.325 s.
    EXPECT_NEAR(Voice()->offset, 0.3f + 1.5f / 60, 1e-4f);

    source_->Stop();
    // The voice is counted after a frame, as the device catches up with the source there.
    RunFrames(1);
    EXPECT_EQ(Audio::Silent()->VoicesInUse(), 0);
}

TEST_F(AudioSourceTest, AFinishedOrDestroyedSourceFreesItsVoice) {
    source_->Play();
    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    // A loop does not run out, so destroying the object is what frees this voice.
    other->loop = true;
    other->Play();
    RunFrames(1);
    EXPECT_EQ(Audio::Silent()->VoicesInUse(), 2);

    Destroy(other->gameObject());
    RunFrames(1);
    EXPECT_EQ(Audio::Silent()->VoicesInUse(), 1);
    // 32 frames in all since source_ began, past the 30 its clip lasts.
    RunFrames(30);
    EXPECT_EQ(Audio::Silent()->VoicesInUse(), 0);
}

TEST_F(AudioSourceTest, ANewBackEndPicksUpPlayingSourcesWhereTheyAre) {
    source_->Play();
    RunFrames(12);
    Audio::Init(AudioBackend::Silent);
    // The new device starts empty; the playing source is handed to it during the next frame.
    EXPECT_EQ(Audio::Silent()->VoicesInUse(), 0);
    RunFrames(1);
    ASSERT_NE(Voice(), nullptr);
    EXPECT_TRUE(Voice()->playing);
    // 12 frames before the change and one after it: the position comes from the source, not from
    // the new device starting at zero.
    EXPECT_NEAR(Voice()->offset, 13.0f / 60, 1e-4f);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipPlaysSilence) {
    auto* once = GameObject::Create("once")->AddComponent<AudioSource>();
    auto* looped = GameObject::Create("looped")->AddComponent<AudioSource>();
    looped->loop = true;
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(once->isPlaying());  // nothing to play: over with the frame
    RunFrames(100);
    EXPECT_TRUE(looped->isPlaying());  // a loop of nothing lasts until stopped
    EXPECT_EQ(looped->clipLength(), 0.0f);
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOnceAndPlaysSilence) {
    source_->clip = "no_such_sound";
    source_->Play();
    RunFrames(3);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->clipLength(), 0.0f);
    // Play, three frames and clipLength() may all need the clip, but the failed lookup must be
    // reported a single time.
    EXPECT_EQ(Errors().size(), 1u) << ErrorText();
    EXPECT_TRUE(LoggedError({"audio/no_such_sound"}));
}

TEST_F(AudioSourceTest, TheClipFollowsItsName) {
    WriteContent("audio/long.wav", Wav(1, 1000, std::vector<int16_t>(2000, 3)));
    EXPECT_FLOAT_EQ(source_->clipLength(), 0.5f);
    // Changing the name is enough: the next question about the clip finds the new one, 2000
    // samples at 1 kHz or 2 s, without a Play or a frame.
    source_->clip = "long";
    EXPECT_FLOAT_EQ(source_->clipLength(), 2.0f);
    source_->clip.clear();
    EXPECT_EQ(source_->clipAsset(), nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheSource) {
    // The batch lets the fields be set before the object wakes. No frame runs before the check, so
    // the source must have started by the end of EndBatch.
    World::Get().BeginBatch();
    auto* auto_source = GameObject::Create("auto")->AddComponent<AudioSource>();
    auto_source->playOnAwake = true;
    auto_source->loop = true;
    World::Get().EndBatch();
    EXPECT_TRUE(auto_source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsTheSource) {
    // Looping rules out the clip's own end as the reason it stopped.
    source_->loop = true;
    source_->Play();
    go_->SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, TheListenerVolumeIsClampedAndOutlivesABackEndChange) {
    Audio::set_volume(0.5f);
    EXPECT_FLOAT_EQ(Audio::volume(), 0.5f);
    EXPECT_FLOAT_EQ(Audio::Silent()->listener_volume(), 0.5f);
    Audio::Init(AudioBackend::Silent);
    EXPECT_FLOAT_EQ(Audio::Silent()->listener_volume(), 0.5f);
    Audio::set_volume(3);
    EXPECT_FLOAT_EQ(Audio::volume(), 1.0f);
    Audio::set_volume(-1);
    EXPECT_FLOAT_EQ(Audio::volume(), 0.0f);
    // Back to full, since the setting would outlast this test.
    Audio::set_volume(1);
}

}  // namespace
}  // namespace engine::test
