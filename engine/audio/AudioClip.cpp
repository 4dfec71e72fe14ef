#include "engine/audio/AudioClip.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

// Decoded clips by file, kept for the life of the process: every race plays the same few dozen
// sounds, and each used to be read and converted again the first time it played in each race.
// A file rewritten since (another size or modification time) is read again.
struct DecodedClip {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<AudioClip> clip;
};

std::mutex& DecodedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, DecodedClip>& Decoded() {
    static std::map<std::string, DecodedClip> decoded;
    return decoded;
}

// Little-endian whatever the host order: bytes 44 AC 00 00 (hex) give 44100. The uint8_t casts
// stop bytes from 80 up being sign-extended. The caller must make sure that at + 3 is inside the
// string.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Read(const std::filesystem::path& file, std::string* error) {
    std::error_code size_error, time_error;
    const std::uintmax_t size = std::filesystem::file_size(file, size_error);
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, time_error);
    const bool known = !size_error && !time_error;
    const std::string key = file.string();
    if (known) {
        std::lock_guard<std::mutex> lock(DecodedMutex());
        auto it = Decoded().find(key);
        if (it != Decoded().end() && it->second.size == size && it->second.written == written)
            return it->second.clip;
    }
    bool ok = false;
    std::string bytes = Resources::ReadFile(file, &ok);
    if (!ok) return Fail(error, "unreadable file");
    std::shared_ptr<AudioClip> clip = FromWav(bytes, error);
    std::lock_guard<std::mutex> lock(DecodedMutex());
    if (clip && known)
        Decoded()[key] = {size, written, clip};
    else
        Decoded().erase(key);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int channels = 0, frequency = 0, bits = 0;
    bool have_format = false;
    size_t at = 12;
    // A chunk header takes 8 bytes; a shorter remainder at the end is ignored.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the string, so the subtraction can't wrap, whereas
        // adding a huge size to body might on a 32-bit size_t.
        if (size > bytes.size() - body) return Fail(error, "truncated '" + id + "' chunk");
        if (id == "fmt ") {
            // The fields read below reach up to byte 15 of the chunk.
            if (size < 16) return Fail(error, "format chunk too short");
            const uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            frequency = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            if (format != 1)
                return Fail(error,
                            "only uncompressed PCM is supported (format " + std::to_string(format) + ")");
            if (bits != 16)
                return Fail(error, "only 16-bit samples are supported (" + std::to_string(bits) + " bits)");
            if (channels < 1 || channels > 2)
                return Fail(error, "unsupported channel count " + std::to_string(channels));
            if (frequency <= 0 || frequency > 384000)
                return Fail(error, "bad sample rate " + std::to_string(frequency));
            have_format = true;
        } else if (id == "data") {
            // Without a format, channels is still 0 and the division below would be by zero.
            if (!have_format) return Fail(error, "data chunk before the format chunk");
            const size_t frame_bytes = static_cast<size_t>(channels) * 2;
            // Counts whole frames only: 10 bytes of stereo make 10 / 4 = 2 frames, so 4 samples,
            // and the last 2 bytes are dropped.
            std::vector<int16_t> samples(size / frame_bytes * channels);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(U16(bytes, body + i * 2));
            return FromSamples(frequency, channels, std::move(samples));
        }
        // A chunk of 5 bytes moves on by 6.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return Fail(error, have_format ? "no data chunk" : "no format chunk");
}

// Stores the values unchecked; FromWav has validated its own before calling.
std::shared_ptr<AudioClip> AudioClip::FromSamples(int frequency, int channels, std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->data_ = std::move(samples);
    return clip;
}

}  // namespace engine
