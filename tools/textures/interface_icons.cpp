#include "tools/textures/interface_icons.h"

#include <algorithm>
#include <cmath>

#include "tools/textures/paint.h"

namespace paint {
namespace {

const Color kWhite(1, 1, 1, 1);
const Color kInk(0.13f, 0.12f, 0.12f, 1);  // details drawn into white icons
// The centre of a square picture only; the wide and tall pictures work out their own middle from
// height over width.
const P kMid{0.5f, 0.5f};

// Scales the colour channels but replaces the alpha: the result is opaque unless `a` is passed,
// whatever alpha `c` had. The channels are not clamped here, so callers keep k at or below 1.
Color Shade(Color c, float k, float a = 1) {
    return Color(c.r * k, c.g * k, c.b * k, a);
}

// A rounded, see-through dark plate with a rim in the button's colour and a soft shadow.
// `aspect` is width over height; the plate fills the picture.
void Plate(Pixels& px, Color accent, float aspect) {
    // For aspect 3 this gives h = 0.167, and the corner radius drops to 0.083; for a square h is
    // 0.5 and the radius stays at its cap of 0.16.
    const float h = 0.5f / aspect;  // half the picture's height in texture units
    const float round = std::min(0.16f, h * 0.5f);
    // Five faint black layers of growing size stand in for a blur: they overlap in the middle and
    // thin out towards the edge. They sit 0.012 lower than the plate, so the shadow falls
    // downwards.
    for (int k = 5; k >= 1; --k) {
        const float grow = 0.006f * k;
        Fill(
            px,
            [=](P p) {
                return Box(p, P{0.5f, h + 0.012f}, P{0.47f - 0.03f + grow, h - 0.03f + grow}, round);
            },
            Flat(Color(0, 0, 0, 0.05f)));
    }
    // The fill, the gloss and the rim share this one outline, so a change of size here keeps them
    // aligned.
    auto body = [=](P p) { return Box(p, P{0.5f, h}, P{0.46f, h - 0.04f}, round); };
    Fill(px, body,
         Vertical(Color(0.22f, 0.2f, 0.19f, 0.72f), 0.05f, Color(0.05f, 0.05f, 0.06f, 0.72f), 2 * h));
    // Adding 0.03 to a distance shrinks the shape by that much, and max keeps only the part where
    // both shapes are inside. The gloss is therefore an inset of the plate cut off at y = 0.85 h,
    // which is 0.425 on a square.
    Fill(
        px, [=](P p) { return std::max(body(p) + 0.03f, p.y - h * 0.85f); }, Flat(Color(1, 1, 1, 0.07f)));
    // The absolute value turns the filled outline into a band reaching 0.011 to either side of its
    // edge. It comes last so that it covers the edges of the fill.
    Fill(
        px, [=](P p) { return std::abs(body(p)) - 0.011f; },
        Vertical(Color::Lerp(accent, kWhite, 0.35f), 0, Shade(accent, 0.75f), 2 * h));
}

Pixels Square(int size, Color accent) {
    Pixels px(size, size);
    Plate(px, accent, 1);
    return px;
}

// --- the icons, drawn on a square around the centre ---

void Pedal(Pixels& px) {
    const P c{0.5f, 0.47f};
    // Turns the sampled point instead of the shape. The pad and its ridges go through the same
    // turn about the same centre, so they tilt as one piece, while the green bar below stays
    // level.
    auto turned = [c](P p) { return Rotate(p, c, 14); };
    Fill(
        px,
        [=](P p) {
            return Box(turned(p), c, P{0.15f, 0.26f}, 0.07f);
        },
        Vertical(kWhite, 0.25f, Color(0.78f, 0.8f, 0.82f, 1), 0.72f));
    // The ridges sit at y = 0.33, 0.42, 0.51 and 0.6 before the turn, inside the pad's span of
    // 0.21 to 0.73.
    for (int i = 0; i < 4; ++i)
        Fill(
            px,
            [=](P p) {
                return Box(turned(p), P{0.5f, 0.33f + 0.09f * i}, P{0.095f, 0.017f}, 0.015f);
            },
            Flat(Color(0.3f, 0.32f, 0.35f, 1)));
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.8f}, P{0.2f, 0.035f}, 0.03f);
        },
        Flat(Color(0.45f, 0.85f, 0.3f, 1)));
}

// A round base with a tall tongue in the middle and a shorter one on each side.
float FlameShape(P p, P base, float r, float height) {
    // The parts are measured from `base` in multiples of r and height, so the same outline serves
    // at two sizes. The lower corners of the tongues reach into the round base, which leaves no
    // gap between them.
    const float body = Circle(p, base, r);
    const float tip = Polygon(p, {P{base.x, base.y - height}, P{base.x + r * 0.97f, base.y - r * 0.25f},
                                  P{base.x - r * 0.97f, base.y - r * 0.25f}});
    const float left =
        Polygon(p, {P{base.x - r * 1.05f, base.y - height * 0.6f}, P{base.x - r * 0.1f, base.y - r * 0.4f},
                    P{base.x - r * 0.98f, base.y + r * 0.1f}});
    const float right =
        Polygon(p, {P{base.x + r * 1.1f, base.y - height * 0.5f}, P{base.x + r * 0.98f, base.y + r * 0.1f},
                    P{base.x + r * 0.1f, base.y - r * 0.4f}});
    // The smallest distance wins, which joins the four parts into one shape. Filling them as one
    // also keeps a gradient or a see-through colour even where they overlap.
    return std::min({body, tip, left, right});
}

// The outer flame's tip is at y = 0.62 - 0.5 = 0.12 and the inner one's at 0.68 - 0.3 = 0.38. The
// inner base ends at 0.785, above the outer end at 0.82, so a border of the outer colour remains
// all round.
void Flame(Pixels& px, Color outer, Color inner) {
    Fill(
        px,
        [](P p) {
            return FlameShape(p, P{0.5f, 0.62f}, 0.2f, 0.5f);
        },
        Vertical(Color::Lerp(outer, kWhite, 0.2f), 0.14f, outer, 0.8f));
    Fill(
        px,
        [](P p) {
            return FlameShape(p, P{0.5f, 0.68f}, 0.105f, 0.3f);
        },
        Flat(inner));
}

void Crosshair(Pixels& px) {
    Fill(
        px, [](P p) { return std::abs(Circle(p, kMid, 0.23f)) - 0.032f; }, Flat(kWhite));
    // The four ticks run from 0.13 to 0.33 from the centre and so cross the ring at 0.23, leaving
    // a clear space around the red dot.
    for (P d : {P{0, -1}, P{0, 1}, P{-1, 0}, P{1, 0}})
        Fill(
            px, [d](P p) { return Capsule(p, kMid + d * 0.13f, kMid + d * 0.33f, 0.028f); }, Flat(kWhite));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.055f); }, Flat(Color(1, 0.32f, 0.2f, 1)));
}

void PauseBars(Pixels& px) {
    for (float x : {0.4f, 0.6f})
        Fill(
            px,
            [x](P p) {
                return Box(p, P{x, 0.5f}, P{0.055f, 0.2f}, 0.03f);
            },
            Flat(kWhite));
}

// A curved arrow turning clockwise over the top, its head on the right; mirrored, anticlockwise.
void TurnArrow(Pixels& px, bool clockwise) {
    const P c{0.5f, 0.57f};
    const float r = 0.22f, from = -80, to = 70;
    // Flips the sampled point about x = 0.5, which is also the arc's centre. The arc and the head
    // must both go through it, or the head would stay on the right for the anticlockwise arrow.
    auto mirror = [clockwise](P p) { return clockwise ? p : P{1 - p.x, p.y}; };
    Fill(
        px, [=](P p) { return Arc(mirror(p), c, r, 0.05f, from, to); }, Flat(kWhite));
    // Angles are in degrees, clockwise from straight up. `along` is the direction of travel at the
    // arc's end and `out` points away from the centre: at 0 degrees they would be (1, 0) and (0,
    // -1). The head's tip lies 0.17 further along the tangent and its back corners 0.12 to either
    // side, so changing `to` moves and turns the head with the arc.
    const P base = OnCircle(c, r, to);
    const float a = to * 3.14159265f / 180;
    const P along{std::cos(a), std::sin(a)}, out{std::sin(a), -std::cos(a)};
    const std::vector<P> head = {base + along * 0.17f, base + out * 0.12f, base - out * 0.12f};
    Fill(
        px, [=](P p) { return Polygon(mirror(p), head) - 0.01f; }, Flat(kWhite));
}

void Play(Pixels& px) {
    Fill(
        px,
        [](P p) {
            // The corners average to x = 0.497 and y = 0.5, so the triangle is centred by its
            // weight and not by its bounding box. Subtracting 0.02 grows it.
            return Polygon(p, {P{0.37f, 0.27f}, P{0.75f, 0.5f}, P{0.37f, 0.73f}}) - 0.02f;
        },
        Flat(kWhite));
}

void Home(Pixels& px) {
    Fill(
        px,
        [](P p) {
            // The roof's lower edge, grown to about 0.485, overlaps the top of the walls at 0.46,
            // so no seam shows between them.
            return std::min(Polygon(p, {P{0.5f, 0.18f}, P{0.83f, 0.47f}, P{0.17f, 0.47f}}) - 0.015f,
                            Box(p, P{0.5f, 0.63f}, P{0.22f, 0.17f}, 0.02f));
        },
        Flat(kWhite));
    // Fill can't cut a hole here, so the door is painted in ink over the walls and ends level with
    // their bottom at y = 0.8.
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.7f}, P{0.06f, 0.1f}, 0.02f);
        },
        Flat(kInk));
}

void Question(Pixels& px) {
    const P c{0.5f, 0.38f};
    Fill(
        px,
        [c](P p) {
            // The hook runs clockwise from the left over the top to 180 degrees, straight below
            // its centre. That end is at y = 0.38 + 0.14 = 0.52, exactly where the stem begins, so
            // the two must move together.
            return std::min(Arc(p, c, 0.14f, 0.048f, -95, 180),
                            Capsule(p, P{0.5f, 0.52f}, P{0.5f, 0.6f}, 0.048f));
        },
        Flat(kWhite));
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.76f}, 0.055f);
        },
        Flat(kWhite));
}

void Jerrycan(Pixels& px) {
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.57f}, P{0.27f, 0.33f}, 0.06f);
        },
        Flat(kWhite));
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.64f, 0.17f}, P{0.08f, 0.07f}, 0.02f);
        },
        Flat(kWhite));
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.38f, 0.2f}, P{0.11f, 0.045f}, 0.04f) + 0.0f;
        },
        Flat(kWhite));
    // The X is a darker grey so that it shows on the white can, and it has to follow the body or
    // the body would hide it.
    Fill(
        px,
        [](P p) {
            return std::min(Capsule(p, P{0.35f, 0.4f}, P{0.65f, 0.74f}, 0.03f),
                            Capsule(p, P{0.65f, 0.4f}, P{0.35f, 0.74f}, 0.03f));
        },
        Flat(Shade(kWhite, 0.62f)));
}

void Cross(Pixels& px) {
    Fill(
        px,
        [](P p) {
            // Joining the bars inside one shape paints the middle square once.
            return std::min(Box(p, kMid, P{0.12f, 0.32f}, 0.04f), Box(p, kMid, P{0.32f, 0.12f}, 0.04f));
        },
        Flat(kWhite));
}

void Bullet(Pixels& px) {
    Fill(
        px,
        [](P p) {
            // The circle has the case's half width, 0.14, and is centred on its top edge at 0.62 -
            // 0.22 = 0.4, so the nose runs into the sides without a step.
            return std::min(Box(p, P{0.5f, 0.62f}, P{0.14f, 0.22f}, 0.02f), Circle(p, P{0.5f, 0.4f}, 0.14f));
        },
        Flat(kWhite));
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.68f}, P{0.15f, 0.025f}, 0.01f);
        },
        Flat(Shade(kWhite, 0.6f)));
}

void Cup(Pixels& px) {
    Fill(
        px,
        [](P p) {
            // The bowl is a disc with everything below y = 0.5 cut away, and the next line cuts
            // off what lies above 0.16 to give a flat brim.
            const float bowl = std::max(Circle(p, P{0.5f, 0.3f}, 0.27f), p.y - 0.5f);
            const float top = std::max(bowl, 0.16f - p.y);
            return std::min({top, Box(p, P{0.5f, 0.63f}, P{0.05f, 0.1f}, 0.01f),
                             Box(p, P{0.5f, 0.79f}, P{0.2f, 0.055f}, 0.03f)});
        },
        Flat(kWhite));
    // The rings are centred at x = 0.24 and 0.76, close to the bowl's edge. Their inner halves
    // fall on the bowl in the same white and disappear, leaving two handles.
    for (float side : {-1.0f, 1.0f})
        Fill(
            px,
            [side](P p) {
                return std::abs(Circle(p, P{0.5f + side * 0.26f, 0.3f}, 0.09f)) - 0.025f;
            },
            Flat(kWhite));
}

void Tyre(Pixels& px) {
    // Three discs from the largest to the smallest; in another order the big one would cover the
    // rest.
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.4f); }, Flat(kWhite));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.22f); }, Flat(Shade(kWhite, 0.55f)));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.08f); }, Flat(kWhite));
}

void CarMarker(Pixels& px) {
    Fill(
        px,
        [](P p) {
            return std::min(Box(p, P{0.5f, 0.55f}, P{0.4f, 0.12f}, 0.05f),
                            Box(p, P{0.45f, 0.38f}, P{0.2f, 0.1f}, 0.06f));
        },
        Flat(kWhite));
    for (float x : {0.28f, 0.72f}) {
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.68f}, 0.12f);
            },
            Flat(kInk));
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.68f}, 0.05f);
            },
            Flat(kWhite));
    }
}

// The dark disc shows as a border 0.12 wide around the white one, which keeps the dot visible on
// light and dark backgrounds.
void Dot(Pixels& px) {
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.42f); }, Flat(kInk));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.3f); }, Flat(kWhite));
}

void FinishFlag(Pixels& px) {
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.24f, 0.52f}, P{0.03f, 0.42f}, 0.02f);
        },
        Flat(kWhite));
    // Six by four cells of 0.1 cover x from 0.28 to 0.88 and y from 0.12 to 0.52, starting just
    // right of the pole, whose edge is at 0.27.
    const float x0 = 0.28f, y0 = 0.12f, cell = 0.1f;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            const Color c = (row + col) % 2 ? kInk : kWhite;
            Fill(
                px,
                [=](P p) {
                    // Shifting the sampled y bends the cells by up to 0.02. The shift depends on x
                    // alone, so neighbouring cells bend alike and stay joined. It is zero at x0,
                    // where the cloth meets the pole, and 0.6 * 12 = 7.2 radians gives a little
                    // over one full wave.
                    const float wave = 0.02f * std::sin((p.x - x0) * 12);
                    return Box(P{p.x, p.y - wave}, P{x0 + cell * (col + 0.5f), y0 + cell * (row + 0.5f)},
                               P{cell * 0.5f, cell * 0.5f}, 0);
                },
                Flat(c));
        }
}

// A gold coin seen face on: a rim, a sunken face and a raised star.
void Coin(Pixels& px) {
    const Color gold(1, 0.8f, 0.25f, 1), deep(0.72f, 0.46f, 0.08f, 1);
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.42f); },
        Vertical(Color::Lerp(gold, kWhite, 0.3f), 0.1f, deep, 0.9f));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.33f); },
        Vertical(deep, 0.2f, Color::Lerp(gold, kWhite, 0.15f), 0.8f));
    Fill(
        px,
        [](P p) {
            return Star(p, P{0.5f, 0.52f}, 0.22f, 0.1f, 5);
        },
        Vertical(Color::Lerp(gold, kWhite, 0.45f), 0.3f, gold, 0.72f));
}

// A zombie's head: grey-green skin, a torn ear, sunken red eyes and a stitched grin.
void ZombieHead(Pixels& px) {
    const Color skin(0.55f, 0.68f, 0.45f, 1), shade(0.36f, 0.47f, 0.3f, 1), socket(0.17f, 0.2f, 0.14f, 1);
    Fill(
        px,
        [](P p) {
            return std::min(
                {Box(p, P{0.5f, 0.48f}, P{0.3f, 0.33f}, 0.17f), Circle(p, P{0.19f, 0.5f}, 0.07f),
                 Polygon(p, {P{0.78f, 0.42f}, P{0.9f, 0.45f}, P{0.84f, 0.53f}, P{0.79f, 0.58f}})});
        },
        Vertical(Color::Lerp(skin, kWhite, 0.15f), 0.15f, shade, 0.85f));
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.27f, 0.2f}, P{0.5f, 0.14f}, P{0.72f, 0.2f}, P{0.5f, 0.27f}});
        },
        Flat(Color(0.3f, 0.22f, 0.15f, 1)));
    for (float x : {0.38f, 0.63f}) {
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.45f}, 0.085f);
            },
            Flat(socket));
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x + 0.01f, 0.45f}, 0.038f);
            },
            Flat(Color(0.95f, 0.22f, 0.12f, 1)));
    }
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.66f}, P{0.16f, 0.045f}, 0.03f);
        },
        Flat(socket));
    for (float x : {0.4f, 0.5f, 0.6f})
        Fill(
            px,
            [x](P p) {
                return Box(p, P{x, 0.66f}, P{0.012f, 0.07f}, 0.006f);
            },
            Flat(Shade(skin, 0.9f)));
}

// A stopwatch: a light dial in a dark case, the crown on top and the hand near a full turn.
void Stopwatch(Pixels& px) {
    const P c{0.5f, 0.56f};
    Fill(
        px,
        [c](P p) {
            return std::min({Circle(p, c, 0.36f), Box(p, P{0.5f, 0.13f}, P{0.07f, 0.05f}, 0.02f),
                             Box(p, P{0.5f, 0.19f}, P{0.035f, 0.04f}, 0.01f),
                             Box(Rotate(p, c, 45), P{0.5f, 0.17f}, P{0.04f, 0.035f}, 0.01f)});
        },
        Flat(Color(0.22f, 0.2f, 0.2f, 1)));
    Fill(
        px, [c](P p) { return Circle(p, c, 0.29f); },
        Vertical(kWhite, 0.3f, Color(0.85f, 0.84f, 0.8f, 1), 0.85f));
    for (int k = 0; k < 12; ++k)
        Fill(
            px,
            [=](P p) {
                return Capsule(p, OnCircle(c, k % 3 ? 0.24f : 0.21f, 30.0f * k),
                               OnCircle(c, 0.26f, 30.0f * k), 0.012f);
            },
            Flat(kInk));
    Fill(
        px, [c](P p) { return Arc(p, c, 0.13f, 0.065f, 0, 300); }, Flat(Color(0.95f, 0.6f, 0.2f, 0.45f)));
    Fill(
        px, [c](P p) { return Capsule(p, c, OnCircle(c, 0.22f, 300), 0.022f); },
        Flat(Color(0.9f, 0.25f, 0.15f, 1)));
    Fill(
        px, [c](P p) { return Circle(p, c, 0.04f); }, Flat(kInk));
}

// A heart for the second life.
void Heart(Pixels& px) {
    Fill(
        px,
        [](P p) {
            const float lobes =
                std::min(Circle(p, P{0.34f, 0.38f}, 0.19f), Circle(p, P{0.66f, 0.38f}, 0.19f));
            return std::min(lobes, Polygon(p, {P{0.16f, 0.44f}, P{0.84f, 0.44f}, P{0.5f, 0.84f}}));
        },
        Vertical(Color(1, 0.45f, 0.35f, 1), 0.2f, Color(0.78f, 0.12f, 0.1f, 1), 0.85f));
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.33f, 0.34f}, 0.06f);
        },
        Flat(Color(1, 1, 1, 0.45f)));
}

// A rubber stamp's plate, white for its material to tint: a rounded face with an inner frame.
Pixels StampPlate() {
    Pixels px(256, 96);
    // Half the height over the width, 0.1875, so the picture spans y from 0 to 0.375. The margins
    // of 0.01 are then equal on all four sides.
    const float h = 48.0f / 256;
    auto body = [h](P p) { return Box(p, P{0.5f, h}, P{0.49f, h - 0.01f}, 0.05f); };
    Fill(px, body, Vertical(kWhite, 0, Color(0.86f, 0.86f, 0.86f, 1), 2 * h));
    // Adding 0.02 moves the outline inwards before it is turned into a band, so the inner frame
    // follows the plate's edge at an even distance.
    Fill(
        px, [=](P p) { return std::abs(body(p) + 0.02f) - 0.005f; }, Flat(Color(1, 1, 1, 0.55f)));
    Fill(
        px, [=](P p) { return std::abs(body(p)) - 0.005f; }, Flat(Color(0.55f, 0.55f, 0.55f, 1)));
    return px;
}

Pixels Speedometer() {
    Pixels px(256, 256);
    const P c{0.5f, 0.5f};
    Fill(
        px, [c](P p) { return Circle(p, c, 0.48f); },
        Vertical(Color(0.18f, 0.17f, 0.16f, 0.7f), 0, Color(0.04f, 0.04f, 0.05f, 0.7f), 1));
    Fill(
        px, [c](P p) { return std::abs(Circle(p, c, 0.48f)) - 0.01f; }, Flat(Color(0.88f, 0.54f, 0.17f, 1)));
    Fill(
        px, [c](P p) { return Arc(p, c, 0.43f, 0.007f, -120, 120); }, Flat(Color(1, 1, 1, 0.85f)));
    // The red zone covers the last 48 of the scale's 240 degrees, its top fifth.
    Fill(
        px, [c](P p) { return Arc(p, c, 0.4f, 0.028f, 72, 120); }, Flat(Color(0.92f, 0.2f, 0.12f, 0.9f)));
    // Thirteen marks, 20 degrees apart, run from -120 to 120, both ends included. Even ones start
    // further in and are longer. They are drawn after the arcs so that they show over the red
    // zone.
    for (int k = 0; k <= 12; ++k) {
        const float angle = -120 + 20.0f * k;
        const float inner = k % 2 ? 0.37f : 0.33f;
        Fill(
            px, [=](P p) { return Capsule(p, OnCircle(c, inner, angle), OnCircle(c, 0.42f, angle), 0.011f); },
            Flat(kWhite));
    }
    return px;
}

// Tall and thin; the pivot is at the bottom of the picture.
Pixels Needle() {
    // The picture is four times as tall as wide, so y runs from 0 to 4. The hub's lower edge is at
    // 3.72 + 0.26 = 3.98, just inside the bottom.
    Pixels px(32, 128);
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.5f, 0.12f}, P{0.78f, 3.75f}, P{0.22f, 3.75f}});
        },
        Flat(Color(1, 0.42f, 0.18f, 1)));
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 3.72f}, 0.26f);
        },
        Flat(Color(0.95f, 0.93f, 0.9f, 1)));
    return px;
}

// A wide rounded bar: the track is dark with a light rim, the fill white for its material to tint.
Pixels BarTrack() {
    Pixels px(256, 40);
    const float h = 20.0f / 256;
    Fill(
        px,
        [h](P p) {
            // The corner radius equals the half height, which makes the ends full half circles.
            // The rim below repeats these numbers and must keep to them.
            return Box(p, P{0.5f, h}, P{0.49f, h - 0.008f}, h - 0.008f);
        },
        Flat(Color(0, 0, 0, 0.5f)));
    Fill(
        px,
        [h](P p) {
            return std::abs(Box(p, P{0.5f, h}, P{0.49f, h - 0.008f}, h - 0.008f)) - 0.004f;
        },
        Flat(Color(1, 1, 1, 0.45f)));
    return px;
}

Pixels BarFill() {
    Pixels px(256, 32);
    const float h = 16.0f / 256;
    Fill(
        px,
        [h](P p) {
            return Box(p, P{0.5f, h}, P{0.495f, h - 0.006f}, h - 0.006f);
        },
        Vertical(kWhite, 0.01f, Color(0.72f, 0.72f, 0.72f, 1), 2 * h));
    // A highlight above the middle: it spans 0.38 h to 0.82 h, where h is the bar's centre line.
    Fill(
        px,
        [h](P p) {
            return Box(p, P{0.5f, h * 0.6f}, P{0.47f, h * 0.22f}, h * 0.2f);
        },
        Flat(Color(1, 1, 1, 0.35f)));
    return px;
}

// A game window: dark, rounded, a warm rim and a band for the title.
Pixels WindowPanel() {
    Pixels px(384, 256);
    const float h = 128.0f / 384;
    auto body = [h](P p) { return Box(p, P{0.5f, h}, P{0.48f, h - 0.02f}, 0.05f); };
    for (int k = 4; k >= 1; --k)
        Fill(
            px,
            [=](P p) {
                // Lowering the sampled y by 0.006 moves the shadow down, and subtracting 0.005 k
                // grows it by 0.02 for the first layer and 0.005 for the last.
                return body(P{p.x, p.y - 0.006f}) - 0.005f * k;
            },
            Flat(Color(0, 0, 0, 0.07f)));
    Fill(px, body,
         Vertical(Color(0.16f, 0.14f, 0.13f, 0.94f), 0.1f, Color(0.08f, 0.07f, 0.07f, 0.94f), 2 * h));
    // The window's own outline cut off at y = 0.115, so the title band follows the rounded top
    // corners. The rim is drawn afterwards and covers the band's outer edge.
    Fill(
        px, [=](P p) { return std::max(body(p), p.y - 0.115f); },
        Vertical(Color(0.55f, 0.3f, 0.1f, 0.95f), 0.02f, Color(0.36f, 0.19f, 0.07f, 0.95f), 0.115f));
    Fill(
        px, [=](P p) { return std::abs(body(p)) - 0.005f; }, Flat(Color(0.9f, 0.56f, 0.18f, 1)));
    return px;
}

// The returned function holds copies of the colour and the icon pointer, so it can outlive the
// caller's variables. Each call paints a new picture, the plate first and the icon over it.
std::function<Pixels()> Button(Color accent, void (*icon)(Pixels&)) {
    return [=] {
        Pixels px = Square(256, accent);
        icon(px);
        return px;
    };
}

// As Button but without a plate. Icons are drawn in fractions of the width, so the same drawing
// works at 64, 96 or 128 pixels.
std::function<Pixels()> IconOnly(int size, void (*icon)(Pixels&)) {
    return [=] {
        Pixels px(size, size);
        icon(px);
        return px;
    };
}

// Button and IconOnly take a plain function with a Pixels argument alone, so wrappers like this
// one fix the extra arguments.
void FlameBlue(Pixels& px) {
    Flame(px, Color(0.2f, 0.55f, 1, 1), Color(0.85f, 0.97f, 1, 1));
}
void FlameWhite(Pixels& px) {
    // The outer flame is white already, so the inner one is a light grey to stay visible.
    Flame(px, kWhite, Shade(kWhite, 0.75f));
}
void TurnLeft(Pixels& px) {
    TurnArrow(px, false);
}
void TurnRight(Pixels& px) {
    TurnArrow(px, true);
}

}  // namespace

// The colours are locals, and the functions run after this one has returned, so the lambdas must
// capture by value.
std::vector<std::pair<std::string, std::function<Pixels()>>> InterfaceTextures() {
    const Color green(0.45f, 0.85f, 0.3f, 1), blue(0.3f, 0.65f, 1, 1), red(1, 0.38f, 0.22f, 1),
        grey(0.8f, 0.8f, 0.8f, 1), warm(0.95f, 0.6f, 0.2f, 1);
    return {
        {"ui_butt_accel", Button(green, Pedal)},
        {"ui_butt_nitro", Button(blue, FlameBlue)},
        {"ui_butt_fire", Button(red, Crosshair)},
        {"ui_butt_pause", Button(grey, PauseBars)},
        {"ui_butt_tilt_left", Button(warm, TurnLeft)},
        {"ui_butt_tilt_right", Button(warm, TurnRight)},
        {"ui_plate", [=] { return Square(128, warm); }},
        {"ui_plate_wide",
         [=] {
             Pixels px(384, 128);
             // The aspect has to match the picture, 384 / 128 = 3; with another value the plate
             // would not fit its height.
             Plate(px, warm, 3);
             return px;
         }},
        {"ui_icon_play", IconOnly(128, Play)},
        {"ui_icon_home", IconOnly(128, Home)},
        {"ui_icon_help", IconOnly(128, Question)},
        {"ui_icon_fuel", IconOnly(96, Jerrycan)},
        {"ui_icon_nitro", IconOnly(96, FlameWhite)},
        {"ui_icon_hp", IconOnly(96, Cross)},
        {"ui_icon_ammo", IconOnly(96, Bullet)},
        {"ui_icon_cup", IconOnly(128, Cup)},
        {"ui_icon_wheel", IconOnly(128, Tyre)},
        {"ui_icon_coin", IconOnly(128, Coin)},
        {"ui_icon_zombie", IconOnly(128, ZombieHead)},
        {"ui_icon_stopwatch", IconOnly(128, Stopwatch)},
        {"ui_icon_heart", IconOnly(128, Heart)},
        {"ui_stamp", StampPlate},
        {"ui_marker_car", IconOnly(96, CarMarker)},
        {"ui_flag_finish", IconOnly(128, FinishFlag)},
        {"ui_dot", IconOnly(64, Dot)},
        {"ui_speedometer", Speedometer},
        {"ui_needle", Needle},
        {"ui_bar_track", BarTrack},
        {"ui_bar_fill", BarFill},
        {"ui_window", WindowPanel},
    };
}

}  // namespace paint
