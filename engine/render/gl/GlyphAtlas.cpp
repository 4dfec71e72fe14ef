/*
 * Packs rendered glyph bitmaps into one square image and turns rich text into coloured, textured
 * triangles that point into it. LayOutText splits the text into lines, measures them to place the
 * block around its anchor, then asks Get for each glyph. Get renders and stores a glyph on first
 * request, with Reserve finding the room. Space is handed out shelf by shelf and is not given
 * back.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int size, int pixel_size)
    : size_(size), pixel_size_(pixel_size), pixels_(static_cast<size_t>(size) * size, 0) {}

// Fills the current shelf left to right and opens a new one below when the width runs out. In a
// 1024 atlas a 48 x 48 glyph takes 49 x 49, so 20 fit on a shelf (980 texels) and the 21st goes to
// x 0, y 49.
std::optional<std::pair<int, int>> GlyphAtlas::Reserve(int width, int height) {
    const int w = width + 1, h = height + 1;  // a texel of padding keeps filtering from bleeding
    if (w > size_ || h > size_) return std::nullopt;
    if (shelf_x_ + w > size_) {
        shelf_y_ += shelf_height_;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    if (shelf_y_ + h > size_) return std::nullopt;
    std::pair<int, int> at{shelf_x_, shelf_y_};
    shelf_x_ += w;
    // The tallest box sets where the next shelf starts, so shelves cannot overlap.
    shelf_height_ = std::max(shelf_height_, h);
    return at;
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, char32_t c) {
    // The font's address is part of the key, so one character in two fonts has two entries.
    auto key = std::make_pair(&font, c);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    GlyphBitmap bitmap = font.RenderGlyph(c, pixel_size_);
    auto at = Reserve(bitmap.width, bitmap.height);
    if (!at) return nullptr;
    AtlasGlyph g{at->first, at->second, bitmap.width, bitmap.height, bitmap.bearing_x, bitmap.bearing_y};
    // Bitmap rows are packed tightly while atlas rows are size_ apart, so the copy goes row by
    // row.
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(bitmap.coverage.begin() + static_cast<size_t>(y) * bitmap.width, bitmap.width,
                    pixels_.begin() + static_cast<size_t>(g.y + y) * size_ + g.x);
    ++version_;
    // Map nodes stay put when others are added, so pointers returned earlier remain valid.
    return &glyphs_.emplace(key, g).first->second;
}

namespace {

struct Glyph {
    char32_t c;
    Color color;
};

}  // namespace

std::vector<TextVertex> LayOutText(GlyphAtlas& atlas, const Font& font, std::string_view rich_text,
                                   const TextStyle& style) {
    std::vector<std::vector<Glyph>> lines(1);
    for (const TextRun& run : ParseRichText(rich_text)) {
        Color color = run.has_color ? Color(run.r, run.g, run.b, run.a) : style.color;
        std::u32string chars = DecodeUtf8(run.text);
        for (size_t i = 0; i < chars.size(); ++i) {
            // The CR of a CR LF pair is skipped so that the pair breaks the line once.
            if (chars[i] == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') continue;
            if (chars[i] == U'\n' || chars[i] == U'\r')
                lines.emplace_back();
            else
                lines.back().push_back({chars[i], color});
        }
    }
    const float cs = style.characterSize;
    const float line_step = font.LineHeight() * style.lineSpacing * cs;
    std::vector<float> widths;
    float block_width = 0;
    for (const auto& line : lines) {
        std::u32string chars;
        for (const Glyph& g : line) chars.push_back(g.c);
        widths.push_back(LineWidth(font, chars) * cs);
        block_width = std::max(block_width, widths.back());
    }
    const float block_height = line_step * static_cast<float>(lines.size());
    // Relies on the anchor values running row by row from the top left: 4 gives column 1, row 1,
    // the centre.
    const int column = static_cast<int>(style.anchor) % 3, row = static_cast<int>(style.anchor) / 3;
    const float left = column == 0 ? 0.0f : column == 1 ? -block_width * 0.5f : -block_width;
    const float top = row == 0 ? 0.0f : row == 1 ? block_height * 0.5f : block_height;

    std::vector<TextVertex> out;
    const float texel = 1.0f / static_cast<float>(atlas.size());
    const float px = cs / static_cast<float>(atlas.pixelSize());  // world units per atlas pixel
    for (size_t i = 0; i < lines.size(); ++i) {
        // In a block 5 wide, a line of 3 has slack 2: centred it starts 1 in, right-aligned 2 in.
        const float slack = block_width - widths[i];
        float pen = left + (style.alignment == TextAlignment::Left     ? 0.0f
                            : style.alignment == TextAlignment::Center ? slack * 0.5f
                                                                       : slack);
        const float baseline = top - font.Ascender() * cs - line_step * static_cast<float>(i);
        // Reset for each line, so a line's first glyph is not kerned against the line above.
        char32_t previous = 0;
        for (const Glyph& glyph : lines[i]) {
            if (previous) pen += font.Kerning(previous, glyph.c) * cs;
            previous = glyph.c;
            const AtlasGlyph* g = atlas.Get(font, glyph.c);
            if (g && g->width > 0 && g->height > 0) {
                float x0 = pen + g->bearing_x * px, x1 = x0 + g->width * px;
                float y0 = baseline + g->bearing_y * px, y1 = y0 - g->height * px;
                float u0 = g->x * texel, u1 = (g->x + g->width) * texel;
                float v0 = g->y * texel, v1 = (g->y + g->height) * texel;
                const Color& c = glyph.color;
                TextVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
                TextVertex d{x0, y1, u0, v1, c.r, c.g, c.b, c.a}, e{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
                out.insert(out.end(), {a, b, e, a, e, d});
            }
            // The pen moves even when no quad was made, which keeps the room for blanks and for
            // glyphs the atlas could not hold.
            pen += font.Advance(glyph.c) * cs;
        }
    }
    return out;
}

}  // namespace engine
