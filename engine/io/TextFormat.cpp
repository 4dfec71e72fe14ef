#include "engine/io/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A number as exact decimal digits: |value| = whole.frac, whole without leading zeros.
struct Decimal {
    // Can be set on a zero too (-0.0, or -0.001 after rounding), so Fixed and Custom test IsZero
    // before they print a sign.
    bool negative = false;
    // Empty when the whole part is zero; the code that prints it adds a "0" where one is wanted.
    std::string whole;
    std::string frac;
};

bool IsZero(const Decimal& d) {
    auto zero = [](const std::string& s) { return s.find_first_not_of('0') == std::string::npos; };
    return zero(d.whole) && zero(d.frac);
}

void StripLeadingZeros(std::string& s) {
    // For all zeros the search gives npos, which min turns into the full length: "000" becomes
    // empty, "007" becomes "7".
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
}

// Digits after the point that the exact binary value needs: v = m * 2^e with m odd has -e of them.
int ExactFractionDigits(double v) {
    // Zero has no set bit, so the loop below that strips trailing zero bits would never end.
    if (v == 0) return 0;
    int exponent = 0;
    double m = std::frexp(std::fabs(v), &exponent);
    // The 53 significant bits as an integer. For 0.375, frexp gives 0.75 and exponent -1, so
    // mantissa is 3 * 2^51 and e2 is -54; 51 shifts leave 3 * 2^-3, hence three decimals.
    auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
    int e2 = exponent - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e2;
    }
    return e2 >= 0 ? 0 : -e2;
}

// Needs a finite value; callers turn NaN and the infinities away first. All digits of the binary
// value are written out, so later rounding sees what is really stored: 2.675 is held as
// 2.67499..., and two decimals give 2.67.
Decimal ExactDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    // Worst case: 309 whole digits, the point and 1074 decimals of the smallest subnormal.
    std::array<char, 1500> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v),
                                std::chars_format::fixed, ExactFractionDigits(v));
    std::string_view text(buffer.data(), result.ptr - buffer.data());
    size_t dot = text.find('.');
    d.whole = std::string(text.substr(0, dot));
    if (dot != std::string_view::npos) d.frac = std::string(text.substr(dot + 1));
    StripLeadingZeros(d.whole);
    return d;
}

Decimal IntegerDecimal(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    if (magnitude != 0) d.whole = std::to_string(magnitude);
    return d;
}

// Multiplies by 10^k.
void Shift(Decimal& d, int k) {
    if (k > 0) {
        // The point moves by carrying digits across it, so none are lost. For 0.125 and k = 2,
        // frac 125 gives 12 to whole and keeps 5; a frac that is too short is padded first.
        if (d.frac.size() < static_cast<size_t>(k)) d.frac.resize(k, '0');
        d.whole += d.frac.substr(0, k);
        d.frac.erase(0, k);
    } else if (k < 0) {
        size_t n = static_cast<size_t>(-k);
        if (d.whole.size() < n) d.whole.insert(0, n - d.whole.size(), '0');
        d.frac.insert(0, d.whole.substr(d.whole.size() - n));
        d.whole.resize(d.whole.size() - n);
    }
    StripLeadingZeros(d.whole);
}

// To exactly `decimals` decimals, halves away from zero. The digits are exact, so "the next digit
// is 5 or more" is precisely "at least half way".
void RoundTo(Decimal& d, size_t decimals) {
    if (d.frac.size() <= decimals) {
        d.frac.resize(decimals, '0');
        return;
    }
    // Must be read before the resize cuts this digit off.
    bool up = d.frac[decimals] >= '5';
    d.frac.resize(decimals);
    if (!up) return;
    std::string all = d.whole + d.frac;
    // The carry runs over whole and frac as one string. 9.996 to two decimals: 999 turns into 000,
    // i reaches 0, a 1 goes in front, and 1000 splits back into 10 and 00. For 0.5 to no decimals
    // the string is empty and becomes 1.
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0)
        all.insert(0, 1, '1');
    else
        ++all[i - 1];
    d.whole = all.substr(0, all.size() - decimals);
    d.frac = all.substr(all.size() - decimals);
    StripLeadingZeros(d.whole);
}

std::string Grouped(const std::string& whole) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        out += whole[i];
        size_t from_right = whole.size() - 1 - i;
        if (from_right > 0 && from_right % 3 == 0) out += ',';
    }
    return out;
}

std::string NonFinite(double v) {
    // NaN is tested first because v < 0 is false for it, and it would come out as Infinity.
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Shortest round-trip digits, in plain notation unless the exponent is far from zero.
template <class T>
std::string Shortest(T v, int max_scale) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    std::string_view text(buffer, result.ptr - buffer);  // "-1.2345e+02"
    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp_text = text.substr(e + 1);
    // from_chars does not accept a leading '+'.
    if (exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
    if (digits == "0") return out + "0";

    // 1234.5 has digits 12345 and exponent 3, so scale 4 puts the point after four digits. At 0 or
    // below, scale counts zeros after the point: 0.0001 has -3 and stays plain, 0.00001 has -4 and
    // becomes 1E-05.
    const int scale = exponent + 1;  // digits before the decimal point
    const int size = static_cast<int>(digits.size());
    if (scale > std::max(size, max_scale) || scale < -3) {
        out += digits[0];
        if (size > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (scale <= 0) {
        out += "0." + std::string(-scale, '0') + digits;
    } else if (scale >= size) {
        out += digits + std::string(scale - size, '0');
    } else {
        out += digits.substr(0, scale) + "." + digits.substr(scale);
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool group) {
    RoundTo(d, static_cast<size_t>(decimals));
    // Tested after rounding, so -0.001 to two decimals prints 0.00 without a sign.
    std::string out = IsZero(d) || !d.negative ? "" : "-";
    std::string whole = d.whole.empty() ? "0" : d.whole;
    out += group ? Grouped(whole) : whole;
    if (decimals > 0) out += "." + d.frac;
    return out;
}

// ---- custom patterns ----

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    // These are views into pattern, whose text must outlive them. At least one is returned, even
    // for an empty pattern, so Custom can read the first without a check.
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

struct PatternShape {
    int int_places = 0;   // '0'/'#' left of the point
    int min_int = 0;      // places from the first '0' left of the point
    int frac_places = 0;  // '0'/'#' right of the point
    int min_frac = 0;     // places up to the last '0' right of the point
    bool grouping = false;
    int shift = 0;  // decimal exponent applied by '%' and scaling commas
    bool has_point = false;
};

// Measures a section before anything is printed, because Render must know the number of places in
// advance to line the digits up with them. "#,##0.00" gives int_places 4, min_int 1, frac_places
// 2, min_frac 2 and grouping.
std::optional<PatternShape> Analyse(std::string_view p) {
    PatternShape shape;
    int first_zero = -1;
    int pending_commas = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\'' || c == '"') {
            size_t close = p.find(c, i + 1);
            // An unclosed quote takes in the rest of the pattern, as it does in SplitSections and
            // Render.
            i = close == std::string_view::npos ? p.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            if (shape.has_point) {
                ++shape.frac_places;
                if (c == '0') shape.min_frac = shape.frac_places;
            } else {
                if (c == '0' && first_zero < 0) first_zero = shape.int_places;
                ++shape.int_places;
                // A comma means grouping only once another place follows it. Commas still pending
                // at the point or at the end divide by 1000 apiece: "#,##0" groups, while "0,,"
                // shows 1234567 as 1.
                if (pending_commas > 0) shape.grouping = true;
                pending_commas = 0;
            }
        } else if (c == '.') {
            if (!shape.has_point) {
                shape.shift -= 3 * pending_commas;
                pending_commas = 0;
            }
            shape.has_point = true;
        } else if (c == ',') {
            if (!shape.has_point && shape.int_places > 0) ++pending_commas;
        } else if (c == '%') {
            shape.shift += 2;
        } else if ((c == 'E' || c == 'e') && i + 1 < p.size() &&
                   (p[i + 1] == '0' || p[i + 1] == '+' || p[i + 1] == '-')) {
            return std::nullopt;  // scientific custom patterns are not used by the game
        }
    }
    if (!shape.has_point) shape.shift -= 3 * pending_commas;
    if (first_zero >= 0) shape.min_int = shape.int_places - first_zero;
    return shape;
}

// Writes the already shifted and rounded magnitude through the pattern.
std::string Render(std::string_view p, const PatternShape& shape, const Decimal& d) {
    std::string whole = d.whole;
    // Only '0' places force digits, so with "#.##" a zero whole part prints nothing and 0.5 gives
    // .5.
    if (static_cast<int>(whole.size()) < shape.min_int) whole.insert(0, shape.min_int - whole.size(), '0');
    // RoundTo filled frac up to the last place; zeros beyond the last '0' place are dropped again,
    // so "0.0#" shows 1.50 as 1.5 and 1.00 as 1.0.
    std::string frac = d.frac;
    while (static_cast<int>(frac.size()) > shape.min_frac && frac.back() == '0') frac.pop_back();

    // Negative when the number is shorter than the pattern; the leading '#' places then get an
    // index below zero and print nothing.
    const int offset = static_cast<int>(whole.size()) - shape.int_places;  // digits beyond the places
    std::string out;
    auto put_whole = [&](int from, int to) {  // whole[from, to)
        for (int j = std::max(from, 0); j < to; ++j) {
            out += whole[j];
            int from_right = static_cast<int>(whole.size()) - 1 - j;
            if (shape.grouping && from_right > 0 && from_right % 3 == 0) out += ',';
        }
    };
    int int_seen = 0, frac_seen = 0;
    bool after_point = false;
    bool digits_placed = shape.int_places > 0;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\'' || c == '"') {
            size_t close = p.find(c, i + 1);
            size_t end = close == std::string_view::npos ? p.size() : close;
            out += p.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '\\') {
            if (i + 1 < p.size()) out += p[++i];
        } else if (c == '0' || c == '#') {
            if (after_point) {
                if (frac_seen < static_cast<int>(frac.size())) out += frac[frac_seen];
                ++frac_seen;
            } else {
                int index = offset + int_seen;
                // The first place also prints the surplus digits: for 12345 in "00-00" offset is
                // 1, so it writes 12, and the result is 123-45.
                put_whole(int_seen == 0 ? 0 : index, index + 1);
                ++int_seen;
            }
        } else if (c == '.') {
            if (after_point) continue;  // only the first point counts
            after_point = true;
            if (!digits_placed && shape.frac_places > 0) {  // ".00": the whole digits go before the point
                put_whole(0, static_cast<int>(whole.size()));
                digits_placed = true;
            }
            if (!frac.empty()) out += '.';
        } else if (c == ',') {
            // separators and scaling are placed by the digits
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Custom(std::string_view pattern, Decimal value) {
    std::vector<std::string_view> sections = SplitSections(pattern);
    if (sections.size() > 3) sections.resize(3);
    const bool negative = value.negative && !IsZero(value);
    // A negative section supplies its own sign: "0.0;(0.0)" turns -2.5 into (2.5). If it is
    // missing or empty, the first section is used and a '-' is put in front of the finished text.
    size_t pick = negative && sections.size() >= 2 && !sections[1].empty() ? 1 : 0;

    auto shape = Analyse(sections[pick]);
    if (!shape) return std::nullopt;
    Decimal d = value;
    Shift(d, shape->shift);
    RoundTo(d, static_cast<size_t>(shape->frac_places));
    // With "0;(0);none", -0.4 picks the second section, rounds to zero there and prints none.
    if (IsZero(d)) {
        // A value that rounds to zero takes the zero section, else the first; never a sign.
        size_t zero_section = sections.size() >= 3 && !sections[2].empty() ? 2 : 0;
        auto zero_shape = Analyse(sections[zero_section]);
        if (!zero_shape) return std::nullopt;
        Decimal zero;
        RoundTo(zero, static_cast<size_t>(zero_shape->frac_places));
        return Render(sections[zero_section], *zero_shape, zero);
    }
    std::string text = Render(sections[pick], *shape, d);
    if (pick == 0 && negative) text.insert(0, 1, '-');
    return text;
}

// ---- one argument ----

struct Standard {
    char letter;    // upper case
    int precision;  // -1 when left out
};

// A standard format is one letter and up to three digits; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view item_format) {
    if (item_format.empty() || item_format.size() > 4) return std::nullopt;
    char c = item_format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    int precision = -1;
    if (item_format.size() > 1) {
        precision = 0;
        for (char digit : item_format.substr(1)) {
            if (digit < '0' || digit > '9') return std::nullopt;
            precision = precision * 10 + (digit - '0');
        }
    }
    return Standard{static_cast<char>(c & ~0x20), precision};
}

std::optional<std::string> FormatNumber(const FormatArg& arg, std::string_view item_format) {
    bool integral = false, is_float = false;
    double raw = 0;
    Decimal exact;
    if (auto* i = std::get_if<int64_t>(&arg.value)) {
        integral = true;
        // Negating as unsigned also works for the smallest int64_t, whose magnitude 2^63 does not
        // fit a positive int64_t.
        uint64_t magnitude = *i < 0 ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        exact = IntegerDecimal(*i < 0, magnitude);
    } else if (auto* u = std::get_if<uint64_t>(&arg.value)) {
        integral = true;
        exact = IntegerDecimal(false, *u);
    } else {
        is_float = std::holds_alternative<float>(arg.value);
        raw = is_float ? static_cast<double>(std::get<float>(arg.value)) : std::get<double>(arg.value);
    }

    if (item_format.empty()) {
        if (integral) return (exact.negative ? "-" : "") + (exact.whole.empty() ? "0" : exact.whole);
        // A float keeps its own type here: the shortest digits of 0.1f are 0.1, but widened to
        // double they are 0.10000000149011612.
        return is_float ? ToText(std::get<float>(arg.value)) : ToText(raw);
    }
    if (!integral) {
        if (!std::isfinite(raw)) return NonFinite(raw);
        exact = ExactDecimal(raw);
    }

    // Text shaped like a standard format never reaches Custom: a lone letter without a case below
    // gives nullopt rather than being printed as literal text.
    if (auto standard = ParseStandard(item_format)) {
        switch (standard->letter) {
            case 'D': {
                if (!integral) return std::nullopt;
                std::string digits = exact.whole.empty() ? "0" : exact.whole;
                // The precision is a minimum number of digits, sign not counted: D5 writes -42 as
                // -00042.
                if (static_cast<int>(digits.size()) < standard->precision)
                    digits.insert(0, standard->precision - digits.size(), '0');
                return (exact.negative ? "-" : "") + digits;
            }
            case 'F':
            case 'N':
                return Fixed(exact, standard->precision < 0 ? 2 : standard->precision,
                             standard->letter == 'N');
            case 'G':
            case 'R':
                if (standard->precision >= 0) return std::nullopt;
                return FormatNumber(arg, {});
            default:
                return std::nullopt;
        }
    }
    return Custom(item_format, exact);
}

std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view item_format) {
    if (auto* text = std::get_if<std::string_view>(&arg.value)) return std::string(*text);
    if (auto* flag = std::get_if<bool>(&arg.value)) return std::string(*flag ? "True" : "False");
    return FormatNumber(arg, item_format);
}

size_t CodePoints(std::string_view s) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte
    // letter such as é takes one column of the alignment.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A run of decimal digits with an optional leading '-', within +-limit.
std::optional<int> ParseInt(std::string_view s, int limit) {
    s = TrimSpaces(s);
    int value = 0;
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    // Emptiness is tested before front() is read. The ptr test refuses leftovers, as in "1x" or "1
    // 2", and ec catches int overflow.
    if (s.empty() || s.front() == '+' || result.ec != std::errc() || result.ptr != s.data() + s.size())
        return std::nullopt;
    if (value > limit || value < -limit) return std::nullopt;
    return value;
}

void Warn(std::string_view format, std::string_view item, const std::string& why) {
    Log::Warning("Format: placeholder '" + std::string(item) + "' in \"" + std::string(format) + "\" " + why +
                 "; written as is");
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    constexpr int kMaxIndex = 999999;
    constexpr int kMaxAlignment = 9999;
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                ++i;
            } else {
                Warn(format, "}", "has no opening brace");
            }
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            Warn(format, format.substr(i), "is not closed");
            out += format.substr(i);
            break;
        }
        std::string_view item = format.substr(i, close - i + 1);
        std::string_view inside = format.substr(i + 1, close - i - 1);
        // Moved on before the checks, so that each continue below resumes after the closing brace.
        i = close;

        std::string_view item_format;
        bool has_format = false;
        // The colon is split off first, since a comma behind it belongs to the pattern: in
        // "{0,8:#,##0}" only the 8 is the alignment.
        if (size_t colon = inside.find(':'); colon != std::string_view::npos) {
            item_format = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
            has_format = true;
        }
        std::optional<int> alignment = 0;
        if (size_t comma = inside.find(','); comma != std::string_view::npos) {
            alignment = ParseInt(inside.substr(comma + 1), kMaxAlignment);
            inside = inside.substr(0, comma);
        }
        std::optional<int> index = ParseInt(inside, kMaxIndex);
        // inside now holds the index alone. The search for '-' catches "-0", which ParseInt reads
        // as 0 and the < 0 test lets through.
        if (!index || *index < 0 || !alignment || inside.find('-') != std::string_view::npos ||
            item_format.find('{') != std::string_view::npos) {
            Warn(format, item, "is malformed");
            out += item;
            continue;
        }
        if (static_cast<size_t>(*index) >= args.size()) {
            Warn(format, item, "refers past the " + std::to_string(args.size()) + " argument(s)");
            out += item;
            continue;
        }
        std::optional<std::string> text =
            FormatOne(args[*index], has_format ? item_format : std::string_view{});
        if (!text) {
            Warn(format, item, "has a format this value does not support");
            out += item;
            continue;
        }
        size_t width = static_cast<size_t>(std::abs(*alignment));
        size_t length = CodePoints(*text);
        std::string pad = length < width ? std::string(width - length, ' ') : std::string();
        // A positive alignment pads on the left, a negative one on the right: "abc" in {0,5} gets
        // two spaces in front. Text longer than the width is not cut.
        out += *alignment > 0 ? pad + *text : *text + pad;
    }
    return out;
}

// Up to nine digits before the point stay in plain notation: 1e8f prints as 100000000, 1e9f as
// 1E+09.
std::string ToText(float value) {
    return Shortest(value, 9);
}
std::string ToText(double value) {
    return Shortest(value, 17);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Clamping keeps a negative count from becoming a huge size_t in Fixed. The upper bound costs
    // no digits, as a double has at most 1074 decimals.
    return Fixed(ExactDecimal(value), std::clamp(decimals, 0, 1100), false);
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when it is ill-formed; `bad`
// gets how many bytes the ill-formed subsequence spans (at least 1).
size_t Utf8SequenceAt(std::string_view text, size_t i, size_t* bad) {
    const auto lead = static_cast<unsigned char>(text[i]);
    *bad = 1;
    if (lead < 0x80) return 1;
    int extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[j]);
        if (c < (k == 0 ? lo : 0x80) || c > (k == 0 ? hi : 0xBF)) break;
    }
    if (j - i == static_cast<size_t>(extra) + 1) return j - i;
    *bad = j - i;
    return 0;
}

}  // namespace

std::string CleanUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t bad = 1;
        size_t n = Utf8SequenceAt(text, i, &bad);
        if (n) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            i += bad;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0, bad = 1;
    while (i < text.size()) {
        size_t n = Utf8SequenceAt(text, i, &bad);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string ShortQuote(std::string_view text, size_t max_chars) {
    const std::string clean = CleanUtf8(text);
    size_t i = 0, chars = 0, bad = 1;
    while (i < clean.size() && chars < max_chars) {
        i += Utf8SequenceAt(clean, i, &bad);
        chars++;
    }
    if (i >= clean.size()) return clean;
    return clean.substr(0, i) + "...";
}

}  // namespace engine
