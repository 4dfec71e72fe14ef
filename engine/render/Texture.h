#pragma once
// Textures: RGBA pixels a material shows as its main texture. They are found by name as PNG
// files under textures/ (the build generates them; nothing binary is committed), or baked from
// one of the engine's named recipes ("asphalt", "dirt", "rust", "noise", ...) when no file has
// that name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/Resources.h"

namespace engine {

// Straight (not premultiplied) RGBA8, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    Color Get(int x, int y) const;
    void Set(int x, int y, const Color& c);
};

class Texture : public Resource {
public:
    static constexpr const char* kFolder = "textures";
    static std::vector<std::string> Extensions() { return {".png"}; }
    static std::shared_ptr<Texture> Read(const std::filesystem::path& file, std::string* error);

    // A PNG file of that name, else the recipe of that name, else null (logged once per name).
    static std::shared_ptr<Texture> Find(const std::string& name);
    static void ClearRecipeCache();
    // A picture the game made while running (a screenshot shown on a quad), found by `name`
    // from now on; the same name again replaces the pixels of the one texture.
    static std::shared_ptr<Texture> SetRuntime(const std::string& name, Pixels pixels);

    Pixels pixels;
    // Bumped when the pixels are replaced, so a back-end knows to upload them again.
    int version = 0;
};

// PNG through libpng (Png.cpp): every 8-bit-or-fewer colour type, palettes and interlace read
// as straight RGBA8; 16-bit files are refused.
std::vector<uint8_t> EncodePngRgba(const Pixels& pixels);
bool DecodePng(const std::vector<uint8_t>& bytes, Pixels* out, std::string* error);

}  // namespace engine
