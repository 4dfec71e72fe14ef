#pragma once
// Rich text as TextMesh shows it: plain UTF-8 with <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>
// runs. Tags nest and take no room; anything that is not a well-formed tag stays literal text, so a
// typo in a language file shows up on screen instead of eating the line.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;  // UTF-8, tags removed
    bool has_color = false;
    // Meaningful only when has_color; channels are 0..1.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// Splits rich text into runs of one colour each, in order. Empty runs are dropped and neighbours of
// the same colour are merged. A </color> with nothing open is literal; a <color> still open at the
// end colours the rest of the text.
std::vector<TextRun> ParseRichText(std::string_view text);

// The text with every well-formed tag removed: what is actually drawn.
std::string StripTags(std::string_view text);

// Decodes UTF-8; each maximal ill-formed subsequence (stray continuation byte, truncated or overlong
// sequence, surrogate, code point above U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
