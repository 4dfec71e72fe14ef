#pragma once
// A TrueType/OpenType font read through FreeType. Metrics work without a window so text can be
// measured and wrapped headless; glyph bitmaps feed the renderer's atlas.
//
// Metric units: every metric is normalised to an em of 1.0 (taken unhinted at a fixed pixel size),
// so a caller multiplies by its character size in world units. Descender is negative, as below the
// baseline.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearing_x = 0;              // pixels from the pen position to the bitmap's left edge
    int bearing_y = 0;              // pixels from the baseline up to the bitmap's top row
    float advance = 0.0f;           // pixels the pen moves on
    std::vector<uint8_t> coverage;  // width * height, rows top to bottom, 0 = empty, 255 = full
};

class Font {
public:
    // A path (anything with a '/' or a font file extension) loads that file; a bare name such as
    // "DejaVuSans" or "DejaVuSans-Bold" is looked up as name.ttf / name.otf in the search folders,
    // the ones added last first, then the system DejaVu folder. Returns nullptr and logs an error
    // when nothing loads. The same resolved file always gives the same instance.
    static std::shared_ptr<Font> Load(const std::string& name_or_path);
    // DejaVuSans; nullptr (logged) if it is not installed.
    static std::shared_ptr<Font> Default();

    // Folders searched before the system one (the game's own content fonts).
    static void AddSearchPath(const std::string& folder);
    static void ClearSearchPaths();
    // Forgets cached fonts; instances still held elsewhere stay valid.
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const;

    bool HasGlyph(char32_t c) const;
    // Pen advance of c; a character the font lacks takes the .notdef glyph's advance.
    float Advance(char32_t c) const;
    // Adjustment added between left and right (negative pulls them together); 0 without kerning data.
    float Kerning(char32_t left, char32_t right) const;
    float Ascender() const;
    float Descender() const;
    // Baseline to baseline: ascender - descender + line gap.
    float LineHeight() const;

    // The coverage bitmap of c at pixel_size px per em; empty (logged) for a size below 1.
    GlyphBitmap RenderGlyph(char32_t c, int pixel_size) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
