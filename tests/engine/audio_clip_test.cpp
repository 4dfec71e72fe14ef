// WAV clips: what a good file gives, and a clear error (never a crash) for a broken one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "AudioTestSupport.h"
#include "EngineTestSupport.h"
#include "engine/audio/AudioClip.h"

namespace engine::test {
namespace {

// Checks the WAV reader two ways: by decoding bytes built in memory, and by loading files through
// the resource lookup. The in-memory tests go straight to AudioClip::FromWav, where failure is a
// null clip and a message in the error string. The tests on disk write a file under audio/ first,
// ask Resources for it by bare name, and find the reason for a failure in the log.
class AudioClipTest : public EngineTest {};

TEST_F(AudioClipTest, LoadsAMonoClipByNameFromTheAudioFolder) {
    std::vector<int16_t> samples(4000);
    // Runs from -14000 to 13993 (3999 * 7 - 14000), so it fits int16_t and covers both signs.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 7 - 14000);
    WriteContent("audio/knock.wav", Wav(1, 8000, samples));

    auto clip = Resources::Load<AudioClip>("knock");
    ASSERT_NE(clip, nullptr) << ErrorText();
    EXPECT_EQ(clip->resource_name(), "knock");
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->data(), samples);  // signed samples come back exactly, negative ones too
}

TEST_F(AudioClipTest, AStereoClipCountsFramesNotSamples) {
    std::vector<int16_t> samples = {1, -1, 2, -2, 3, -3, 4, -4};
    // Eight values over two channels are four frames, and four frames at 4 Hz last one second.
    // Counting values instead would give 2 s. The null error pointer shows that a caller may
    // decline the message.
    auto clip = AudioClip::FromWav(Wav(2, 4, samples), nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST_F(AudioClipTest, SkipsOtherChunksIncludingOddSizedOnes) {
    // A metadata chunk of odd size is padded to an even one; the reader must step over the pad.
    const std::string bytes = Riff(FormatChunk(1, 1, 100, 16) + Chunk("LIST", "abc") + DataChunk({5, 6, 7}));
    std::string error;
    auto clip = AudioClip::FromWav(bytes, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{5, 6, 7}));
}

struct BrokenWav {
    const char* what;
    std::string bytes;
    const char* error;
};

// The header still promises 200 bytes of samples (100 of two bytes), but the last 50 bytes are
// gone.
std::string Truncated() {
    std::string good = Wav(1, 8000, std::vector<int16_t>(100, 1));
    return good.substr(0, good.size() - 50);
}

TEST_F(AudioClipTest, BrokenFilesGiveAClearErrorAndNoClip) {
    // Each case has one thing wrong, so the message can be tied to it. The RIFF entry gives its
    // length of 12 because the zero bytes inside would otherwise end the string early.
    const BrokenWav cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"garbage", "this is not a sound at all, just text", "not a RIFF/WAVE file"},
        {"RIFF of another kind", std::string("RIFF\x04\0\0\0AVI ", 12), "not a RIFF/WAVE file"},
        {"truncated samples", Truncated(), "truncated 'data' chunk"},
        {"8-bit samples", Riff(FormatChunk(1, 1, 8000, 8) + DataChunk({0})), "16-bit"},
        {"float samples", Riff(FormatChunk(3, 1, 8000, 16) + DataChunk({0})), "uncompressed PCM"},
        {"six channels", Riff(FormatChunk(1, 6, 8000, 16) + DataChunk({0})), "channel count 6"},
        {"no sample rate", Riff(FormatChunk(1, 1, 0, 16) + DataChunk({0})), "sample rate"},
        {"no samples", Riff(FormatChunk(1, 1, 8000, 16)), "no data chunk"},
        {"samples before format", Riff(DataChunk({0}) + FormatChunk(1, 1, 8000, 16)), "before the format"},
        {"short format", Riff(Chunk("fmt ", "abcd") + DataChunk({0})), "format chunk too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(c.bytes, &error), nullptr);
        // Looks for a fragment, so the rest of the message may be reworded without breaking the
        // test.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(AudioClipTest, ABrokenFileOnDiskIsALoggedErrorNamingIt) {
    WriteContent("audio/cut.wav", Truncated());
    EXPECT_EQ(Resources::Load<AudioClip>("cut"), nullptr);
    EXPECT_TRUE(LoggedError({"audio/cut", "truncated"})) << ErrorText();

    EXPECT_EQ(Resources::Load<AudioClip>("nowhere"), nullptr);
    EXPECT_TRUE(LoggedError({"not found", "audio/nowhere"})) << ErrorText();
}

TEST_F(AudioClipTest, AClipIsDecodedOnceAcrossRacesUntilItsFileChanges) {
    // A new race clears the resource cache; the decoded samples are kept as long as the file is
    // the one they came from.
    WriteContent("audio/thud.wav", Wav(1, 100, std::vector<int16_t>(10, 4)));
    auto first = Resources::Load<AudioClip>("thud");
    ASSERT_NE(first, nullptr) << ErrorText();
    Resources::ClearCache();
    auto again = Resources::Load<AudioClip>("thud");
    EXPECT_EQ(again.get(), first.get());

    // Rewritten with as many samples (the same size), only its time tells it changed.
    const auto file = content_ / "audio" / "thud.wav";
    const auto written = std::filesystem::last_write_time(file);
    WriteContent("audio/thud.wav", Wav(1, 100, std::vector<int16_t>(10, -9)));
    std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
    Resources::ClearCache();
    auto rewritten = Resources::Load<AudioClip>("thud");
    ASSERT_NE(rewritten, nullptr) << ErrorText();
    EXPECT_EQ(rewritten->data(), std::vector<int16_t>(10, -9));

    // Rewritten longer, at the very same time: its size tells.
    WriteContent("audio/thud.wav", Wav(1, 100, std::vector<int16_t>(30, 5)));
    std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
    Resources::ClearCache();
    auto longer = Resources::Load<AudioClip>("thud");
    ASSERT_NE(longer, nullptr) << ErrorText();
    EXPECT_EQ(longer->data(), std::vector<int16_t>(30, 5));

    // Broken on disk: no clip, however good the one read before was.
    WriteContent("audio/thud.wav", Truncated());
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<AudioClip>("thud"), nullptr);
    EXPECT_TRUE(LoggedError({"audio/thud", "truncated"})) << ErrorText();
}

TEST_F(AudioClipTest, GeneratedContentIsFoundAfterTheContentRoot) {
    // The content folder wins over the generated one, so authored content can override a clip.
    const auto extra = content_ / "extra";
    // An ofstream does not create missing folders, so they must exist before the writes below.
    std::filesystem::create_directories(extra / "audio");
    std::ofstream(extra / "audio" / "hum.wav", std::ios::binary) << Wav(1, 10, std::vector<int16_t>(10, 1));
    std::ofstream(extra / "audio" / "both.wav", std::ios::binary) << Wav(1, 10, std::vector<int16_t>(10, 2));
    // The length tells the two files apart: 20 samples here, 10 in the extra folder.
    WriteContent("audio/both.wav", Wav(1, 10, std::vector<int16_t>(20, 3)));
    Resources::AddSearchRoot(extra);

    auto hum = Resources::Load<AudioClip>("hum");
    auto both = Resources::Load<AudioClip>("both");
    ASSERT_NE(hum, nullptr);
    ASSERT_NE(both, nullptr);
    // Two steps up from extra/audio/hum.wav is the root the clip was found under.
    EXPECT_EQ(hum->file().parent_path().parent_path(), extra);
    EXPECT_EQ(both->samples(), 20);
    EXPECT_EQ(Resources::ContentRoot(), content_);  // the content root itself is untouched
    Resources::RemoveSearchRoot(extra);
    // The clip is still held by hum here, yet a new load fails once its root is gone.
    EXPECT_EQ(Resources::Load<AudioClip>("hum"), nullptr);
}

}  // namespace
}  // namespace engine::test
