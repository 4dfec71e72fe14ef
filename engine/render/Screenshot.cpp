/*
 * Encodes an RGB image as PNG bytes and writes them to disk. WritePng calls EncodePng, which
 * prefixes the rows with filter bytes, deflates them through zlib and wraps the result in chunks;
 * PutChunk adds the length and the checksum to each. Rows are encoded in the order they are
 * stored, so a bottom-to-top picture has to go through FlipRows first.
 */
#include "engine/render/Screenshot.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on the first call and shared afterwards. Each entry is one byte value carried through
// eight steps of the reflected CRC-32 polynomial, which lets PngCrc take a byte at a time.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// PNG stores integers with the high byte first: 640 is written as 00 00 02 80.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Marks the type field, as the checksum leaves out the length. An index is kept because the
    // inserts may reallocate the buffer and invalidate a pointer.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngCrc(out.data() + start, out.size() - start));
}

}  // namespace

// Inverting on entry and exit lets a checksum be continued: passing the result for one block as
// crc with the next block gives the value for both joined.
uint32_t PngCrc(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void FlipRows(Image& image) {
    const size_t row = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> tmp(row);
    // Swaps from the outside in; with an odd height the middle row stays where it is.
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* a = image.rgb.data() + row * y;
        uint8_t* b = image.rgb.data() + row * (image.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

std::vector<uint8_t> EncodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        return {};
    // Each row starts with its filter byte; 0 (none) keeps the encoder simple.
    const size_t row = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> raw;
    // One extra byte per row: a 2 x 2 image has rows of 6 bytes and gives 14 bytes of raw data.
    raw.reserve((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.rgb.begin() + row * y, image.rgb.begin() + row * (y + 1));
    }
    // Goes in as the buffer's capacity and comes back from compress2 as the bytes used, hence the
    // resize afterwards.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    packed.resize(packed_size);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        Log::Error("Screenshot: there is no picture to write to " + path);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Error("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
