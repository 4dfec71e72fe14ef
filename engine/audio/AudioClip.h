#pragma once
// AudioClip: decoded PCM samples, loaded by name from the "audio" folder as 16-bit WAV
// (Resources::Load<AudioClip>("explosion")). The build makes these files; nothing binary is
// committed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

class AudioClip : public Resource {
public:
    static constexpr const char* kFolder = "audio";
    static std::vector<std::string> Extensions() { return {".wav"}; }
    // The same clip again for a file read before and unchanged since (same size and
    // modification time), so a sound is decoded once however many races play it.
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& file, std::string* error);

    // Parses a whole WAV file held in memory: RIFF/WAVE, PCM, 16 bits, one or two channels.
    // Null with a readable reason for anything else, a truncated file included.
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, std::string* error);
    // A clip made in code (tests, generated tones); `samples` are interleaved.
    static std::shared_ptr<AudioClip> FromSamples(int frequency, int channels, std::vector<int16_t> samples);

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int64_t samples() const { return channels_ > 0 ? static_cast<int64_t>(data_.size()) / channels_ : 0; }
    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
    const std::vector<int16_t>& data() const { return data_; }

private:
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<int16_t> data_;
};

}  // namespace engine
