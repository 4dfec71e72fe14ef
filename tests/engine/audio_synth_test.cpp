// The clips the build synthesises: every one the game names is there, loads, has sound in it,
// and the loops and music are what they promise (music a minute or more, loops seamless).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace engine::test {
namespace {

const std::filesystem::path kGenerated = std::filesystem::path(RR_GENERATED_DIR) / "audio";

std::shared_ptr<AudioClip> LoadGenerated(const std::string& name) {
    std::string error;
    auto clip = AudioClip::Read(kGenerated / (name + ".wav"), &error);
    EXPECT_NE(clip, nullptr) << name << ": " << error;
    return clip;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / std::max<size_t>(1, to - from)) / 32768.0;
}

// A seam is inaudible when the jump from the last sample to the first is no bigger than the
// steps inside the clip usually are.
bool Seamless(const AudioClip& clip) {
    const auto& s = clip.data();
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    return std::abs(s.front() - s.back()) <= steps[steps.size() * 99 / 100];
}

struct Expected {
    const char* name;
    float min_seconds;
    float max_seconds;
};

const Expected kEffects[] = {
    {"engine_loop", 0.5f, 4},
    {"nitro_1", 0.5f, 4},
    {"nitro_2", 0.5f, 4},
    {"explosion", 1, 4},
    {"gun", 0.1f, 1},
    {"gun_fire", 0.5f, 3},
    {"gun_electro", 0.5f, 3},
    {"zombie_roar_1", 0.5f, 3},
    {"zombie_roar_2", 0.5f, 3},
    {"zombie_roar_3", 0.5f, 3},
    {"zombie_roar_4", 0.5f, 3},
    {"zombie_blood_sfx", 0.2f, 2},
    {"wood_box", 0.2f, 2},
    {"wood_crack", 0.2f, 2},
    {"bird", 0.2f, 2},
    {"ice_crystal", 0.3f, 3},
    {"snow_man", 0.2f, 2},
    {"button", 0.02f, 0.5f},
    {"buy", 0.2f, 2},
    {"beep", 0.05f, 1},
    {"photo", 0.1f, 1},
    {"water_splash", 0.3f, 3},
    {"go", 0.2f, 2},
    {"sign_crush", 0.2f, 2},
    {"forest_ship", 1, 6},
    {"final_scene", 1, 10},
};

const char* kMusic[] = {"menu_music_1", "menu_music_2", "race_music_1", "race_music_2", "race_music_3"};

TEST(AudioSynthTest, EveryEffectIsThereWithSoundInIt) {
    for (const auto& e : kEffects) {
        SCOPED_TRACE(e.name);
        auto clip = LoadGenerated(e.name);
        if (!clip) continue;
        EXPECT_GE(clip->length(), e.min_seconds);
        EXPECT_LE(clip->length(), e.max_seconds);
        EXPECT_GT(Rms(clip->data(), 0, clip->data().size()), 0.02);
        const auto peak = *std::max_element(clip->data().begin(), clip->data().end(),
                                            [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(peak), 32767) << "clipped";
    }
}

TEST(AudioSynthTest, OneShotsStartAndEndQuietlyAndLoopsJoinSeamlessly) {
    for (const auto& e : kEffects) {
        SCOPED_TRACE(e.name);
        auto clip = LoadGenerated(e.name);
        if (!clip) continue;
        const std::string name = e.name;
        if (name == "engine_loop" || name.starts_with("nitro_")) {
            EXPECT_TRUE(Seamless(*clip));
        } else {
            EXPECT_LT(std::abs(clip->data().front()), 300);  // no click at the start
            EXPECT_LT(std::abs(clip->data().back()), 300);   // nor at the end
        }
    }
}

TEST(AudioSynthTest, MusicRunsAMinuteOrMoreLoopsAndNeverFallsSilent) {
    std::vector<std::vector<int16_t>> heads;
    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        auto clip = LoadGenerated(name);
        if (!clip) continue;
        EXPECT_GE(clip->length(), 60.0f);
        EXPECT_TRUE(Seamless(*clip));
        // Every two seconds has music in it: a tune throughout, not a short phrase and silence.
        const auto window = static_cast<size_t>(clip->frequency()) * 2;
        for (size_t at = 0; at + window <= clip->data().size(); at += window)
            EXPECT_GT(Rms(clip->data(), at, at + window), 0.03)
                << "silent near " << at / clip->frequency() << " s";
        heads.emplace_back(clip->data().begin(), clip->data().begin() + 5 * clip->frequency());
    }
    // Five different tracks, not one written five times.
    for (size_t a = 0; a < heads.size(); ++a)
        for (size_t b = a + 1; b < heads.size(); ++b) EXPECT_NE(heads[a], heads[b]) << a << " and " << b;
}

TEST(AudioSynthTest, TheClipsLoadByNameThroughTheGeneratedFolder) {
    // Whatever content root is in use, the build's folder is searched after it.
    const auto& roots = Resources::SearchRoots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), std::filesystem::path(RR_GENERATED_DIR)), roots.end());
    EXPECT_FALSE(Resources::Locate("audio", "engine_loop", {".wav"}).empty());
}

TEST(AudioSynthTest, TheSynthesiserIsDeterministic) {
    // Running the tool again for two clips writes the same bytes the build wrote.
    const auto tool = std::filesystem::path(RR_BINARY_DIR) / "tools" / "audio" / "rr-sfx-synth";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    std::string dir = (std::filesystem::temp_directory_path() / "rr-synth-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string command = tool.string() + " " + dir + " beep zombie_roar_2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"beep", "zombie_roar_2"}) {
        bool ok_a = false, ok_b = false;
        const std::string again =
            Resources::ReadFile(std::filesystem::path(dir) / (std::string(name) + ".wav"), &ok_a);
        const std::string built = Resources::ReadFile(kGenerated / (std::string(name) + ".wav"), &ok_b);
        ASSERT_TRUE(ok_a && ok_b) << name;
        EXPECT_EQ(again, built) << name;
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(dir) / "explosion.wav"));  // only what was named
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
