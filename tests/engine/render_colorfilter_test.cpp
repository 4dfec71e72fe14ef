// The colour filter's presets: what each look does to a pixel, and how strength blends it in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ColorFilter.h"

namespace engine {
namespace {

float Spread(const Color& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST(RenderColorFilter, EveryNamedPresetExistsAndChangesThePicture) {
    const char* names[] = {"1977", "Nashville", "Valencia", "Hudson", "vintage"};
    EXPECT_EQ(ColorFilter::PresetNames().size(), std::size(names));
    const Color probe(0.4f, 0.5f, 0.3f, 1);
    for (const char* name : names) {
        ColorFilter f;
        ASSERT_TRUE(ColorFilter::Preset(name, 1, &f)) << name;
        EXPECT_FALSE(f.isIdentity()) << name;
        Color out = f.Apply(probe, 0.5f, 0.5f);
        EXPECT_GT(std::abs(out.r - probe.r) + std::abs(out.g - probe.g) + std::abs(out.b - probe.b), 0.02f)
            << name;
        // The looks recolour, they do not wreck: a mid tone stays a mid tone.
        EXPECT_NEAR((out.r + out.g + out.b) / 3, (probe.r + probe.g + probe.b) / 3, 0.15f) << name;
    }
    ColorFilter unknown;
    unknown.vignette = 0.5f;
    EXPECT_FALSE(ColorFilter::Preset("Lomo", 1, &unknown));
    EXPECT_TRUE(unknown.isIdentity()) << "an unknown name leaves no filter";
}

TEST(RenderColorFilter, StrengthBlendsFromNothingToTheFullLook) {
    ColorFilter none, half, full;
    ASSERT_TRUE(ColorFilter::Preset("Hudson", 0, &none));
    ASSERT_TRUE(ColorFilter::Preset("Hudson", 0.5f, &half));
    ASSERT_TRUE(ColorFilter::Preset("Hudson", 1, &full));
    EXPECT_TRUE(none.isIdentity());
    const Color c(0.2f, 0.6f, 0.7f, 0.5f);
    Color a = none.Apply(c, 0.5f, 0.5f), b = half.Apply(c, 0.5f, 0.5f), d = full.Apply(c, 0.5f, 0.5f);
    EXPECT_EQ(a, c);
    EXPECT_NEAR(b.r, (a.r + d.r) / 2, 1e-4);
    EXPECT_NEAR(b.b, (a.b + d.b) / 2, 1e-4);
    EXPECT_EQ(d.a, 0.5f) << "alpha passes through";
    ColorFilter over;
    ASSERT_TRUE(ColorFilter::Preset("Hudson", 3, &over));
    EXPECT_EQ(over.Apply(c, 0.5f, 0.5f), d) << "strength is clamped to 1";
}

TEST(RenderColorFilter, LooksHaveTheirCharacter) {
    ColorFilter vintage, hudson, valencia;
    ColorFilter::Preset("vintage", 1, &vintage);
    ColorFilter::Preset("Hudson", 1, &hudson);
    ColorFilter::Preset("Valencia", 1, &valencia);
    const Color grass(0.3f, 0.6f, 0.2f, 1), grey(0.5f, 0.5f, 0.5f, 1);
    // vintage washes colour out and warms it; Hudson cools; Valencia warms.
    EXPECT_LT(Spread(vintage.Apply(grass, 0.5f, 0.5f)), Spread(grass) * 0.7f);
    Color v = vintage.Apply(grey, 0.5f, 0.5f), h = hudson.Apply(grey, 0.5f, 0.5f),
          w = valencia.Apply(grey, 0.5f, 0.5f);
    EXPECT_GT(v.r, v.b);
    EXPECT_GT(h.b, h.r);
    EXPECT_GT(w.r, w.b);
    // Corners darken, the centre does not; results stay in range.
    Color centre = vintage.Apply(grey, 0.5f, 0.5f), corner = vintage.Apply(grey, 0.0f, 1.0f);
    EXPECT_LT(corner.r, centre.r * 0.8f);
    EXPECT_EQ(vintage.Apply(grey, 0.5f, 0.45f), centre);
    Color bright = hudson.Apply(Color(1, 1, 1, 1), 0.5f, 0.5f),
          dark = hudson.Apply(Color(0, 0, 0, 1), 0.5f, 0.5f);
    for (float ch : {bright.r, bright.g, bright.b, dark.r, dark.g, dark.b}) {
        EXPECT_GE(ch, 0.0f);
        EXPECT_LE(ch, 1.0f);
    }
}

}  // namespace
}  // namespace engine
