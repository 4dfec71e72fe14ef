// The screenshot encoder: a PNG whose chunks check out and that reads back to the same pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    uint32_t crc = 0;
    uint32_t expected_crc = 0;  // worked out by zlib, not by our table
};

std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    size_t i = 8;
    while (i + 12 <= png.size()) {
        uint32_t length = ReadU32(&png[i]);
        if (i + 12 + length > png.size()) break;
        Chunk c;
        c.type.assign(reinterpret_cast<const char*>(&png[i + 4]), 4);
        c.data.assign(png.begin() + i + 8, png.begin() + i + 8 + length);
        c.crc = ReadU32(&png[i + 8 + length]);
        c.expected_crc = static_cast<uint32_t>(crc32(0, &png[i + 4], 4 + length));
        chunks.push_back(std::move(c));
        i += 12 + length;
    }
    return chunks;
}

// A 5x3 picture with a different colour in every pixel, so any row or column mix-up shows.
Image Gradient() {
    Image image{5, 3, {}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.rgb.insert(image.rgb.end(), {uint8_t(x * 50), uint8_t(y * 100), uint8_t(200 - x * 10 - y)});
    return image;
}

TEST(RenderPng, CrcMatchesTheStandardCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(PngCrc(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
    // Continuing a running checksum gives the same as one pass.
    uint32_t part = PngCrc(reinterpret_cast<const uint8_t*>(text), 4);
    EXPECT_EQ(PngCrc(reinterpret_cast<const uint8_t*>(text) + 4, 5, part), 0xCBF43926u);
}

TEST(RenderPng, FileHasSignatureHeaderAndValidChunks) {
    std::vector<uint8_t> png = EncodePng(Gradient());
    ASSERT_GT(png.size(), 8u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    std::vector<Chunk> chunks = Chunks(png);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(std::any_of(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; }));
    for (const Chunk& c : chunks) EXPECT_EQ(c.crc, c.expected_crc) << c.type;
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(ReadU32(&chunks[0].data[0]), 5u);
    EXPECT_EQ(ReadU32(&chunks[0].data[4]), 3u);
    EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
    EXPECT_EQ(chunks[0].data[9], 2);  // RGB
    EXPECT_TRUE(chunks.back().data.empty());
}

// Every pixel comes back where it was, opaque; a screen-sized shot too (many rows, several
// deflate blocks).
TEST(RenderPng, PixelsReadBackThroughTheDecoder) {
    Image screen{1280, 720, {}};
    screen.rgb.resize(static_cast<size_t>(1280) * 720 * 3);
    for (size_t i = 0; i < screen.rgb.size(); ++i)
        screen.rgb[i] = static_cast<uint8_t>((i * 31 + i / 3840) & 0xFF);
    for (const Image& image : {Gradient(), screen}) {
        Pixels out;
        std::string error;
        ASSERT_TRUE(DecodePng(EncodePng(image), &out, &error)) << error;
        ASSERT_EQ(out.width, image.width);
        ASSERT_EQ(out.height, image.height);
        for (size_t p = 0; p < static_cast<size_t>(image.width) * image.height; ++p) {
            ASSERT_EQ(out.rgba[p * 4], image.rgb[p * 3]) << "pixel " << p;
            ASSERT_EQ(out.rgba[p * 4 + 1], image.rgb[p * 3 + 1]) << "pixel " << p;
            ASSERT_EQ(out.rgba[p * 4 + 2], image.rgb[p * 3 + 2]) << "pixel " << p;
            ASSERT_EQ(out.rgba[p * 4 + 3], 255) << "pixel " << p;
        }
    }
}

TEST(RenderPng, InconsistentImagesGiveNothing) {
    EXPECT_TRUE(EncodePng(Image{}).empty());
    EXPECT_TRUE(EncodePng(Image{4, 4, std::vector<uint8_t>(4 * 4 * 3 - 1)}).empty());
    EXPECT_FALSE(WritePng(Image{}, "/tmp/rr-png-test-never-written.png"));
    EXPECT_FALSE(WritePng(Gradient(), "/nonexistent-folder/shot.png"));
}

TEST(RenderPng, FlipRowsTurnsReadBackUpsideDown) {
    Image image = Gradient();
    Image flipped = image;
    FlipRows(flipped);
    for (int y = 0; y < 3; ++y)
        EXPECT_TRUE(std::equal(flipped.rgb.begin() + y * 15, flipped.rgb.begin() + (y + 1) * 15,
                               image.rgb.begin() + (2 - y) * 15));
    FlipRows(flipped);
    EXPECT_EQ(flipped.rgb, image.rgb);
}

}  // namespace
}  // namespace engine
