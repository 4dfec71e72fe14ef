#pragma once
// The glyph atlas text is drawn from: glyph coverage bitmaps packed on shelves into one square
// single-channel image, rasterised on first use. CPU side only; the GL device uploads the pixels
// when they change. Also lays rich text out as textured quads.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"

namespace engine {

struct AtlasGlyph {
    int x = 0, y = 0;  // top-left texel in the atlas
    int width = 0, height = 0;
    int bearing_x = 0, bearing_y = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024, int pixel_size = 48);

    // The glyph's place in the atlas, rasterised now if new; null when the atlas is full.
    const AtlasGlyph* Get(const Font& font, char32_t c);
    // A free width x height box (plus a texel of padding) on the shelves; nullopt when full.
    std::optional<std::pair<int, int>> Reserve(int width, int height);

    int size() const { return size_; }
    int pixelSize() const { return pixel_size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever pixels change, so the device knows to upload again.
    int version() const { return version_; }

private:
    int size_;
    int pixel_size_;
    std::vector<uint8_t> pixels_;
    std::map<std::pair<const Font*, char32_t>, AtlasGlyph> glyphs_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    int version_ = 0;
};

struct TextVertex {
    float x, y;  // text space in world units before the object's transform; y up
    float u, v;  // atlas coordinates, 0..1, v down
    float r, g, b, a;
};

struct TextStyle {
    float characterSize = 0.1f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color{1, 1, 1, 1};
};

// Two triangles per visible glyph, placed as TextMesh::bounds measures the text; a colour
// tag's colour replaces the style's for its run.
std::vector<TextVertex> LayOutText(GlyphAtlas& atlas, const Font& font, std::string_view rich_text,
                                   const TextStyle& style);

}  // namespace engine
