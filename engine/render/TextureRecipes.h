#pragma once
// Procedural textures by recipe: pure functions of their size and seed, so the same name gives
// the same pixels on every machine. Surface recipes tile (their noise wraps at the edges) and
// stay near white, because the material's colour tints them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine::recipes {

// Value noise on a lattice that wraps every `period` cells: 0..1, smooth, tileable.
float ValueNoise(float x, float y, int period, uint32_t seed);
// Octaves of value noise (each twice the frequency, half the weight), normalised to 0..1.
float FractalNoise(float x, float y, int period, int octaves, uint32_t seed);

Pixels Solid(int size, const Color& c);
Pixels Checker(int size, int cells, const Color& a, const Color& b);
// `count` stripes across the width; `duty` of each period is colour a.
Pixels Stripes(int size, int count, float duty, const Color& a, const Color& b);
// Top row `top`, bottom row `bottom` (not tiled: a sky or a fade).
Pixels Gradient(int size, const Color& top, const Color& bottom);
Pixels Noise(int size, int period, const Color& a, const Color& b, uint32_t seed);
Pixels Asphalt(int size, uint32_t seed);
// Asphalt with darker bands at both edges of u (a road strip runs across u).
Pixels Road(int size, uint32_t seed);
Pixels Dirt(int size, uint32_t seed);
Pixels Rust(int size, uint32_t seed);
// White with an alpha that falls from 1 at the centre to 0 at the rim: blob shadows, particles.
// `hardness` 0 is a gaussian-like puff, 1 a crisp disc.
Pixels SoftDisc(int size, float hardness);

// The engine's named recipes at their usual size: "white", "noise", "checker", "stripes",
// "gradient", "asphalt", "road", "dirt", "rust", "blob", "puff". Empty pixels for any other name.
Pixels Bake(const std::string& name);
const std::vector<std::string>& Names();

}  // namespace engine::recipes
