/*
 * Finishing steps for a mono float buffer, followed by a little-endian WAV writer. Levelling,
 * fading and the echo edit the samples in place, so their order shapes the sound: levelling comes
 * last when the peak must be exact. The writer leaves the buffer unchanged and does its own
 * clamping and rounding.
 */
#include "dsp.h"

#include <algorithm>
#include <fstream>

namespace synth {

void Normalize(Buffer& b, float peak) {
    float max = 0;
    for (float v : b.s) max = std::max(max, std::abs(v));
    // An empty or silent buffer has no peak to divide by and is left as it is.
    if (max <= 0) return;
    const float k = peak / max;
    for (float& v : b.s) v *= k;
}

void FadeEdges(Buffer& b, double in_seconds, double out_seconds) {
    const auto n = b.size();
    const auto in = std::min(n, static_cast<size_t>(in_seconds * b.rate));
    const auto out = std::min(n, static_cast<size_t>(out_seconds * b.rate));
    for (size_t i = 0; i < in; ++i) b.s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) b.s[n - 1 - i] *= static_cast<float>(i) / out;
}

void LoopEcho(Buffer& b, double delay_seconds, double feedback, double mix) {
    const size_t n = b.size();
    const auto d = static_cast<size_t>(delay_seconds * b.rate);
    if (d == 0 || d >= n) return;
    std::vector<float> wet(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Adding n before taking d away keeps the unsigned sum from going below zero: with n =
            // 10, d = 3 and i = 1 it gives 8. On the second pass that slot holds the first pass's
            // tail.
            const size_t from = (i + n - d) % n;
            wet[i] = static_cast<float>(b.s[from] * feedback + wet[from] * feedback);
        }
    }
    for (size_t i = 0; i < n; ++i) b.s[i] += static_cast<float>(wet[i] * mix);
}

namespace {
void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const auto data_bytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // 36 is the header after this field: 4 bytes of WAVE, 24 of format chunk and 8 of data header.
    Put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(b.rate));
    Put32(out, static_cast<uint32_t>(b.rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data_bytes);
    std::vector<char> pcm(b.size() * 2);
    for (size_t i = 0; i < b.size(); ++i) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(b.s[i], -1.0f, 1.0f) * 32767.0f));
        pcm[i * 2] = static_cast<char>(v & 0xFF);
        pcm[i * 2 + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
    }
    out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
    return static_cast<bool>(out);
}

}  // namespace synth
