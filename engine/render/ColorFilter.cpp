#include "engine/render/ColorFilter.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct Look {
    const char* name;
    float saturation, contrast, brightness;
    Color gain, lift;
    float vignette;
};

// Each look keeps the picture readable: the road and the zombies must still stand out.
constexpr Look kLooks[] = {
    // rosy and light, softly faded
    {"1977", 1.15f, 0.92f, 1.08f, Color(1.08f, 0.97f, 1.0f), Color(0.07f, 0.02f, 0.05f), 0.15f},
    // warm peach with lifted, pinkish blacks
    {"Nashville", 1.1f, 1.05f, 1.03f, Color(1.08f, 1.0f, 0.86f), Color(0.07f, 0.03f, 0.07f), 0.2f},
    // warm and golden, a little faded
    {"Valencia", 1.08f, 1.06f, 1.04f, Color(1.08f, 1.0f, 0.9f), Color(0.05f, 0.03f, 0.0f), 0.25f},
    // cool, crisp and bright
    {"Hudson", 1.1f, 1.18f, 1.05f, Color(0.92f, 1.0f, 1.12f), Color(0.0f, 0.01f, 0.04f), 0.35f},
    // washed-out sepia with dark corners
    {"vintage", 0.35f, 1.05f, 1.0f, Color(1.1f, 0.96f, 0.76f), Color(0.06f, 0.04f, 0.0f), 0.45f},
};

constexpr float kLuma[3] = {0.299f, 0.587f, 0.114f};

}  // namespace

const std::vector<std::string>& ColorFilter::PresetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Look& l : kLooks) n.emplace_back(l.name);
        return n;
    }();
    return names;
}

bool ColorFilter::Preset(const std::string& name, float strength, ColorFilter* out) {
    *out = ColorFilter{};
    const Look* look = nullptr;
    for (const Look& l : kLooks)
        if (name == l.name) look = &l;
    if (!look) return false;
    const float s = Mathf::Clamp01(strength);
    const float gain[3] = {look->gain.r * look->brightness, look->gain.g * look->brightness,
                           look->gain.b * look->brightness};
    const float lift[3] = {look->lift.r, look->lift.g, look->lift.b};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Saturation mixes towards the grey of the pixel's luma.
            const float sat = (1 - look->saturation) * kLuma[col] + (row == col ? look->saturation : 0.0f);
            const float full = gain[row] * look->contrast * sat;
            const float identity = row == col ? 1.0f : 0.0f;
            out->matrix[row * 3 + col] = Mathf::Lerp(identity, full, s);
        }
        const float full_offset = gain[row] * 0.5f * (1 - look->contrast) + lift[row];
        out->offset[row] = full_offset * s;
    }
    out->vignette = look->vignette * s;
    return true;
}

bool ColorFilter::isIdentity() const {
    for (int i = 0; i < 9; ++i)
        if (std::abs(matrix[i] - ((i % 4 == 0) ? 1.0f : 0.0f)) > 1e-6f) return false;
    return std::abs(offset[0]) + std::abs(offset[1]) + std::abs(offset[2]) + vignette < 1e-6f;
}

Color ColorFilter::Apply(const Color& in, float u, float v) const {
    const float c[3] = {in.r, in.g, in.b};
    float o[3];
    for (int row = 0; row < 3; ++row)
        o[row] =
            matrix[row * 3] * c[0] + matrix[row * 3 + 1] * c[1] + matrix[row * 3 + 2] * c[2] + offset[row];
    // Corners darken along a smooth ring that starts halfway out.
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy) / 0.7071068f;
    const float t = Mathf::Clamp01((r - 0.5f) / 0.5f);
    const float shade = 1 - vignette * t * t * (3 - 2 * t);
    return Color(Mathf::Clamp01(o[0] * shade), Mathf::Clamp01(o[1] * shade), Mathf::Clamp01(o[2] * shade),
                 in.a);
}

}  // namespace engine
