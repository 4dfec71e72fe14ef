#pragma once
// The full-screen colour filter's maths: a preset is an affine colour transform (saturation,
// contrast, brightness, a per-channel gain and a lift of the blacks, folded into one matrix and
// offset) and a vignette. The window's post pass runs exactly this on every pixel; keeping it
// here lets it be checked without a GPU.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct ColorFilter {
    // out.rgb = matrix * in.rgb + offset; rows r, g, b, columns the input channels.
    std::array<float, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 3> offset{0, 0, 0};
    float vignette = 0;  // how dark the corners go, 0..1

    bool isIdentity() const;
    // A pixel at (u, v) in 0..1 screen space; the result is clamped to 0..1, alpha kept.
    Color Apply(const Color& in, float u, float v) const;

    // A named preset ("1977", "Nashville", "Valencia", "Hudson", "vintage"), blended from the
    // identity by `strength` (0 none .. 1 full). False for an unknown name (out is left identity).
    static bool Preset(const std::string& name, float strength, ColorFilter* out);
    static const std::vector<std::string>& PresetNames();
};

}  // namespace engine
