/*
 * Turns a font name or path into a shared font object and answers metric and bitmap queries on it
 * through FreeType. Load resolves the name to a file, then uses a process-wide registry so that
 * one file maps to one instance until the cache is cleared. Metric queries fill per-font caches
 * lazily with the face sized to a fixed pixel height. Rendering resizes that same face for a
 * moment and must set it back. One mutex guards the registry and another guards the face and
 * caches in each font.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Tried after every added search path, so a font in an added folder wins over a system font of the
// same name.
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kDefaultFont = "DejaVuSans";
// Metrics are read unhinted at this size, large enough that 26.6 fixed point loses nothing visible.
constexpr int kMetricPixels = 64;

// The mutex covers both the folder list and the cache. The cache holds owning pointers, so a
// loaded font lives on without other users until ClearCache.
struct Registry {
    std::mutex mutex;
    std::vector<std::string> search_paths;               // in the order added
    std::map<std::string, std::shared_ptr<Font>> cache;  // by resolved path
};

// Built on first call, which the language makes thread-safe, so fonts can be loaded even while
// other statics are being initialised.
Registry& State() {
    static Registry registry;
    return registry;
}

// The extension is lowered first, so "Title.TTF" counts as a path while "DejaVuSans" is a name to
// search for. The unsigned char parameter matters: std::tolower is undefined for negative values.
bool LooksLikePath(const std::string& s) {
    if (s.find('/') != std::string::npos) return true;
    std::string ext = fs::path(s).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Resolves links and ".." so that different spellings of one file give the same cache key. If the
// file system reports an error, a purely textual clean-up is used instead.
std::string Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal().string() : c.string();
}

// The error_code overload does not throw for a file that cannot be queried; such a file just
// counts as absent.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Pads to at least four hex digits: 0x41 gives U+0041 and 0x1F600 gives U+1F600. Even eight digits
// fit the buffer with the prefix and terminator.
std::string CodePointName(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

// Owns a FreeType library of its own along with the face, so two fonts share no FreeType state and
// a mutex per font is enough.
struct Font::Impl {
    struct Glyph {
        FT_UInt index = 0;
        float advance = 0.0f;
    };

    std::string path;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float ascender = 0.0f;
    float descender = 0.0f;
    float line_height = 0.0f;

    // FreeType faces are not thread-safe and the caches fill lazily from const calls.
    mutable std::mutex mutex;
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    // Keyed by the packed pair of code points, with values in em units. Pairs without any
    // adjustment are stored too, as 0.
    mutable std::unordered_map<uint64_t, float> kerning;

    // The face must go before the library that owns it. The null checks let this run on an Impl
    // that Open abandoned halfway.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Caller holds the mutex.
    const Glyph& GlyphFor(char32_t c) const {
        auto it = glyphs.find(c);
        // References into an unordered_map survive later insertions, so a returned glyph stays
        // valid while other characters are added.
        if (it != glyphs.end()) return it->second;
        Glyph g;
        g.index = FT_Get_Char_Index(face, c);  // 0 is .notdef, which has an advance of its own
        // The linear advance is in 16.16 pixels at the face's current size, so the face must be at
        // kMetricPixels here. An advance of 38.4 px becomes 38.4 / 64 = 0.6 em. If loading fails,
        // the advance stays 0 and is cached that way.
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            g.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f / kMetricPixels;
        return glyphs.emplace(c, g).first->second;
    }

    // Opens path; on failure returns nullptr and fills error.
    static std::unique_ptr<Impl> Open(const std::string& path, std::string& error) {
        // Each early return below destroys this object, and its destructor releases whatever was
        // opened so far.
        auto impl = std::make_unique<Impl>();
        impl->path = path;
        if (FT_Init_FreeType(&impl->library) != 0) {
            impl->library = nullptr;
            error = "Font: FreeType failed to start";
            return nullptr;
        }
        if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
            impl->face = nullptr;
            error = "Font: '" + path + "' is not a readable font file";
            return nullptr;
        }
        FT_Face f = impl->face;
        // Normalising to the em needs outlines; characters are looked up by code point.
        if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) {
            error = "Font: '" + path + "' is not a scalable font";
            return nullptr;
        }
        if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) {
            error = "Font: '" + path + "' has no Unicode character map";
            return nullptr;
        }
        // The face is left at this size, which the advance and kerning conversions rely on.
        if (FT_Set_Pixel_Sizes(f, 0, kMetricPixels) != 0) {
            error = "Font: '" + path + "' cannot be sized";
            return nullptr;
        }
        // These face values are in design units, so they divide by the em rather than the pixel
        // size: 1500 units in an em of 2000 is 0.75.
        float em = static_cast<float>(f->units_per_EM);
        impl->ascender = static_cast<float>(f->ascender) / em;
        impl->descender = static_cast<float>(f->descender) / em;
        impl->line_height = static_cast<float>(f->height) / em;
        return impl;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& name_or_path) {
    Registry& reg = State();
    std::string error;
    std::shared_ptr<Font> font;
    {
        // Held through the search and the opening, so two threads asking for the same new file
        // cannot create two instances.
        std::lock_guard lock(reg.mutex);
        std::optional<fs::path> file;
        if (LooksLikePath(name_or_path)) {
            if (IsFile(name_or_path))
                file = name_or_path;
            else
                error = "Font: no font file at '" + name_or_path + "'";
        } else if (!name_or_path.empty()) {
            // Reversed so later folders win: adding A then B searches B, A, then the system
            // folder.
            std::vector<std::string> folders(reg.search_paths.rbegin(), reg.search_paths.rend());
            folders.push_back(kSystemFolder);
            for (const std::string& folder : folders) {
                // Folder order outranks the extension: an .otf in an earlier folder beats a .ttf
                // in a later one.
                for (const char* ext : {".ttf", ".otf"}) {
                    fs::path candidate = fs::path(folder) / (name_or_path + ext);
                    if (IsFile(candidate)) {
                        file = candidate;
                        break;
                    }
                }
                if (file) break;
            }
            if (!file) {
                error = "Font: no font named '" + name_or_path + "' in";
                for (const std::string& folder : folders) error += " '" + folder + "'";
            }
        } else {
            error = "Font: empty font name";
        }

        if (file) {
            std::string key = Canonical(*file);
            auto it = reg.cache.find(key);
            if (it != reg.cache.end()) return it->second;
            if (auto impl = Impl::Open(key, error)) {
                // The constructor is private, so std::make_shared cannot reach it.
                font = std::shared_ptr<Font>(new Font(std::move(impl)));
                // Only successes are cached; a failed load is tried and logged again on the next
                // call.
                reg.cache.emplace(key, font);
            }
        }
    }
    // Logged outside the lock: a log sink is free to touch fonts.
    if (!font) Log::Error(error);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    return Load(kDefaultFont);
}

// Affects later loads only. Names are searched afresh on each Load, so the same name may then
// resolve to a different file.
void Font::AddSearchPath(const std::string& folder) {
    Registry& reg = State();
    std::lock_guard lock(reg.mutex);
    reg.search_paths.push_back(folder);
}

void Font::ClearSearchPaths() {
    Registry& reg = State();
    std::lock_guard lock(reg.mutex);
    reg.search_paths.clear();
}

// After this, loading a file again creates a new instance, distinct from any still held elsewhere.
void Font::ClearCache() {
    Registry& reg = State();
    std::lock_guard lock(reg.mutex);
    reg.cache.clear();
}

// The resolved path, not the string passed to Load. It is set before the font is shared and never
// changes, so no lock is taken.
const std::string& Font::Path() const {
    return impl_->path;
}

bool Font::HasGlyph(char32_t c) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->GlyphFor(c).index != 0;
}

float Font::Advance(char32_t c) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->GlyphFor(c).advance;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(impl_->face)) return 0.0f;
    std::lock_guard lock(impl_->mutex);
    // Left goes in the high half and right in the low half, so the pair (A, V) has a different key
    // from (V, A).
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = impl_->kerning.find(key);
    if (it != impl_->kerning.end()) return it->second;
    FT_UInt li = impl_->GlyphFor(left).index;
    FT_UInt ri = impl_->GlyphFor(right).index;
    FT_Vector delta{0, 0};
    float value = 0.0f;
    // Unfitted kerning comes in 26.6 pixels at the metric size: -256 is -4 px, or -4 / 64 =
    // -0.0625 em. A failed lookup is cached as 0.
    if (FT_Get_Kerning(impl_->face, li, ri, FT_KERNING_UNFITTED, &delta) == 0)
        value = static_cast<float>(delta.x) / 64.0f / kMetricPixels;
    impl_->kerning.emplace(key, value);
    return value;
}

float Font::Ascender() const {
    return impl_->ascender;
}
float Font::Descender() const {
    return impl_->descender;
}
float Font::LineHeight() const {
    return impl_->line_height;
}

GlyphBitmap Font::RenderGlyph(char32_t c, int pixel_size) const {
    GlyphBitmap out;
    if (pixel_size < 1) {
        Log::Error("Font: cannot render a glyph at " + std::to_string(pixel_size) + " px");
        return out;
    }
    std::string error;
    {
        std::lock_guard lock(impl_->mutex);
        FT_Face f = impl_->face;
        // Must come before the resize below: a first lookup measures and caches the advance, which
        // would be wrong at any size but kMetricPixels.
        FT_UInt index = impl_->GlyphFor(c).index;
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
            FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) {
            error = "Font: '" + impl_->path + "' failed to render " + CodePointName(c);
        } else {
            const FT_GlyphSlot slot = f->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
            // A glyph with no rows, such as a space, passes whatever its pixel mode, giving empty
            // coverage but a usable advance.
            if (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.rows > 0) {
                error = "Font: '" + impl_->path + "' gave an unsupported bitmap format";
            } else {
                out.width = static_cast<int>(bm.width);
                out.height = static_cast<int>(bm.rows);
                out.bearing_x = slot->bitmap_left;
                out.bearing_y = slot->bitmap_top;
                out.advance = static_cast<float>(slot->advance.x) / 64.0f;
                out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
                // Bytes per source row, which can exceed the width through padding, so rows are
                // copied one by one. Mono rows pack eight pixels per byte, high bit first: x = 10
                // reads byte 1 with mask 0x20.
                int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
                for (int row = 0; row < out.height; ++row) {
                    // A negative pitch stores the bottom row first.
                    int src_row = bm.pitch < 0 ? out.height - 1 - row : row;
                    const uint8_t* src = bm.buffer + static_cast<size_t>(src_row) * pitch;
                    uint8_t* dst = out.coverage.data() + static_cast<size_t>(row) * out.width;
                    for (int x = 0; x < out.width; ++x)
                        dst[x] = mono ? ((src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : src[x];
                }
            }
        }
        // Metrics are read at the fixed size; put it back.
        FT_Set_Pixel_Sizes(f, 0, kMetricPixels);
    }
    // Logged after the font's mutex is released, so a log sink that queries this font cannot
    // deadlock.
    if (!error.empty()) Log::Error(error);
    return out;
}

}  // namespace engine
