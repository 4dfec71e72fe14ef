// PNG files through libpng: the textures the build paints are read here, screenshots and
// shared pictures are written here.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr uint32_t kMaxSide = 8192;  // a texture or a screen; anything larger is a broken file

struct Writer {
    std::vector<uint8_t> bytes;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* w = static_cast<Writer*>(png_get_io_ptr(png));
    w->bytes.insert(w->bytes.end(), data, data + length);
}

void Flush(png_structp) {}

// libpng reports its errors by longjmp; the message is kept for the caller.
struct Failure {
    std::string message;
};

void OnError(png_structp png, png_const_charp message) {
    auto* f = static_cast<Failure*>(png_get_error_ptr(png));
    if (f) f->message = message ? message : "unknown";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Rows of `channels` bytes a pixel, top to bottom, as an 8-bit PNG of the colour type.
std::vector<uint8_t> Encode(const uint8_t* pixels, int width, int height, int channels, int colour_type) {
    Failure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    Writer writer;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &writer, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + stride * y);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(writer.bytes);
}

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > r->bytes->size() - r->at) png_error(png, "truncated: the file ends inside a chunk");
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
}

// libpng's words for a broken file, in ours.
std::string Reason(const std::string& message) {
    if (message.find("CRC") != std::string::npos) return "a chunk fails its checksum (" + message + ")";
    return message;
}

}  // namespace

uint32_t PngCrc(const uint8_t* data, size_t size, uint32_t crc) {
    return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

std::vector<uint8_t> EncodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        return {};
    return Encode(image.rgb.data(), image.width, image.height, 3, PNG_COLOR_TYPE_RGB);
}

std::vector<uint8_t> EncodePngRgba(const Pixels& pixels) {
    if (pixels.empty() || pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        return {};
    return Encode(pixels.rgba.data(), pixels.width, pixels.height, 4, PNG_COLOR_TYPE_RGB_ALPHA);
}

bool DecodePng(const std::vector<uint8_t>& bytes, Pixels* out, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        *error = "not a PNG file";
        return false;
    }
    Failure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    if (!png) {
        *error = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    Reader reader{&bytes};
    Pixels result;
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        *error = Reason(failure.message.empty() ? "the file cannot be read" : failure.message);
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_bit_depth(png, info) > 8)
        png_error(png, "16-bit samples: only 8-bit files (or fewer bits) are read");
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        png_error(png, "image size out of range");
    // Everything else becomes straight RGBA8: palettes, grey, fewer bits, transparency chunks.
    const png_byte colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    result = Pixels(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = result.rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *out = std::move(result);
    return true;
}

}  // namespace engine
