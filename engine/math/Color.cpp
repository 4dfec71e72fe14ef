/*
 * Converts colours to and from hex text, one channel at a time, two digits each. Parsing gives up
 * at the first bad character, so a caller gets a whole colour or nothing.
 */
#include "engine/math/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hand-rolled rather than strtoul, which would take signs, spaces and "0x".
std::optional<float> Channel(std::string_view two) {
    // Reads two characters unchecked; FromHex's length test guarantees they exist.
    const int hi = HexDigit(two[0]), lo = HexDigit(two[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

void AppendChannel(std::string& out, float value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Clamping first keeps both table indexes in 0..15. For example, 0.5 gives 127.5, which rounds
    // to 128 and prints "80".
    const int byte = Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f);
    out += kDigits[byte / 16];
    out += kDigits[byte % 16];
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and keeps that value when only three channels are parsed.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const int count = text.size() == 9 ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        const std::optional<float> value = Channel(text.substr(1 + 2 * i, 2));
        if (!value) return std::nullopt;
        channels[i] = *value;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    std::string out = "#";
    AppendChannel(out, r);
    AppendChannel(out, g);
    AppendChannel(out, b);
    if (withAlpha) AppendChannel(out, a);
    return out;
}

}  // namespace engine
