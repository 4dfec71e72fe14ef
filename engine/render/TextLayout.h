#pragma once
// Measuring text as TextMesh lays it out, so bounds and word wrapping work headless.
#include <string_view>

#include "engine/render/Font.h"

namespace engine {

struct TextMetrics {
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // lines * line height * line spacing
    int lines = 0;
};

// Width in ems of one line of plain text (no tags, no line breaks): advances plus kerning; spaces,
// trailing ones too, take their advance.
float LineWidth(const Font& font, std::u32string_view line);

// Measures rich text in world units, character_size being world units per em. Tags take no room and
// kerning runs across them; '\n' starts a line ("\r\n" counts once). Text that is empty once its tags
// are stripped has no lines and measures 0 x 0, so an empty TextMesh has empty bounds.
TextMetrics Measure(const Font& font, std::string_view rich_text, float character_size,
                    float line_spacing = 1.0f);

}  // namespace engine
