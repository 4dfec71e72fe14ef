#pragma once
// Composite formatting with the number formats the game's texts use, always in the en-US culture:
//   Format("{0}:{1:00.00}", minutes, seconds)   ->  "3:05.26"
// A placeholder is {index[,alignment][:format]}; "{{" and "}}" write a brace. Alignment pads with
// spaces to that many characters (UTF-8 code points), on the left when positive, on the right
// when negative. Formats for numbers:
//   custom patterns  '0' digit or zero, '#' digit if any, '.' decimal point, ',' thousands
//                    separator between digit places (or, just left of the point, divide by 1000),
//                    '%' times 100, "positive;negative;zero" sections, 'quoted' and \ escaped text
//   Dn / dn          integers only, at least n digits
//   Fn / fn          n decimals (2 if n is left out)
//   Nn / nn          n decimals (2 if left out) with thousands separators
//   G / g / R / r    the same as no format
// Custom, F and N formats round the exact binary value to the decimals shown, halves away from
// zero: 2.5 -> "3", 0.125 with "0.00" -> "0.13", but 1.005 is stored as 1.00499999999999989...
// and gives "1.00" (the correct decimal rounding of the value that is really there). A result
// that rounds to zero is written without a minus sign.
// Without a format a float or double is written in its shortest round-trip form (0.1f -> "0.1",
// 3.0 -> "3"), switching to "1E+20" style when the decimal exponent is 17 or more
// (9 or more for float) or below -4; NaN and infinities are "NaN", "Infinity", "-Infinity".
// Texts and bools ignore any format; bools read "True" / "False".
// A malformed placeholder, an index past the arguments or a format the value does not support is
// copied to the result as written and logged as a warning; Format never throws.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument of Format; it refers to text arguments, so it only lives during the call.
struct FormatArg {
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>)
            value = static_cast<int64_t>(v);
        else
            value = static_cast<uint64_t>(v);
    }
    FormatArg(bool v) : value(v) {}
    FormatArg(char) = delete;  // ambiguous: a character or a number? pass a string
    FormatArg(float v) : value(v) {}
    FormatArg(double v) : value(v) {}
    FormatArg(std::string_view v) : value(v) {}
    FormatArg(const std::string& v) : value(std::string_view(v)) {}
    FormatArg(const char* v) : value(std::string_view(v ? v : "")) {}

    std::variant<int64_t, uint64_t, bool, float, double, std::string_view> value;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

// Shortest round-trip text, as Format writes a number without a format.
std::string ToText(float value);
std::string ToText(double value);

// Exactly `decimals` decimals (0 if negative), rounded as the F format does.
std::string FormatFixed(double value, int decimals);

// The text as valid UTF-8: each maximal ill-formed subsequence (a stray continuation byte, a
// truncated or overlong sequence, a surrogate, a code point above U+10FFFF) becomes one U+FFFD.
// Valid text comes back unchanged.
std::string CleanUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// At most `max_chars` code points of a text for an error message, cleaned, with "..." when cut:
// a bad value is named, never copied whole into a log.
std::string ShortQuote(std::string_view text, size_t max_chars = 40);

}  // namespace engine
