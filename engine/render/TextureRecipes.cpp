/*
 * Computes square textures from hashed noise and simple formulas. Bake maps a name to a recipe
 * with fixed size, colours and seed; the recipes hand Fill a function from u, v to a colour, and
 * Road then darkens the edges of a finished Asphalt. The noise recipes rest on ValueNoise, whose
 * lattice values come from Hash alone, so neither call order nor earlier calls matter. Noise tiles
 * because u and v are multiplied by the same number that is passed as the period.
 */
#include "engine/render/TextureRecipes.h"

#include <algorithm>
#include <cmath>

namespace engine::recipes {
namespace {

// Unsigned overflow wraps by definition, so the result is the same on every platform. Changing a
// constant changes the look of all the noise.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16;
    return h;
}

// Keeps 24 bits, which a float holds exactly, so both 0 and 1 can be reached.
float Unit(uint32_t h) {
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease. 0.25 becomes
// 0.15625.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// The % operator keeps the sign of i, hence the second step: -1 with period 8 gives 7, and 8 gives
// 0.
int Wrap(int i, int period) {
    return ((i % period) + period) % period;
}

// Fills every pixel from a function of its centre in 0..1 texture space.
template <class F>
Pixels Fill(int size, F f) {
    // Centres never reach 0 or 1: a size of 4 samples from 0.125 to 0.875. Checker relies on this
    // to keep its cell index below `cells`.
    Pixels p(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p.Set(x, y, f((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size));
    return p;
}

}  // namespace

float ValueNoise(float x, float y, int period, uint32_t seed) {
    // Wrap divides by the period, so it must be at least 1.
    period = std::max(1, period);
    // floor, not a cast, so that negative input finds its cell: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto at = [&](int cx, int cy) {
        return Unit(
            Hash(static_cast<uint32_t>(Wrap(cx, period)), static_cast<uint32_t>(Wrap(cy, period)), seed));
    };
    // With period 8, x = 7.5 blends cell 7 with cell 8, which wraps to 0; this is what closes the
    // seam.
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return Mathf::Lerp(Mathf::Lerp(a, b, tx), Mathf::Lerp(c, d, tx), ty);
}

float FractalNoise(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0, scale = 1;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        // The period grows with the frequency, 4, 8, 16, so that each octave still wraps at the
        // same edge. The seed moves too, or the octaves would share lattice values.
        sum += weight * ValueNoise(x * scale, y * scale, period * static_cast<int>(scale), seed + 977u * o);
        total += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing brings the sum back to 0..1. At least
    // one octave runs, so the total is not zero.
    return sum / total;
}

Pixels Solid(int size, const Color& c) {
    return Fill(size, [&](float, float) { return c; });
}

Pixels Checker(int size, int cells, const Color& a, const Color& b) {
    cells = std::max(1, cells);
    return Fill(size, [&](float u, float v) {
        const int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * cells);
        return (cx + cy) % 2 == 0 ? a : b;
    });
}

Pixels Stripes(int size, int count, float duty, const Color& a, const Color& b) {
    count = std::max(1, count);
    return Fill(size, [&](float u, float) {
        // The position within one period. 64 pixels with 4 stripes and a duty of 0.5 give 8 pixels
        // of a, then 8 of b.
        const float phase = u * count - std::floor(u * count);
        return phase < duty ? a : b;
    });
}

Pixels Gradient(int size, const Color& top, const Color& bottom) {
    return Fill(size, [&](float, float v) { return Color::Lerp(top, bottom, v); });
}

Pixels Noise(int size, int period, const Color& a, const Color& b, uint32_t seed) {
    return Fill(size, [&](float u, float v) {
        return Color::Lerp(a, b, FractalNoise(u * period, v * period, period, 4, seed));
    });
}

Pixels Asphalt(int size, uint32_t seed) {
    // Fine grain over broad patches, with light chips of stone and a few dark cracks of tar.
    return Fill(size, [&](float u, float v) {
        const float broad = FractalNoise(u * 4, v * 4, 4, 3, seed);
        const float grain = ValueNoise(u * 64, v * 64, 64, seed + 1);
        // Hashed per pixel without smoothing, so chips are single pixels, about 1.5 percent of
        // them.
        const float chip =
            Unit(Hash(static_cast<uint32_t>(u * size), static_cast<uint32_t>(v * size), seed + 2));
        // Near zero only along the contour where the noise crosses 0.5, which draws thin winding
        // lines.
        const float crack = std::abs(FractalNoise(u * 3, v * 3, 3, 3, seed + 3) - 0.5f);
        // Can reach 1.02, and more with a chip; Pixels::Set clamps it.
        float l = 0.78f + 0.14f * broad + 0.1f * grain;
        if (chip > 0.985f) l += 0.2f;
        if (crack < 0.005f) l *= 0.8f;
        return Color(l, l, l * 1.01f, 1);
    });
}

Pixels Road(int size, uint32_t seed) {
    // Asphalt across u, its worn edges darker, so the band reads clearly against what lies beside.
    Pixels p = Asphalt(size, seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size;
            const float edge = std::min(u, 1 - u);
            // At size 256 the 18 columns on each side are darkened, the outer 9 of them more
            // strongly.
            if (edge > 0.07f) continue;
            Color c = p.Get(x, y);
            const float k = edge < 0.035f ? 0.55f : 0.75f;
            p.Set(x, y, Color(c.r * k, c.g * k, c.b * k, 1));
        }
    return p;
}

Pixels Dirt(int size, uint32_t seed) {
    // Warm clods and pebbles: earth goes brown where the noise is low.
    return Fill(size, [&](float u, float v) {
        const float clods = FractalNoise(u * 8, v * 8, 8, 4, seed);
        const float pebble = ValueNoise(u * 32, v * 32, 32, seed + 5);
        float l = 0.7f + 0.3f * clods;
        if (pebble > 0.8f) l += 0.12f;
        return Color(l, l * 0.93f, l * 0.84f, 1);
    });
}

Pixels Rust(int size, uint32_t seed) {
    // Paint with blotches eaten through to orange and dark pitting where the noise peaks.
    return Fill(size, [&](float u, float v) {
        const float blotch = FractalNoise(u * 5, v * 5, 5, 5, seed);
        const float pit = ValueNoise(u * 48, v * 48, 48, seed + 7);
        Color paint(0.95f, 0.95f, 0.95f, 1), rust(1.0f, 0.62f, 0.36f, 1), dark(0.45f, 0.3f, 0.22f, 1);
        // No rust up to 0.45, 30 percent at 0.5 and full rust from about 0.617.
        Color c = Color::Lerp(paint, rust, Mathf::Clamp01((blotch - 0.45f) * 6));
        // Pits need a blotch above 0.5, so they appear only where rust already shows.
        if (pit > 0.82f && blotch > 0.5f) c = Color::Lerp(c, dark, 0.7f);
        c.a = 1;
        return c;
    });
}

Pixels SoftDisc(int size, float hardness) {
    hardness = Mathf::Clamp01(hardness);
    return Fill(size, [&](float u, float v) {
        const float dx = u * 2 - 1, dy = v * 2 - 1;
        const float r = std::sqrt(dx * dx + dy * dy);
        // Stops at 0.92 so that the fade below keeps a width of at least 0.08 and never divides by
        // zero.
        const float edge = Mathf::Lerp(0.0f, 0.92f, hardness);
        float a = r >= 1 ? 0 : r <= edge ? 1 : 1 - Smooth((r - edge) / (1 - edge));
        return Color(1, 1, 1, a);
    });
}

// Nothing ties this list to the names tested in Bake: a new recipe has to be added to both.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"white",    "noise",   "checker", "stripes",
                                                   "gradient", "asphalt", "road",    "dirt",
                                                   "rust",     "blob",    "puff"};
    return names;
}

Pixels Bake(const std::string& name) {
    const Color white(1, 1, 1, 1), grey(0.7f, 0.7f, 0.7f, 1);
    if (name == "white") return Solid(4, white);
    if (name == "noise") return Noise(128, 8, grey, white, 1);
    if (name == "checker") return Checker(64, 8, white, grey);
    if (name == "stripes") return Stripes(64, 4, 0.5f, white, grey);
    if (name == "gradient") return Gradient(64, white, Color(0.4f, 0.4f, 0.4f, 1));
    if (name == "asphalt") return Asphalt(256, 11);
    // Same size and seed as "asphalt", so the middle of the road matches that texture pixel for
    // pixel.
    if (name == "road") return Road(256, 11);
    if (name == "dirt") return Dirt(128, 23);
    if (name == "rust") return Rust(128, 37);
    if (name == "blob") return SoftDisc(64, 0.25f);
    if (name == "puff") return SoftDisc(64, 0.0f);
    // Texture::Find takes empty pixels as "no such recipe".
    return {};
}

}  // namespace engine::recipes
