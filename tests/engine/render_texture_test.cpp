// Textures: the PNG reader and writer, the named recipes, and how a name finds its pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRecipes.h"

namespace engine {
namespace {

// Builds a picture whose four channels follow different formulas, so a swapped channel, row or
// column shows up as a mismatch. The pixel at x = 2, y = 1 becomes 75, 53, 33, 237. Alpha varies
// too, which catches a codec that drops it or writes 255.
Pixels Sample(int w, int h) {
    Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = p.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            d[0] = static_cast<uint8_t>(x * 37 + y);
            d[1] = static_cast<uint8_t>(y * 53);
            d[2] = static_cast<uint8_t>((x ^ y) * 11);
            d[3] = static_cast<uint8_t>(255 - x * 9);
        }
    return p;
}

// Appends the most significant byte first, the byte order PNG uses for its integers: 0x01020304
// goes out as 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone.
void Chunk(std::vector<uint8_t>& out, const std::string& type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's checksum covers its type and data but
    // not its length.
    size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, PngCrc(out.data() + start, out.size() - start));
}

// A PNG as another encoder might write it: every row with the given filter, `channels` 1..4.
std::vector<uint8_t> FilteredPng(const std::vector<uint8_t>& samples, int w, int h, int channels,
                                 uint8_t filter) {
    const size_t stride = static_cast<size_t>(w) * channels;
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // Each row starts with its own filter byte, so a 9 by 6 picture with 4 channels gives 6 *
        // (1 + 36) = 222 bytes before packing.
        raw.push_back(filter);
        for (size_t x = 0; x < stride; ++x) {
            const int cur = samples[y * stride + x];
            // The left neighbour is the same channel of the previous pixel, so the step back is
            // `channels` bytes, not one. Neighbours outside the picture count as 0. They come from
            // the plain samples, since a decoder has already restored those bytes when it needs
            // them.
            const int a = x >= static_cast<size_t>(channels) ? samples[y * stride + x - channels] : 0;
            const int b = y > 0 ? samples[(y - 1) * stride + x] : 0;
            const int c =
                (y > 0 && x >= static_cast<size_t>(channels)) ? samples[(y - 1) * stride + x - channels] : 0;
            int pred = 0;
            if (filter == 1) pred = a;
            if (filter == 2) pred = b;
            // The sum is made in int, so it does not wrap at 256: 200 and 100 average to 150.
            if (filter == 3) pred = (a + b) / 2;
            if (filter == 4) {
                // The Paeth predictor picks the neighbour closest to a + b - c, with ties going to
                // a, then b. For a = 50, b = 60, c = 52 the estimate is 58, the distances are 8, 2
                // and 6, and b wins.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            // The difference wraps modulo 256 and the decoder's addition wraps back: 5 - 10 is
            // stored as 251, and 251 + 10 gives 5 again.
            raw.push_back(static_cast<uint8_t>(cur - pred));
        }
    }
    // compressBound gives the worst-case size. compress then overwrites `size` with the length it
    // really used, and the resize below cuts the buffer to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(w));
    Put32(header, static_cast<uint32_t>(h));
    // PNG colour types: 0 is grey, 4 grey with alpha, 2 RGB and 6 RGBA.
    const uint8_t colour = channels == 1 ? 0 : channels == 2 ? 4 : channels == 3 ? 2 : 6;
    // Bit depth 8 and the colour type, then zeros for the standard compression, the standard
    // filter set and no interlacing.
    header.insert(header.end(), {8, colour, 0, 0, 0});
    Chunk(png, "IHDR", header);
    // Split pixel data over two chunks, as big encoders do.
    const size_t half = packed.size() / 2;
    // The cut falls at an arbitrary byte of one zlib stream, so a decoder has to join both parts
    // before it can unpack them.
    Chunk(png, "IDAT", std::vector<uint8_t>(packed.begin(), packed.begin() + half));
    Chunk(png, "IDAT", std::vector<uint8_t>(packed.begin() + half, packed.end()));
    Chunk(png, "IEND", {});
    return png;
}

TEST(RenderPng, RgbaRoundTripsThroughOurEncoder) {
    const Pixels in = Sample(7, 5);
    Pixels out;
    std::string error;
    ASSERT_TRUE(DecodePng(EncodePngRgba(in), &out, &error)) << error;
    EXPECT_EQ(out.width, 7);
    EXPECT_EQ(out.height, 5);
    EXPECT_EQ(out.rgba, in.rgba);
}

// Runs 4 channel layouts through 5 filters, 20 pictures in all. The samples stay the same across
// the filters of one layout, so the decoded pixels must too.
TEST(RenderPng, EveryRowFilterAndChannelLayoutDecodes) {
    const int w = 9, h = 6;
    for (int channels = 1; channels <= 4; ++channels) {
        std::vector<uint8_t> samples(static_cast<size_t>(w) * h * channels);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint8_t>((i * 97 + i / 7) & 0xFF);
        for (uint8_t filter = 0; filter <= 4; ++filter) {
            Pixels out;
            std::string error;
            ASSERT_TRUE(DecodePng(FilteredPng(samples, w, h, channels, filter), &out, &error))
                << "channels " << channels << " filter " << int(filter) << ": " << error;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* s = samples.data() + (static_cast<size_t>(y) * w + x) * channels;
                    const uint8_t* d = out.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
                    // One or two channels mean grey, which the decoder must copy into red, green
                    // and blue. Layouts without alpha must come out opaque.
                    const bool grey = channels <= 2;
                    ASSERT_EQ(d[0], s[0]);
                    ASSERT_EQ(d[1], grey ? s[0] : s[1]);
                    ASSERT_EQ(d[2], grey ? s[0] : s[2]);
                    ASSERT_EQ(d[3], channels == 2   ? s[1]
                                    : channels == 4 ? s[3]
                                                    : 255)
                        << "channels " << channels << " filter " << int(filter);
                }
        }
    }
}

TEST(RenderPng, BrokenFilesAreRefusedWithAReason) {
    std::vector<uint8_t> good = EncodePngRgba(Sample(4, 4));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> bad_crc = good;
    // IHDR's data starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type. Byte
    // 20 is therefore the top byte of the height, and the stored checksum no longer matches it.
    bad_crc[20] ^= 0x01;  // inside IHDR's data
    // The signature and IHDR take 8 + 25 = 33 bytes, so this keeps 7 bytes of the next chunk, less
    // than its length and type fields need.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
    std::vector<uint8_t> sixteen_bit = FilteredPng(std::vector<uint8_t>(16 * 4, 7), 4, 4, 4, 0);
    // The depth follows width and height in IHDR, at 16 + 8 = 24.
    sixteen_bit[24] = 16;  // bit depth
    // Fix the header's checksum so the depth is what gets refused.
    const uint32_t crc = PngCrc(sixteen_bit.data() + 12, 17);
    for (int k = 0; k < 4; ++k) sixteen_bit[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    // The text case has nine bytes, more than the signature's eight, so its content is what gets
    // it refused and not its length. The 12 bytes removed for the missing end are one empty chunk:
    // length, type and checksum.
    const Case cases[] = {
        {"not a png", {'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'}, "not a PNG"},
        {"checksum", bad_crc, "checksum"},
        {"cut inside a chunk", cut, "truncated"},
        {"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12), "truncated"},
        {"16-bit", sixteen_bit, "8-bit"},
    };
    for (const Case& c : cases) {
        Pixels out;
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes, &out, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(RenderTextureRecipes, NoiseIsSmoothInRangeAndWrapsAtItsPeriod) {
    for (float x : {0.0f, 0.3f, 1.7f, 5.25f})
        for (float y : {0.0f, 0.6f, 3.9f}) {
            const float v = recipes::ValueNoise(x, y, 8, 3);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
            EXPECT_NEAR(recipes::ValueNoise(x + 8, y, 8, 3), v, 1e-5) << x << "," << y;
            // Each y here is below 8, so y - 8 is negative and the wrap has to hold below zero as
            // well.
            EXPECT_NEAR(recipes::ValueNoise(x, y - 8, 8, 3), v, 1e-5) << x << "," << y;
            EXPECT_NEAR(recipes::FractalNoise(x + 4, y + 4, 4, 3, 9), recipes::FractalNoise(x, y, 4, 3, 9),
                        1e-5);
        }
    // Neighbouring samples differ little; other seeds give other noise.
    EXPECT_LT(std::abs(recipes::ValueNoise(2.50f, 1.0f, 8, 3) - recipes::ValueNoise(2.51f, 1.0f, 8, 3)),
              0.05f);
    EXPECT_NE(recipes::ValueNoise(2.5f, 1.5f, 8, 3), recipes::ValueNoise(2.5f, 1.5f, 8, 4));
}

TEST(RenderTextureRecipes, SurfaceRecipesTileAndStayNearWhiteForTinting) {
    for (const char* name : {"noise", "asphalt", "road", "dirt", "rust"}) {
        Pixels p = recipes::Bake(name);
        ASSERT_FALSE(p.empty()) << name;
        double sum = 0, seam = 0, inner = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                Color c = p.Get(x, y);
                sum += (c.r + c.g + c.b) / 3;
                EXPECT_EQ(c.a, 1.0f) << name;
            }
            // The wrap-around step across the seam is no bigger than a step inside.
            seam += std::abs(p.Get(0, y).g - p.Get(p.width - 1, y).g);
            inner += std::abs(p.Get(p.width / 2, y).g - p.Get(p.width / 2 - 1, y).g);
        }
        const double mean = sum / (static_cast<double>(p.width) * p.height);
        EXPECT_GT(mean, 0.6) << name;
        if (std::string(name) != "road") {  // the road's dark edges meet at its seam on purpose
            // The extra 0.05 per row keeps a recipe with almost no contrast in the middle from
            // failing over a tiny seam. At a height of 100 it allows 5 on top of three times the
            // inner sum.
            EXPECT_LT(seam, inner * 3 + 0.05 * p.height) << name;
        }
    }
    // The same name bakes the same pixels every time.
    EXPECT_EQ(recipes::Bake("asphalt").rgba, recipes::Bake("asphalt").rgba);
    EXPECT_TRUE(recipes::Bake("no such recipe").empty());
    for (const std::string& name : recipes::Names()) EXPECT_FALSE(recipes::Bake(name).empty()) << name;
}

TEST(RenderTextureRecipes, PatternsAndDiscsHaveTheirShapes) {
    // Two cells across 8 pixels make each cell 4 wide, so x = 4 is the first pixel of the next
    // cell, and moving one cell in both directions returns to the first colour.
    Pixels checker = recipes::Checker(8, 2, Color::white, Color::black);
    EXPECT_EQ(checker.Get(0, 0), Color::white);
    EXPECT_EQ(checker.Get(4, 0), Color::black);
    EXPECT_EQ(checker.Get(4, 4), Color::white);
    // Two repeats across 8 pixels are 4 wide each, and a quarter of that is 1 pixel. Pixel 0 is
    // white, pixel 2 is black and pixel 4 opens the second repeat.
    Pixels stripes = recipes::Stripes(8, 2, 0.25f, Color::white, Color::black);
    EXPECT_EQ(stripes.Get(0, 3), Color::white);
    EXPECT_EQ(stripes.Get(2, 3), Color::black);
    EXPECT_EQ(stripes.Get(4, 5), Color::white);
    Pixels gradient = recipes::Gradient(16, Color::white, Color::black);
    EXPECT_GT(gradient.Get(3, 0).r, gradient.Get(3, 15).r);
    for (float hardness : {0.0f, 0.5f, 1.0f}) {
        Pixels disc = recipes::SoftDisc(32, hardness);
        EXPECT_GT(disc.Get(16, 16).a, 0.95f) << hardness;
        EXPECT_EQ(disc.Get(0, 0).a, 0.0f) << hardness;  // the corner is outside the disc
        // At hardness 1 the alpha may still be full at (16, 4), 12 pixels from the centre, so a
        // strict drop is asked of the softer discs alone.
        if (hardness < 1) {
            EXPECT_GT(disc.Get(16, 16).a, disc.Get(16, 4).a) << hardness;
        }
    }
    // A harder disc keeps more of its alpha out towards the rim.
    EXPECT_GT(recipes::SoftDisc(32, 1).Get(16, 4).a, recipes::SoftDisc(32, 0).Get(16, 4).a);
}

class TextureLookup : public test::EngineTest {};

TEST_F(TextureLookup, AFileWinsOverARecipeAndAMissingNameIsReportedOnce) {
    // The cache is reached through a static call and can hold textures from an earlier test, so it
    // is emptied before and after.
    Texture::ClearRecipeCache();
    Pixels red(2, 2);
    for (int i = 0; i < 4; ++i) red.Set(i % 2, i / 2, Color::red);
    std::vector<uint8_t> png = EncodePngRgba(red);
    // The name is also a recipe's, so getting a red 2 by 2 picture back proves the file was
    // chosen.
    WriteContent("textures/asphalt.png", std::string(png.begin(), png.end()));
    std::shared_ptr<Texture> file = Texture::Find("asphalt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pixels.width, 2);
    EXPECT_EQ(file->pixels.Get(1, 1), Color::red);

    std::shared_ptr<Texture> baked = Texture::Find("dirt");
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->pixels.rgba, recipes::Bake("dirt").rgba);
    // Comparing shared pointers compares addresses, so equal pixels baked a second time would fail
    // here.
    EXPECT_EQ(Texture::Find("dirt"), baked) << "baked once, then kept";

    EXPECT_EQ(Texture::Find("decal_nowhere"), nullptr);
    EXPECT_EQ(Texture::Find("decal_nowhere"), nullptr);
    int reports = 0;
    // The comparison adds 1 for each logged error that mentions the name, so two failed lookups
    // must leave a sum of 1.
    for (const std::string& e : Errors()) reports += e.find("decal_nowhere") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Texture::Find(""), nullptr);
    Texture::ClearRecipeCache();
}

}  // namespace
}  // namespace engine
