#pragma once
// RGBA colour, float channels nominally 0..1 (not clamped: lighting maths may go past 1).
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;  // opaque unless said otherwise, also when default-constructed

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t);
    static constexpr Color Lerp(const Color& x, const Color& y, float t);

    // "#RRGGBB" or "#RRGGBBAA", either case; nothing else (no missing '#', short forms, signs or
    // spaces). RRGGBB alone is opaque.
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBBAA" (or "#RRGGBB" without alpha), upper case; channels clamped to 0..1 and rounded to
    // the nearest of 0..255, halves to even.
    std::string ToHex(bool withAlpha = true) const;
};

// Yellow is the warm (1, 0.92, 0.016) that the common engines ship, not pure (1, 1, 0): authored
// colours were picked against it.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
constexpr Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
constexpr Color& operator+=(Color& x, const Color& y) {
    return x = x + y;
}
constexpr Color& operator-=(Color& x, const Color& y) {
    return x = x - y;
}
constexpr Color& operator*=(Color& x, const Color& y) {
    return x = x * y;
}
constexpr Color& operator*=(Color& c, float s) {
    return c = c * s;
}

// Approximate, like the vectors: squared RGBA distance below 1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

// "(r, g, b, a)", each value in its shortest round-trip form: for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Color& v);

constexpr Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
    return x + (y - x) * t;
}
constexpr Color Color::Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

}  // namespace engine
