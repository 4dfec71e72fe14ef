#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/TextureRecipes.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
    // Clamped before the cast so the byte cannot wrap, and rounded rather than cut: 0.5 gives
    // 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Created at the first call. A null value is a remembered miss, not an unused slot.
std::map<std::string, std::shared_ptr<Texture>>& Baked() {
    static std::map<std::string, std::shared_ptr<Texture>> baked;
    return baked;
}

}  // namespace

Color Pixels::Get(int x, int y) const {
    // x and y must lie inside the image; nothing checks them here.
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Pixels::Set(int x, int y, const Color& c) {
    uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::shared_ptr<Texture> Texture::Read(const std::filesystem::path& file, std::string* error) {
    bool ok = false;
    std::string text = Resources::ReadFile(file, &ok);
    if (!ok) {
        *error = "unreadable file";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    if (!DecodePng(std::vector<uint8_t>(text.begin(), text.end()), &texture->pixels, error)) return nullptr;
    return texture;
}

std::shared_ptr<Texture> Texture::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    // A file wins over a recipe of the same name, and its load result is returned as it stands,
    // without falling back to the recipe.
    if (Resources::Exists(kFolder, name, Extensions())) return Resources::Load<Texture>(name);
    auto& baked = Baked();
    if (auto it = baked.find(name); it != baked.end()) return it->second;
    std::shared_ptr<Texture> texture;
    Pixels pixels = recipes::Bake(name);
    if (!pixels.empty()) {
        texture = std::make_shared<Texture>();
        texture->pixels = std::move(pixels);
    } else {
        Log::Error("Texture not found: " + name + " (no file and no recipe of that name)");
    }
    // A miss is remembered too, so a missing texture is reported once, not every frame.
    baked[name] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::SetRuntime(const std::string& name, Pixels pixels) {
    std::shared_ptr<Texture>& texture = Baked()[name];
    if (!texture) texture = std::make_shared<Texture>();
    texture->pixels = std::move(pixels);
    texture->version++;
    return texture;
}

void Texture::ClearRecipeCache() {
    // Textures still held elsewhere live on; the next Find bakes a new one, or reports a miss
    // again.
    Baked().clear();
}

}  // namespace engine
