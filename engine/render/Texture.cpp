/*
 * Turns PNG bytes into RGBA pixels and back, and resolves texture names to shared textures. Read
 * passes a file's bytes to DecodePng, which checks the chunks, inflates the joined image data and
 * undoes the row filters; EncodePngRgba goes the other way with unfiltered rows. Find prefers a
 * file, else bakes a recipe and keeps the outcome, a miss included, in one static map until
 * ClearRecipeCache empties it.
 */
#include "engine/render/Texture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureRecipes.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
    // Clamped before the cast so the byte cannot wrap, and rounded rather than cut: 0.5 gives
    // 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// High byte first, as PNG stores its numbers: 256 goes out as 0, 0, 1, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Does no range check: the caller must know that four bytes exist from `at` on.
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The length counts the data alone, while the checksum covers the type and the data, so `start` is
// taken after the length is written. Empty data still makes a chunk of 12 bytes.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngCrc(out.data() + start, out.size() - start));
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest a + b - c. Ties must fall
// in the order a, b, c, or the rows decode wrongly. With 10, 20, 12 the target is 18, the
// distances are 8, 2, 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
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

std::vector<uint8_t> EncodePngRgba(const Pixels& pixels) {
    // The row copies below rely on width and height, so a buffer of another length is refused. An
    // empty result is the only sign of failure.
    if (pixels.empty() || pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        return {};
    const size_t row = static_cast<size_t>(pixels.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        // Each row starts with its filter number; 0 means the bytes follow unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), pixels.rgba.begin() + row * y, pixels.rgba.begin() + row * (y + 1));
    }
    // The worst-case size first; compress2 then overwrites it with the real one, to which the
    // buffer is cut.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packed_size);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(pixels.width));
    PutU32(header, static_cast<uint32_t>(pixels.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// `out` is written only on success, so a failed decode leaves the caller's pixels alone. `error`
// must not be null.
bool DecodePng(const std::vector<uint8_t>& bytes, Pixels* out, std::string* error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        *error = "not a PNG file";
        return false;
    }
    uint32_t width = 0, height = 0;
    int channels = 0;
    bool have_header = false, have_end = false;
    std::vector<uint8_t> idat;
    // 12 bytes are the smallest chunk: length, type and checksum of four each. The condition also
    // keeps the subtraction below from wrapping.
    for (size_t i = 8; i + 12 <= bytes.size();) {
        const uint32_t length = GetU32(bytes, i);
        if (length > bytes.size() - i - 12) {
            *error = "truncated: a chunk runs past the end of the file";
            return false;
        }
        const std::string type(bytes.begin() + i + 4, bytes.begin() + i + 8);
        const uint8_t* data = bytes.data() + i + 8;
        if (PngCrc(bytes.data() + i + 4, length + 4) != GetU32(bytes, i + 8 + length)) {
            *error = "chunk " + type + " fails its checksum";
            return false;
        }
        // A header of any other length is passed over like an unknown chunk, and the decode then
        // ends with "no image header".
        if (type == "IHDR" && length == 13) {
            width = GetU32(bytes, i + 8);
            height = GetU32(bytes, i + 12);
            const uint8_t depth = data[8], colour = data[9], interlace = data[12];
            // Zero marks a colour type that is not read, palette images among them.
            channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                *error = "only 8-bit grey, grey-alpha, RGB or RGBA without interlace is read";
                return false;
            }
            // The limit also bounds the memory: 8192 by 8192 pixels take 268,435,456 bytes as
            // RGBA.
            if (width == 0 || height == 0 || width > 8192 || height > 8192) {
                *error = "image size out of range";
                return false;
            }
            have_header = true;
        } else if (type == "IDAT") {
            // The image data may be split over several chunks that form a single zlib stream, so
            // they are joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            have_end = true;
            break;
        }
        i += 12 + length;
    }
    if (!have_header) {
        *error = "no image header";
        return false;
    }
    if (!have_end) {
        *error = "truncated: the file ends before its last chunk";
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf size = static_cast<uLongf>(raw.size());
    // Data too long for the buffer makes uncompress fail; data too short shows in `size`.
    if (uncompress(raw.data(), &size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        size != raw.size()) {
        *error = "the pixel data does not inflate to the image size";
        return false;
    }
    // The row above the first counts as zeros.
    std::vector<uint8_t> prev(stride, 0), line(stride);
    Pixels result(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* src = raw.data() + y * (stride + 1) + 1;
        for (size_t x = 0; x < stride; ++x) {
            // Neighbours are one whole pixel back, not one byte, and come from bytes already
            // restored. Left of the row they count as 0.
            const int a = x >= static_cast<size_t>(channels) ? line[x - channels] : 0;
            const int b = prev[x];
            const int c = x >= static_cast<size_t>(channels) ? prev[x - channels] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    *error = "unknown row filter " + std::to_string(filter);
                    return false;
            }
            // The sum wraps at 256 by design: 250 plus a prediction of 10 gives 4.
            line[x] = static_cast<uint8_t>(src[x] + predicted);
        }
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* s = line.data() + static_cast<size_t>(x) * channels;
            uint8_t* d = result.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            const bool grey = channels <= 2;
            d[0] = s[0];
            d[1] = grey ? s[0] : s[1];
            d[2] = grey ? s[0] : s[2];
            d[3] = channels == 2 ? s[1] : channels == 4 ? s[3] : 255;
        }
        // The finished row becomes the one above; the other buffer is fully overwritten next time.
        std::swap(prev, line);
    }
    *out = std::move(result);
    return true;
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

void Texture::ClearRecipeCache() {
    // Textures still held elsewhere live on; the next Find bakes a new one, or reports a miss
    // again.
    Baked().clear();
}

}  // namespace engine
