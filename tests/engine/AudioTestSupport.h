/*
 * Builds a WAV file from the inside out: each helper returns finished bytes for the next to wrap,
 * with sizes taken from the strings themselves.
 */
#pragma once
// WAV bytes built in the tests, so the loader is checked against files we know to the byte.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// Lowest byte first: 0x1234 in 2 bytes gives 34 12. `bytes` must not exceed 4, the width of `v`.
inline void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    PutLe(c, static_cast<uint32_t>(body.size()), 4);
    c += body;
    // Chunks start on even offsets, so an odd body gets a pad byte that its size field leaves out.
    if (body.size() % 2) c.push_back('\0');
    return c;
}

inline std::string FormatChunk(int format, int channels, int rate, int bits) {
    std::string body;
    PutLe(body, static_cast<uint32_t>(format), 2);
    PutLe(body, static_cast<uint32_t>(channels), 2);
    PutLe(body, static_cast<uint32_t>(rate), 4);
    // Bytes per second: 22050 Hz, 2 channels, 16 bits give 88200.
    PutLe(body, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    PutLe(body, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLe(body, static_cast<uint32_t>(bits), 2);
    return Chunk("fmt ", body);
}

inline std::string DataChunk(const std::vector<int16_t>& samples) {
    std::string body;
    for (int16_t s : samples) PutLe(body, static_cast<uint16_t>(s), 2);
    return Chunk("data", body);
}

inline std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    // Counts "WAVE" and the chunks, not the 8 bytes before them.
    PutLe(out, static_cast<uint32_t>(4 + chunks.size()), 4);
    return out + "WAVE" + chunks;
}

// Format 1 is PCM; stereo samples alternate left, right.
inline std::string Wav(int channels, int rate, const std::vector<int16_t>& samples) {
    return Riff(FormatChunk(1, channels, rate, 16) + DataChunk(samples));
}

}  // namespace engine::test
