// Choosing the back-end: OpenAL Soft when a device opens (its null driver stands in for a sound
// card here), the silent device otherwise, and the same playing state either way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

#include "EngineTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace engine::test {
namespace {

class AudioBackendTest : public EngineTest {
protected:
    void TearDown() override {
        Audio::Init(AudioBackend::Silent);
        EngineTest::TearDown();
    }

    bool LoggedInfo(std::string_view fragment) const {
        for (const auto& e : log_)
            if (e.level == LogLevel::Info && e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

// OpenAL Soft reads its driver list once per process, so the OpenAL case runs in a child
// process of its own; it reports what went wrong on stderr and exits 0 when all held.
void PlayThroughOpenAlAndExit() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Audio::Init(AudioBackend::OpenAL);
    auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    };
    if (Audio::IsSilent()) fail("OpenAL did not open its null device");
    if (Audio::BackendName().find("OpenAL") == std::string::npos) fail("the back-end is not named OpenAL");
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples(8000, 1, std::vector<int16_t>(4000, 1000)));
    source->Play();
    for (int i = 0; i < 29; ++i) World::Get().Frame();
    if (!source->isPlaying()) fail("the source ended early on OpenAL");
    source->Pause();
    source->UnPause();
    World::Get().Frame();
    if (source->isPlaying()) fail("the source did not end with its clip on OpenAL");
    Audio::Shutdown();
    std::exit(0);
}

TEST_F(AudioBackendTest, OpenAlOpensItsNullDeviceAndKeepsTheSameState) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayThroughOpenAlAndExit(), testing::ExitedWithCode(0), "");
}

TEST_F(AudioBackendTest, TheSilentBackEndIsLoggedAsTheChoice) {
    Audio::Init(AudioBackend::Silent);
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_TRUE(LoggedInfo("Audio: silent back-end"));
}

TEST_F(AudioBackendTest, WithoutADeviceTheSilentBackEndTakesOver) {
    // With no driver that can open, OpenAL has no device; the choice falls back and says why.
    // Also in a child, for OpenAL's sake.
    auto run = [] {
        setenv("ALSOFT_DRIVERS", "none-such", 1);
        Audio::Init(AudioBackend::OpenAL);
        std::exit(Audio::IsSilent() && Audio::Silent() != nullptr ? 0 : 1);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(AudioBackendTest, ShutdownClosesTheDeviceAndTheNextUsePicksAgain) {
    Audio::Init(AudioBackend::Silent);
    Audio::Shutdown();
    // Playing after a shutdown opens a device again rather than crashing.
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->loop = true;
    source->Play();
    RunFrames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Audio::BackendName().empty());
}

}  // namespace
}  // namespace engine::test
