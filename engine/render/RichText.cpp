/*
 * Turns tagged text into coloured runs, and UTF-8 bytes into code points. ParseRichText scans once
 * from left to right, pushing a colour for an opening tag, popping one for a closing tag, and
 * handing other bytes to RunBuilder with the colour on top of the stack. StripTags joins the text
 * of those same runs, so measuring and colouring agree on what counts as a tag. DecodeUtf8 knows
 * nothing of tags and turns them into characters unless they were stripped first.
 */
#include "engine/render/RichText.h"

#include <array>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpenPrefix = "<color=#";
constexpr std::string_view kClose = "</color>";

struct Rgba {
    std::array<float, 4> c{1.0f, 1.0f, 1.0f, 1.0f};
    bool operator==(const Rgba&) const = default;
};

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Reads "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of text; sets length to the tag's size.
std::optional<Rgba> ParseOpenTag(std::string_view text, size_t& length) {
    if (!text.starts_with(kOpenPrefix)) return std::nullopt;
    size_t digits = 0;
    while (kOpenPrefix.size() + digits < text.size() && HexValue(text[kOpenPrefix.size() + digits]) >= 0)
        ++digits;
    size_t end = kOpenPrefix.size() + digits;
    // Seven digits, a missing '>' or text that ends early all fail here, before length is written,
    // so a tag is consumed whole or not at all.
    if ((digits != 6 && digits != 8) || end >= text.size() || text[end] != '>') return std::nullopt;
    Rgba colour;
    for (size_t i = 0; i < digits / 2; ++i) {
        int hi = HexValue(text[kOpenPrefix.size() + 2 * i]);
        int lo = HexValue(text[kOpenPrefix.size() + 2 * i + 1]);
        // Two hex digits make one channel: "80" gives 8 * 16 + 0 = 128, about 0.502. With six
        // digits the loop runs three times and alpha keeps its default of 1.
        colour.c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    length = end + 1;
    return colour;
}

class RunBuilder {
public:
    // Opens a run only when a byte arrives that the last run cannot hold, which is why an empty
    // tag pair leaves no trace. A null colour is not the same as explicit white, so has_color is
    // compared before the channels.
    void Append(char ch, const Rgba* colour) {
        bool has_color = colour != nullptr;
        Rgba value = has_color ? *colour : Rgba{};
        if (runs_.empty() || runs_.back().has_color != has_color ||
            (has_color && !(Colour(runs_.back()) == value))) {
            TextRun run;
            run.has_color = has_color;
            run.r = value.c[0];
            run.g = value.c[1];
            run.b = value.c[2];
            run.a = value.c[3];
            runs_.push_back(std::move(run));
        }
        runs_.back().text.push_back(ch);
    }

    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    static Rgba Colour(const TextRun& run) { return Rgba{{run.r, run.g, run.b, run.a}}; }

    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    RunBuilder builder;
    std::vector<Rgba> stack;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::string_view rest = text.substr(i);
            size_t length = 0;
            if (auto colour = ParseOpenTag(rest, length)) {
                stack.push_back(*colour);
                i += length;
                continue;
            }
            // With an empty stack the closing tag falls through: its '<' is appended as text and
            // the other characters follow one by one.
            if (rest.starts_with(kClose) && !stack.empty()) {
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // Going byte by byte keeps multi-byte characters intact, because '<' cannot occur inside a
        // UTF-8 sequence.
        builder.Append(text[i], stack.empty() ? nullptr : &stack.back());
        ++i;
    }
    return builder.Take();
}

std::string StripTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text)) plain += run.text;
    return plain;
}

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Well-formed sequences per lead byte: how many continuation bytes follow, and the range the
        // first of them must fall in (this is what rules out overlongs, surrogates and > U+10FFFF).
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
            // E0 80 80 would spell U+0000 in three bytes; the smallest value that needs three is
            // U+0800, written E0 A0 80.
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size()) {
                ok = false;
                break;
            }
            auto byte = static_cast<unsigned char>(text[j]);
            unsigned char min = k == 0 ? lo : 0x80;
            unsigned char max = k == 0 ? hi : 0xBF;
            if (byte < min || byte > max) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (byte & 0x3F);
        }
        // A broken sequence is replaced once and decoding resumes at the byte that broke it.
        out.push_back(ok ? cp : kReplacement);
        // For E2 82 41, j stops at 41, so the output is U+FFFD and then 'A'.
        i = j;
    }
    return out;
}

}  // namespace engine
