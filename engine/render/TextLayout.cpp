/*
 * Measures text without drawing it. Measure strips tags, decodes the rest and splits it at line
 * breaks, then LineWidth adds up each line in font units, and the totals are scaled at the end.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/render/RichText.h"

namespace engine {

float LineWidth(const Font& font, std::u32string_view line) {
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t c : line) {
        // Zero means there is no left neighbour yet, so the first character gets no kerning.
        if (previous != 0) width += font.Kerning(previous, c);
        width += font.Advance(c);
        previous = c;
    }
    return width;
}

TextMetrics Measure(const Font& font, std::string_view rich_text, float character_size, float line_spacing) {
    std::u32string plain = DecodeUtf8(StripTags(rich_text));
    // '\r' is dropped so Windows line ends in a language file do not show up as .notdef boxes.
    std::erase(plain, U'\r');
    TextMetrics metrics;
    if (plain.empty()) return metrics;

    float widest = 0.0f;
    int lines = 0;
    size_t start = 0;
    // Runs once more after a final line break: "a\n" has two lines, the second empty with width 0,
    // and both add to the height.
    while (true) {
        size_t end = plain.find(U'\n', start);
        std::u32string_view line(plain.data() + start,
                                 (end == std::u32string::npos ? plain.size() : end) - start);
        widest = std::max(widest, LineWidth(font, line));
        ++lines;
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    metrics.width = widest * character_size;
    metrics.lines = lines;
    metrics.height = static_cast<float>(lines) * font.LineHeight() * line_spacing * character_size;
    return metrics;
}

}  // namespace engine
