// Paints the game's named textures (decals, icons, map pieces, skins) into a folder as PNG
// files. Shapes are signed distance fields, so edges come out smooth at any size; everything is
// arithmetic on fixed seeds, so every build paints the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRecipes.h"
#include "tools/textures/achievement_icons.h"
#include "tools/textures/interface_icons.h"
#include "tools/textures/menu_icons.h"
#include "tools/textures/paint.h"

namespace {

using engine::Color;
using engine::Pixels;
using namespace paint;
namespace recipes = engine::recipes;

// A namespace constant, so the lambdas in the catalogue can call it without capturing anything.
constexpr auto Paint = paint::Fill;

// Fill blends onto what is there, so wherever no shape lands the picture keeps the pixels it
// starts with here.
Pixels Clear(int w, int h) {
    return Pixels(w, h);
}

// Seven capsules fan out from the left edge, each laid over the ones before. The remainders of i
// vary their start, length and thickness without random numbers, so the picture is the same on
// every run.
Pixels Flames() {
    Pixels px = Clear(256, 128);  // texture units: x 0..1, y 0..0.5
    for (int i = 0; i < 7; ++i) {
        float base_y = 0.08f + 0.05f * (i % 3);
        float tip_x = 0.38f + 0.09f * i + 0.03f * (i % 2);
        // As 5 and 7 share no factor, (i * 5) % 7 gives 0, 5, 3, 1, 6, 4, 2: every height is used
        // once, and neighbouring tongues end far apart.
        float tip_y = 0.06f + 0.055f * ((i * 5) % 7);
        auto tongue = [=](P p) {
            return Capsule(p, P{0.05f, 0.25f + (base_y - 0.1f)}, P{tip_x, tip_y + 0.1f},
                           0.018f + 0.012f * (i % 3));
        };
        // Colour follows x alone, from yellow at the left to full red at x = 1 / 1.4, about 0.71,
        // so all tongues change colour together.
        Paint(px, tongue, [](P p) {
            return Color::Lerp(Color(1.0f, 0.95f, 0.3f, 1), Color(0.9f, 0.15f, 0.05f, 1),
                               Clamp01(p.x * 1.4f));
        });
    }
    // Laid last, over the places where the tongues start.
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.06f, 0.25f}, 0.09f);
        },
        Flat(Color(1, 0.85f, 0.2f, 1)));
    return px;
}

// Works by layers: each Paint covers what lies under it, so dark holes must come after the bone
// they are cut into. Moving a call changes the picture.
Pixels Skull() {
    Pixels px = Clear(256, 128);
    const Color bone(0.96f, 0.94f, 0.88f, 1), hole(0.08f, 0.06f, 0.06f, 1);
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.22f}, 0.16f);
        },
        Flat(bone));
    Paint(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.38f}, P{0.09f, 0.06f}, 0.02f);
        },
        Flat(bone));
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.44f, 0.23f}, 0.045f);
        },
        Flat(hole));
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.56f, 0.23f}, 0.045f);
        },
        Flat(hole));
    Paint(
        px,
        [](P p) {
            return Star(p, P{0.5f, 0.31f}, 0.025f, 0.012f, 3);
        },
        Flat(hole));
    // Thin dark slits in the jaw, 0.008 wide or about 2 pixels of 256. They run from y 0.38, the
    // bottom of the round head, to 0.44, the bottom of the jaw.
    for (int i = 0; i < 4; ++i) {
        float x = 0.45f + 0.033f * i;
        Paint(
            px,
            [x](P p) {
                return Box(p, P{x, 0.41f}, P{0.004f, 0.03f}, 0);
            },
            Flat(hole));
    }
    // Crossed bones behind.
    Paint(
        px,
        [](P p) {
            return Capsule(p, P{0.25f, 0.08f}, P{0.75f, 0.44f}, 0.018f);
        },
        Flat(bone));
    Paint(
        px,
        [](P p) {
            return Capsule(p, P{0.25f, 0.44f}, P{0.75f, 0.08f}, 0.018f);
        },
        Flat(bone));
    // The head is laid again over the bones and hides their crossing at (0.5, 0.26). It covers the
    // eyes as well, so they have to be painted again after it.
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.22f}, 0.16f);
        },
        Flat(bone));
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.44f, 0.23f}, 0.045f);
        },
        Flat(hole));
    Paint(
        px,
        [](P p) {
            return Circle(p, P{0.56f, 0.23f}, 0.045f);
        },
        Flat(hole));
    return px;
}

// The bars span the whole width. The outermost pixel centres lie half a pixel inside the shape,
// where coverage is already 1, so the left and right ends stay fully opaque. Clear strips remain
// between the red line (y 0.238 to 0.262) and the white bars, which end at 0.225 and start again
// at 0.275.
Pixels RacingStripes() {
    Pixels px = Clear(256, 128);
    const Color white(0.97f, 0.97f, 0.95f, 1), red(0.85f, 0.12f, 0.1f, 1);
    Paint(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.19f}, P{0.5f, 0.035f}, 0);
        },
        Flat(white));
    Paint(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.31f}, P{0.5f, 0.035f}, 0);
        },
        Flat(white));
    Paint(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.25f}, P{0.5f, 0.012f}, 0);
        },
        Flat(red));
    return px;
}

// Sets every pixel directly instead of blending shapes, so the picture is opaque throughout.
Pixels Camo() {
    Pixels px(256, 128);
    const Color tones[4] = {Color(0.36f, 0.42f, 0.24f, 1), Color(0.5f, 0.45f, 0.3f, 1),
                            Color(0.2f, 0.24f, 0.15f, 1), Color(0.62f, 0.58f, 0.42f, 1)};
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            // Both axes are divided by the height, so u runs 0 to 2 while v runs 0 to 1 and the
            // patches are not stretched sideways. Dividing x by the width would make them twice as
            // wide as they are high.
            float u = (x + 0.5f) / px.height, v = (y + 0.5f) / px.height;
            float n = recipes::FractalNoise(u * 3, v * 3, 6, 3, 41);
            // Hard steps give flat patches with sharp borders: a noise value of 0.5 takes tone 1,
            // and 0.52 already takes tone 2. Moving a threshold trades area between the two tones
            // beside it.
            int k = n < 0.42f ? 0 : n < 0.52f ? 1 : n < 0.62f ? 2 : 3;
            px.Set(x, y, tones[k]);
        }
    return px;
}

// Mixes two tones by one noise field and draws veins from another. The seed picks both fields, so
// the same arguments give the same skin.
Pixels Skin(const Color& light, const Color& blotch, uint32_t seed) {
    Pixels px(128, 128);
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            float u = (x + 0.5f) / px.width, v = (y + 0.5f) / px.height;
            float n = recipes::FractalNoise(u * 6, v * 6, 6, 4, seed);
            // Small where the second noise passes through 0.5, which happens along winding lines;
            // those lines become the veins. The seed is shifted by 9 so that they do not follow
            // the blotches.
            float vein = std::abs(recipes::FractalNoise(u * 4, v * 4, 4, 3, seed + 9) - 0.5f);
            // Pure `light` up to n = 0.45 and pure `blotch` from 0.7; at 0.55 the mix is 0.4.
            Color c = Color::Lerp(light, blotch, Clamp01((n - 0.45f) * 4));
            if (vein < 0.015f) c = Color::Lerp(c, Color(0.35f, 0.2f, 0.25f, 1), 0.5f);
            px.Set(x, y, c);
        }
    return px;
}

// Icons are square, so unlike in the wide pictures y covers 0 to 1, the same as x. `draw` is
// called once, before this returns, and may lay as many layers as it needs.
Pixels Icon(const std::function<void(Pixels&)>& draw) {
    Pixels px = Clear(64, 64);
    draw(px);
    return px;
}

Pixels ButtonGo() {
    Pixels px = Clear(128, 64);
    Paint(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.25f}, P{0.47f, 0.22f}, 0.08f);
        },
        [](P p) {
            // The plate reaches from y 0.03 to 0.47, so t is 0 at its top edge and 1 at its bottom
            // edge. Change these numbers together with the box.
            float t = Clamp01((p.y - 0.03f) / 0.44f);
            return Color::Lerp(Color(1, 1, 1, 1), Color(0.78f, 0.7f, 0.66f, 1), t);
        });
    return px;
}

Pixels Parchment() {
    Pixels px(256, 256);
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            float u = (x + 0.5f) / px.width, v = (y + 0.5f) / px.height;
            float n = recipes::FractalNoise(u * 5, v * 5, 5, 5, 77);
            // Cuts the noise into ninths and keeps the position within each. Values just above a
            // multiple of 1/9 form the lines: n = 0.56 gives 5.04, so ring is 0.04 and the
            // brightness 0.934 drops to about 0.82.
            float ring = std::fmod(n * 9, 1.0f);
            float l = 0.85f + 0.15f * n;
            if (ring < 0.05f) l *= 0.88f;  // contour lines of the land
            px.Set(x, y, Color(l, l * 0.97f, l * 0.9f, 1));
        }
    return px;
}

// A patch of land for the map: a soft blob with a ragged noisy rim, white, so each landscape
// tints it with its own colour.
Pixels MapRegion() {
    Pixels px(256, 256);
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            const float u = (x + 0.5f) / px.width - 0.5f, v = (y + 0.5f) / px.height - 0.5f;
            const float n = recipes::FractalNoise(u * 4 + 3, v * 4 + 3, 4, 4, 19);
            const float r = std::sqrt(u * u + v * v) * 2 + (n - 0.5f) * 0.35f;
            // Faded out before the picture's own edge, so no straight cut shows.
            const float edge = Clamp01((0.5f - std::max(std::abs(u), std::abs(v))) * 8.0f);
            const float a = Clamp01((1.0f - r) * 2.2f) * edge;
            const float shade = 0.88f + 0.12f * recipes::FractalNoise(u * 9, v * 9, 9, 9, 23);
            px.Set(x, y, Color(shade, shade, shade, a));
        }
    return px;
}

// The picture is a quarter as high as it is wide, so y ends at 0.25 and 0.125 is its middle. The
// dash takes x 0.08 to 0.52; the rest of the width stays clear as the gap.
Pixels DashedRoad() {
    Pixels px = Clear(64, 16);
    Paint(
        px,
        [](P p) {
            return Box(p, P{0.3f, 0.125f}, P{0.22f, 0.05f}, 0.04f);
        },
        Flat(Color(1, 1, 1, 1)));
    return px;
}

// One picture to write: `name` becomes the file name without its extension. The pointer is not
// owned, so the text must outlive the entry, as literals do; `paint` runs only when the picture is
// written.
struct Named {
    const char* name;
    std::function<Pixels()> paint;
};

std::vector<Named> Catalogue() {
    const Color white(1, 1, 1, 1), dark(0.12f, 0.1f, 0.1f, 1);
    return {
        {"decal_flames", Flames},
        {"decal_skull", Skull},
        {"skull", Skull},
        {"decal_stripes", RacingStripes},
        {"decal_camo", Camo},
        {"zombie_fat", [] { return Skin(Color(1, 1, 0.95f, 1), Color(0.7f, 0.78f, 0.62f, 1), 5); }},
        {"zombie_dead_moroz",
         [] { return Skin(Color(0.92f, 0.96f, 1, 1), Color(0.66f, 0.76f, 0.9f, 1), 6); }},
        {"button_go", ButtonGo},
        {"map", Parchment},
        {"map_region", MapRegion},
        {"map_road", DashedRoad},
        {"star",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         // Mirrored, so that a point is at the top.
                         return Star(P{q.x, 1 - q.y}, P{0.5f, 0.48f}, 0.46f, 0.2f, 5);
                     },
                     Flat(Color(1, 1, 1, 1)));
             });
         }},
        {"arrow",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return Box(q, P{0.38f, 0.5f}, P{0.26f, 0.1f}, 0.02f);
                     },
                     Flat(Color(1, 1, 1, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Star(q, P{0.68f, 0.5f}, 0.26f, 0.08f, 3);
                     },
                     Flat(Color(1, 1, 1, 1)));
             });
         }},
        {"map_cursor",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return std::abs(Circle(q, P{0.5f, 0.5f}, 0.34f)) - 0.07f;
                     },
                     Flat(Color(1, 1, 1, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Circle(q, P{0.5f, 0.5f}, 0.1f);
                     },
                     Flat(Color(1, 1, 1, 1)));
             });
         }},
        {"map_ghost",
         [=] {
             return Icon([=](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return std::min(Circle(q, P{0.5f, 0.4f}, 0.3f),
                                         Box(q, P{0.5f, 0.62f}, P{0.3f, 0.22f}, 0.05f));
                     },
                     Flat(white));
                 Paint(
                     p,
                     [](P q) {
                         return Circle(q, P{0.4f, 0.38f}, 0.06f);
                     },
                     Flat(dark));
                 Paint(
                     p,
                     [](P q) {
                         return Circle(q, P{0.6f, 0.38f}, 0.06f);
                     },
                     Flat(dark));
             });
         }},
        {"task_zombie",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return Circle(q, P{0.5f, 0.45f}, 0.32f);
                     },
                     Flat(Color(0.55f, 0.68f, 0.45f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Circle(q, P{0.38f, 0.4f}, 0.07f);
                     },
                     Flat(Color(0.9f, 0.2f, 0.1f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Circle(q, P{0.62f, 0.4f}, 0.07f);
                     },
                     Flat(Color(0.9f, 0.2f, 0.1f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Box(q, P{0.5f, 0.6f}, P{0.14f, 0.035f}, 0.02f);
                     },
                     Flat(Color(0.2f, 0.15f, 0.12f, 1)));
             });
         }},
        {"task_flip",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         float ring = std::abs(Circle(q, P{0.5f, 0.5f}, 0.3f)) - 0.06f;
                         return std::max(ring, -(q.x - 0.5f) * (q.y < 0.5f ? 1.0f : -1.0f) - 0.02f +
                                                   (q.y < 0.5f && q.x > 0.5f ? 0.0f : 0.0f));
                     },
                     Flat(Color(1, 0.85f, 0.3f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Star(q, P{0.5f, 0.2f}, 0.14f, 0.05f, 3);
                     },
                     Flat(Color(1, 0.85f, 0.3f, 1)));
             });
         }},
        {"task_bird",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return Capsule(q, P{0.15f, 0.35f}, P{0.5f, 0.55f}, 0.06f);
                     },
                     Flat(Color(0.25f, 0.25f, 0.3f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Capsule(q, P{0.5f, 0.55f}, P{0.85f, 0.35f}, 0.06f);
                     },
                     Flat(Color(0.25f, 0.25f, 0.3f, 1)));
             });
         }},
        {"task_pumpkin",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return Box(q, P{0.5f, 0.2f}, P{0.04f, 0.1f}, 0.02f);
                     },
                     Flat(Color(0.3f, 0.5f, 0.2f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return std::min(Circle(q, P{0.38f, 0.58f}, 0.26f),
                                         Circle(q, P{0.62f, 0.58f}, 0.26f));
                     },
                     Flat(Color(0.95f, 0.5f, 0.1f, 1)));
             });
         }},
        {"task_canister",
         [] {
             return Icon([](Pixels& p) {
                 Paint(
                     p,
                     [](P q) {
                         return Box(q, P{0.5f, 0.55f}, P{0.25f, 0.32f}, 0.05f);
                     },
                     Flat(Color(0.85f, 0.25f, 0.17f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Box(q, P{0.62f, 0.18f}, P{0.08f, 0.06f}, 0.02f);
                     },
                     Flat(Color(0.3f, 0.3f, 0.3f, 1)));
                 Paint(
                     p,
                     [](P q) {
                         return Capsule(q, P{0.35f, 0.35f}, P{0.65f, 0.75f}, 0.03f);
                     },
                     Flat(Color(0.6f, 0.15f, 0.1f, 1)));
             });
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rr-texture-paint OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::vector<Named> all = Catalogue();
    const auto interface = InterfaceTextures();
    for (const auto& [name, painter] : interface) all.push_back({name.c_str(), painter});
    const auto menu = MenuTextures();
    for (const auto& [name, painter] : menu) all.push_back({name.c_str(), painter});
    const auto achievements = AchievementIcons();
    for (const auto& [name, painter] : achievements) all.push_back({name.c_str(), painter});
    for (const Named& n : all) {
        std::vector<uint8_t> png = engine::EncodePngRgba(n.paint());
        std::ofstream file(out / (std::string(n.name) + ".png"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (png.empty() || !file) {
            std::fprintf(stderr, "rr-texture-paint: could not write %s\n", n.name);
            return 1;
        }
    }
    return 0;
}
