#include "tools/textures/menu_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Font.h"
#include "tools/textures/paint.h"

namespace paint {
namespace {

const Color kWhite(1, 1, 1, 1);
const Color kInk(0.13f, 0.12f, 0.12f, 1);
const P kMid{0.5f, 0.5f};
const Color kWarm(0.95f, 0.6f, 0.2f, 1);

Pixels Icon(int size, const std::function<void(Pixels&)>& draw) {
    Pixels px(size, size);
    draw(px);
    return px;
}

void White(Pixels& px, const std::function<float(P)>& shape) {
    Fill(px, shape, Flat(kWhite));
}

// --- plates ---

// A rounded plate filled with a warm gradient and a light rim: the button a window wants pressed.
Pixels AccentPlate(int w, int h) {
    Pixels px(w, h);
    const float hh = 0.5f * h / w;
    const float round = std::min(0.16f, hh * 0.55f);
    auto body = [=](P p) { return Box(p, P{0.5f, hh}, P{0.46f, hh - 0.04f}, round); };
    for (int k = 4; k >= 1; --k)
        Fill(
            px,
            [=](P p) {
                return body(P{p.x, p.y - 0.012f}) - 0.006f * k;
            },
            Flat(Color(0, 0, 0, 0.06f)));
    Fill(px, body,
         Vertical(Color(1.0f, 0.68f, 0.25f, 0.96f), 0.05f, Color(0.78f, 0.34f, 0.08f, 0.96f), 2 * hh));
    Fill(
        px, [=](P p) { return std::max(body(p) + 0.03f, p.y - hh * 0.85f); }, Flat(Color(1, 1, 1, 0.14f)));
    Fill(
        px, [=](P p) { return std::abs(body(p)) - 0.01f; },
        Vertical(Color(1, 0.88f, 0.6f, 1), 0, Color(0.55f, 0.24f, 0.05f, 1), 2 * hh));
    return px;
}

// A flat dark strip with soft ends, for rows of a list and the labels of the user panel.
Pixels RowPlate() {
    Pixels px(512, 96);
    const float hh = 48.0f / 512;
    auto body = [=](P p) { return Box(p, P{0.5f, hh}, P{0.49f, hh - 0.01f}, 0.04f); };
    Fill(px, body, Vertical(Color(0.2f, 0.18f, 0.17f, 0.8f), 0, Color(0.09f, 0.08f, 0.08f, 0.8f), 2 * hh));
    Fill(
        px, [=](P p) { return std::abs(body(p)) - 0.003f; }, Flat(Color(0.9f, 0.56f, 0.18f, 0.55f)));
    return px;
}

// A text field: a light inset with a warm rim.
Pixels InputPlate() {
    Pixels px(512, 64);
    const float hh = 32.0f / 512;
    auto body = [=](P p) { return Box(p, P{0.5f, hh}, P{0.495f, hh - 0.006f}, 0.02f); };
    Fill(px, body, Vertical(Color(0.05f, 0.05f, 0.05f, 0.9f), 0, Color(0.16f, 0.15f, 0.14f, 0.9f), 2 * hh));
    Fill(
        px, [=](P p) { return std::abs(body(p)) - 0.003f; }, Flat(Color(0.95f, 0.62f, 0.22f, 1)));
    return px;
}

Pixels FlatColour(Color c) {
    Pixels px(16, 16);
    Fill(
        px, [](P) { return -1.0f; }, Flat(c));
    return px;
}

// The loading screen: a dusk sky over a dark horizon.
Pixels LoaderBackground() {
    Pixels px(64, 64);
    Fill(
        px, [](P) { return -1.0f; },
        Vertical(Color(0.16f, 0.1f, 0.08f, 1), 0, Color(0.04f, 0.035f, 0.04f, 1), 1));
    return px;
}

Pixels VerticalTrack() {
    Pixels px(32, 256);
    const float h = 4.0f;
    Fill(
        px,
        [=](P p) {
            return Box(p, P{0.5f, h}, P{0.3f, h - 0.3f}, 0.28f);
        },
        Flat(Color(0, 0, 0, 0.5f)));
    Fill(
        px,
        [=](P p) {
            return std::abs(Box(p, P{0.5f, h}, P{0.3f, h - 0.3f}, 0.28f)) - 0.04f;
        },
        Flat(Color(1, 1, 1, 0.35f)));
    return px;
}

// A ring of twelve dots fading round: the spinner.
Pixels Spinner() {
    return Icon(128, [](Pixels& px) {
        for (int k = 0; k < 12; ++k) {
            const float a = 1.0f - k / 13.0f;
            Fill(
                px, [k](P p) { return Circle(p, OnCircle(kMid, 0.36f, 30.0f * k), 0.06f); },
                Flat(Color(1, 0.75f, 0.35f, a)));
        }
    });
}

// --- icons, white for their material to tint ---

void Chevron(Pixels& px, bool left) {
    const float s = left ? -1.0f : 1.0f;
    Fill(
        px,
        [s](P p) {
            return std::min(Capsule(p, P{0.5f - 0.12f * s, 0.24f}, P{0.5f + 0.14f * s, 0.5f}, 0.075f),
                            Capsule(p, P{0.5f + 0.14f * s, 0.5f}, P{0.5f - 0.12f * s, 0.76f}, 0.075f));
        },
        Flat(kWhite));
}

void BackArrow(Pixels& px) {
    White(px, [](P p) {
        return std::min({Capsule(p, P{0.26f, 0.5f}, P{0.76f, 0.5f}, 0.055f),
                         Capsule(p, P{0.26f, 0.5f}, P{0.46f, 0.3f}, 0.055f),
                         Capsule(p, P{0.26f, 0.5f}, P{0.46f, 0.7f}, 0.055f)});
    });
}

void Gear(Pixels& px) {
    White(px, [](P p) {
        float teeth = 1e9f;
        for (int k = 0; k < 8; ++k)
            teeth = std::min(teeth, Box(Rotate(p, kMid, 45.0f * k), P{0.5f, 0.2f}, P{0.07f, 0.08f}, 0.02f));
        return std::max(std::min(Circle(p, kMid, 0.26f), teeth), -Circle(p, kMid, 0.1f));
    });
}

void StarIcon(Pixels& px) {
    Fill(
        px,
        [](P p) {
            return Star(p, P{0.5f, 0.53f}, 0.4f, 0.17f, 5) - 0.02f;
        },
        Vertical(Color(1, 0.92f, 0.5f, 1), 0.15f, Color(1, 0.62f, 0.12f, 1), 0.85f));
}

void Info(Pixels& px) {
    White(px, [](P p) { return std::abs(Circle(p, kMid, 0.36f)) - 0.035f; });
    White(px, [](P p) { return Circle(p, P{0.5f, 0.32f}, 0.05f); });
    White(px, [](P p) { return Box(p, P{0.5f, 0.59f}, P{0.045f, 0.15f}, 0.02f); });
}

void Power(Pixels& px) {
    White(px, [](P p) { return Arc(p, kMid, 0.27f, 0.045f, 35, 325); });
    White(px, [](P p) { return Capsule(p, P{0.5f, 0.16f}, P{0.5f, 0.46f}, 0.045f); });
}

void Reset(Pixels& px) {
    const P c{0.5f, 0.53f};
    White(px, [c](P p) { return Arc(p, c, 0.25f, 0.05f, 20, 300); });
    const P tip = OnCircle(c, 0.25f, 300);
    White(px, [tip](P p) {
        return Polygon(p, {P{tip.x - 0.17f, tip.y - 0.02f}, P{tip.x + 0.07f, tip.y - 0.15f},
                           P{tip.x + 0.06f, tip.y + 0.12f}});
    });
}

void Speaker(Pixels& px) {
    White(px, [](P p) {
        return std::min(Box(p, P{0.3f, 0.5f}, P{0.08f, 0.1f}, 0.02f),
                        Polygon(p, {P{0.3f, 0.5f}, P{0.55f, 0.24f}, P{0.55f, 0.76f}}));
    });
    White(px, [](P p) { return Arc(p, P{0.55f, 0.5f}, 0.13f, 0.035f, 45, 135); });
    White(px, [](P p) { return Arc(p, P{0.55f, 0.5f}, 0.25f, 0.035f, 45, 135); });
}

void Note(Pixels& px) {
    White(px, [](P p) {
        return std::min({Circle(p, P{0.34f, 0.72f}, 0.1f), Circle(p, P{0.68f, 0.64f}, 0.1f),
                         Box(p, P{0.425f, 0.46f}, P{0.025f, 0.26f}, 0.01f),
                         Box(p, P{0.765f, 0.38f}, P{0.025f, 0.26f}, 0.01f),
                         Polygon(p, {P{0.4f, 0.2f}, P{0.79f, 0.12f}, P{0.79f, 0.24f}, P{0.4f, 0.32f}})});
    });
}

void CrossIcon(Pixels& px) {
    White(px, [](P p) {
        return std::min(Capsule(p, P{0.26f, 0.26f}, P{0.74f, 0.74f}, 0.07f),
                        Capsule(p, P{0.74f, 0.26f}, P{0.26f, 0.74f}, 0.07f));
    });
}

void Check(Pixels& px) {
    White(px, [](P p) {
        return std::min(Capsule(p, P{0.24f, 0.52f}, P{0.42f, 0.7f}, 0.07f),
                        Capsule(p, P{0.42f, 0.7f}, P{0.78f, 0.3f}, 0.07f));
    });
}

void Plus(Pixels& px) {
    White(px, [](P p) {
        return std::min(Box(p, kMid, P{0.07f, 0.28f}, 0.04f), Box(p, kMid, P{0.28f, 0.07f}, 0.04f));
    });
}

void Camera(Pixels& px) {
    White(px, [](P p) {
        return std::min(Box(p, P{0.5f, 0.56f}, P{0.36f, 0.24f}, 0.06f),
                        Box(p, P{0.4f, 0.3f}, P{0.12f, 0.06f}, 0.03f));
    });
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.56f}, 0.15f);
        },
        Flat(kInk));
    White(px, [](P p) { return Circle(p, P{0.5f, 0.56f}, 0.09f); });
}

void Video(Pixels& px) {
    White(px, [](P p) { return Box(p, kMid, P{0.38f, 0.27f}, 0.09f); });
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.42f, 0.36f}, P{0.64f, 0.5f}, P{0.42f, 0.64f}});
        },
        Flat(kInk));
}

void Chat(Pixels& px) {
    White(px, [](P p) {
        return std::min(Box(p, P{0.5f, 0.44f}, P{0.36f, 0.24f}, 0.12f),
                        Polygon(p, {P{0.3f, 0.6f}, P{0.46f, 0.62f}, P{0.26f, 0.82f}}));
    });
    for (float x : {0.36f, 0.5f, 0.64f})
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.44f}, 0.045f);
            },
            Flat(kInk));
}

void Cloud(Pixels& px) {
    White(px, [](P p) {
        return std::min({Circle(p, P{0.38f, 0.56f}, 0.16f), Circle(p, P{0.56f, 0.46f}, 0.2f),
                         Circle(p, P{0.72f, 0.6f}, 0.13f), Box(p, P{0.54f, 0.66f}, P{0.24f, 0.08f}, 0.06f)});
    });
}

void Phone(Pixels& px) {
    White(px, [](P p) { return Box(p, kMid, P{0.18f, 0.34f}, 0.06f); });
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.47f}, P{0.13f, 0.24f}, 0.01f);
        },
        Flat(kInk));
}

void Cube(Pixels& px) {
    const Color a(0.55f, 0.85f, 1, 1), b(0.3f, 0.6f, 0.9f, 1), c(0.18f, 0.4f, 0.7f, 1);
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.5f, 0.14f}, P{0.84f, 0.32f}, P{0.5f, 0.5f}, P{0.16f, 0.32f}});
        },
        Flat(a));
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.16f, 0.32f}, P{0.5f, 0.5f}, P{0.5f, 0.88f}, P{0.16f, 0.7f}});
        },
        Flat(b));
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.5f, 0.5f}, P{0.84f, 0.32f}, P{0.84f, 0.7f}, P{0.5f, 0.88f}});
        },
        Flat(c));
}

void Globe(Pixels& px) {
    White(px, [](P p) { return std::abs(Circle(p, kMid, 0.34f)) - 0.03f; });
    White(px, [](P p) { return Box(p, kMid, P{0.34f, 0.025f}, 0.01f); });
    White(px, [](P p) { return Box(p, kMid, P{0.025f, 0.34f}, 0.01f); });
    White(px, [](P p) {
        const P q{(p.x - 0.5f) * 2.2f + 0.5f, p.y};
        return std::abs(Circle(q, kMid, 0.34f)) - 0.06f;
    });
}

void Pin(Pixels& px) {
    White(px, [](P p) {
        return std::min(Circle(p, P{0.5f, 0.4f}, 0.22f),
                        Polygon(p, {P{0.31f, 0.5f}, P{0.69f, 0.5f}, P{0.5f, 0.86f}}));
    });
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.4f}, 0.08f);
        },
        Flat(kInk));
}

void Lock(Pixels& px) {
    White(px, [](P p) { return Arc(p, P{0.5f, 0.42f}, 0.16f, 0.045f, -90, 90); });
    White(px, [](P p) { return Box(p, P{0.5f, 0.64f}, P{0.26f, 0.2f}, 0.05f); });
    Fill(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.64f}, P{0.03f, 0.07f}, 0.02f);
        },
        Flat(kInk));
}

void Shield(Pixels& px) {
    White(px, [](P p) {
        return std::min(Box(p, P{0.5f, 0.36f}, P{0.28f, 0.18f}, 0.04f),
                        Polygon(p, {P{0.22f, 0.46f}, P{0.78f, 0.46f}, P{0.5f, 0.86f}}));
    });
}

void Attention(Pixels& px) {
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.5f, 0.12f}, P{0.88f, 0.82f}, P{0.12f, 0.82f}}) - 0.03f;
        },
        Flat(Color(1, 0.75f, 0.15f, 1)));
    Fill(
        px,
        [](P p) {
            return Capsule(p, P{0.5f, 0.38f}, P{0.5f, 0.58f}, 0.045f);
        },
        Flat(kInk));
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.7f}, 0.05f);
        },
        Flat(kInk));
}

void Ghost(Pixels& px) {
    White(px, [](P p) {
        const float body =
            std::min(Circle(p, P{0.5f, 0.42f}, 0.26f), Box(p, P{0.5f, 0.6f}, P{0.26f, 0.18f}, 0));
        const float hem = std::min({Circle(p, P{0.32f, 0.8f}, 0.09f), Circle(p, P{0.5f, 0.8f}, 0.09f),
                                    Circle(p, P{0.68f, 0.8f}, 0.09f)});
        return std::min(body, hem);
    });
    for (float x : {0.41f, 0.59f})
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.42f}, 0.05f);
            },
            Flat(kInk));
}

void Vibration(Pixels& px) {
    White(px, [](P p) { return Box(p, kMid, P{0.14f, 0.27f}, 0.05f); });
    for (float s : {-1.0f, 1.0f}) {
        White(px, [s](P p) {
            return Capsule(p, P{0.5f + 0.24f * s, 0.34f}, P{0.5f + 0.24f * s, 0.66f}, 0.03f);
        });
        White(px, [s](P p) {
            return Capsule(p, P{0.5f + 0.34f * s, 0.4f}, P{0.5f + 0.34f * s, 0.6f}, 0.03f);
        });
    }
}

// Rising bars: one, two or three lit for the graphics quality, all three for the frame counter.
void Bars(Pixels& px, int lit) {
    for (int k = 0; k < 3; ++k) {
        const float h = 0.14f + 0.1f * k;
        Fill(
            px,
            [=](P p) {
                return Box(p, P{0.28f + 0.22f * k, 0.78f - h}, P{0.08f, h}, 0.02f);
            },
            Flat(k < lit ? kWhite : Color(1, 1, 1, 0.3f)));
    }
}

void Wrench(Pixels& px) {
    White(px, [](P p) {
        const P q = Rotate(p, kMid, -45);
        const float head =
            std::max(Circle(q, P{0.5f, 0.26f}, 0.16f), -Box(q, P{0.5f, 0.16f}, P{0.06f, 0.1f}, 0));
        return std::min(head, Box(q, P{0.5f, 0.58f}, P{0.06f, 0.24f}, 0.05f));
    });
}

void Drop(Pixels& px) {
    White(px, [](P p) {
        return std::min(Circle(p, P{0.5f, 0.6f}, 0.24f),
                        Polygon(p, {P{0.5f, 0.12f}, P{0.72f, 0.5f}, P{0.28f, 0.5f}}));
    });
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.42f, 0.62f}, 0.06f);
        },
        Flat(Color(1, 1, 1, 0.5f)));
}

// A paint brush over a drop: the paint panel's switch.
void Brush(Pixels& px) {
    White(px, [](P p) {
        const P q = Rotate(p, kMid, 40);
        return std::min(Box(q, P{0.5f, 0.3f}, P{0.05f, 0.22f}, 0.03f),
                        Box(q, P{0.5f, 0.6f}, P{0.1f, 0.09f}, 0.03f));
    });
    Fill(
        px,
        [](P p) {
            const P q = Rotate(p, kMid, 40);
            return Polygon(q, {P{0.4f, 0.68f}, P{0.6f, 0.68f}, P{0.56f, 0.84f}, P{0.44f, 0.84f}});
        },
        Flat(Color(1, 0.5f, 0.2f, 1)));
}

void TiltPhone(Pixels& px) {
    White(px, [](P p) { return Box(Rotate(p, kMid, 20), kMid, P{0.16f, 0.3f}, 0.05f); });
    White(px, [](P p) { return Arc(p, kMid, 0.4f, 0.03f, 60, 120); });
}

void TiltButtons(Pixels& px) {
    for (float x : {0.28f, 0.72f}) White(px, [x](P p) { return Box(p, P{x, 0.5f}, P{0.18f, 0.18f}, 0.05f); });
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.2f, 0.5f}, P{0.34f, 0.4f}, P{0.34f, 0.6f}});
        },
        Flat(kInk));
    Fill(
        px,
        [](P p) {
            return Polygon(p, {P{0.8f, 0.5f}, P{0.66f, 0.4f}, P{0.66f, 0.6f}});
        },
        Flat(kInk));
}

void Lamp(Pixels& px, Color c, bool glow) {
    if (glow)
        Fill(
            px, [](P p) { return Circle(p, kMid, 0.46f); }, Flat(Color(c.r, c.g, c.b, 0.25f)));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.34f); }, Flat(kInk));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.27f); },
        Vertical(Color::Lerp(c, kWhite, 0.4f), 0.25f, c, 0.75f));
}

// A level's point on the map, white for the level to colour: a disc with a light top and a dark ring.
void MapPoint(Pixels& px) {
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.46f); }, Flat(Color(0.1f, 0.08f, 0.07f, 0.9f)));
    Fill(
        px, [](P p) { return Circle(p, kMid, 0.37f); },
        Vertical(kWhite, 0.15f, Color(0.72f, 0.72f, 0.72f, 1), 0.85f));
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.4f}, 0.16f);
        },
        Flat(Color(1, 1, 1, 0.45f)));
}

// --- the game's name as a picture ---

struct Mask {
    int w, h;
    std::vector<float> a;
    float at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[y * w + x]; }
};

// Lays `text` in the font at `px_size`, centred on x = cx, with its baseline at `baseline`.
void Write(Mask& m, const engine::Font& font, const std::u32string& text, int px_size, float cx, int baseline,
           float spacing) {
    float width = 0;
    for (char32_t c : text) width += font.RenderGlyph(c, px_size).advance + spacing;
    width -= spacing;
    float pen = cx - width / 2;
    for (char32_t c : text) {
        const engine::GlyphBitmap g = font.RenderGlyph(c, px_size);
        const int x0 = static_cast<int>(std::lround(pen)) + g.bearing_x, y0 = baseline - g.bearing_y;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int X = x0 + x, Y = y0 + y;
                if (X < 0 || Y < 0 || X >= m.w || Y >= m.h) continue;
                float& dst = m.a[Y * m.w + X];
                dst = std::max(dst, g.coverage[y * g.width + x] / 255.0f);
            }
        pen += g.advance + spacing;
    }
}

Mask Grow(const Mask& m, int r) {
    Mask out{m.w, m.h, std::vector<float>(m.a.size(), 0)};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > r + 0.5f) continue;
                    best = std::max(best, m.at(x + dx, y + dy) * std::clamp(r + 0.5f - d, 0.0f, 1.0f));
                }
            out.a[y * m.w + x] = best;
        }
    return out;
}

void Over(Pixels& px, int x, int y, Color c, float a) {
    if (a <= 0) return;
    const Color under = px.Get(x, y);
    const float ca = c.a * a, oa = ca + under.a * (1 - ca);
    if (oa <= 0) return;
    auto mix = [&](float s, float d) { return (s * ca + d * under.a * (1 - ca)) / oa; };
    px.Set(x, y, Color(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), oa));
}

Pixels Logo() {
    const int W = 1152, H = 384;
    Pixels px(W, H);
    const float hu = static_cast<float>(H) / W;
    // The road under the name: a dark band with a lighter edge and the dashed middle line.
    const float road_top = 0.245f, road_bottom = 0.318f;
    Fill(
        px,
        [=](P p) {
            return Box(p, P{0.5f, (road_top + road_bottom) / 2}, P{0.47f, (road_bottom - road_top) / 2},
                       0.02f);
        },
        Vertical(Color(0.3f, 0.28f, 0.27f, 0.96f), road_top, Color(0.13f, 0.12f, 0.12f, 0.96f), road_bottom));
    Fill(
        px,
        [=](P p) {
            return std::abs(p.y - road_top) - 0.003f + std::max(0.0f, std::abs(p.x - 0.5f) - 0.465f);
        },
        Flat(Color(0.55f, 0.5f, 0.45f, 1)));
    for (int k = 0; k < 9; ++k)
        Fill(
            px,
            [=](P p) {
                return Box(p, P{0.1f + 0.1f * k, (road_top + road_bottom) / 2 + 0.012f}, P{0.025f, 0.0045f},
                           0.003f);
            },
            Flat(Color(1, 0.8f, 0.2f, 0.9f)));

    auto font = engine::Font::Load("DejaVuSans-Bold");
    if (!font) return px;
    Mask top{W, H, std::vector<float>(static_cast<size_t>(W) * H, 0)};
    Mask bottom = top;
    Write(top, *font, U"ROTTEN", 190, W * 0.5f, 200, 6);
    Write(bottom, *font, U"ROAD", 112, W * 0.5f, 344, 26);
    const Mask top_rim = Grow(top, 9), bottom_rim = Grow(bottom, 7);
    const Mask shadow = Grow(top, 12);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float v = static_cast<float>(y) / H;
            Over(px, std::min(W - 1, x + 6), std::min(H - 1, y + 8), Color(0, 0, 0, 0.45f), shadow.at(x, y));
            Over(px, x, y, Color(0.07f, 0.09f, 0.05f, 1), top_rim.at(x, y));
            // Sick green at the top of the letters, rotting to olive at their feet.
            const float t = Clamp01((v - 0.12f) / 0.45f);
            Over(px, x, y, Color::Lerp(Color(0.76f, 0.92f, 0.35f, 1), Color(0.3f, 0.45f, 0.12f, 1), t),
                 top.at(x, y));
            Over(px, x, y, Color(0.08f, 0.06f, 0.05f, 1), bottom_rim.at(x, y));
            const float u = Clamp01((v - 0.66f) / 0.26f);
            Over(px, x, y, Color::Lerp(Color(1, 0.78f, 0.3f, 1), Color(0.86f, 0.36f, 0.08f, 1), u),
                 bottom.at(x, y));
        }
    (void)hu;
    // Drips run down from the feet of a few letters of the rotten word, which stand on y 200.
    const float foot = 200.0f / W;
    const float drips[][2] = {{500, 40}, {905, 30}, {212, 26}, {770, 22}};
    for (const auto& d : drips) {
        const P a{d[0] / W, foot + 0.006f}, b{d[0] / W, foot + 0.008f + d[1] / W};
        auto shape = [=](P p) { return std::min(Capsule(p, a, b, 0.0055f), Circle(p, b, 0.0095f)); };
        Fill(
            px, [=](P p) { return std::max(shape(p) - 0.006f, foot + 0.012f - p.y); },
            Flat(Color(0.07f, 0.09f, 0.05f, 1)));
        Fill(px, shape, Vertical(Color(0.35f, 0.5f, 0.15f, 1), foot, Color(0.27f, 0.41f, 0.1f, 1), b.y));
    }
    return px;
}

// famfamfam's 16 x 11 flag, enlarged pixel for pixel inside a dark frame.
Pixels Flag(const std::string& code) {
    Pixels out(16 * 8 + 8, 11 * 8 + 8);
    for (const char* folder :
         {"/usr/share/flags/countries/16x11", "/usr/local/share/flags/countries/16x11"}) {
        std::ifstream in(std::filesystem::path(folder) / (code + ".png"), std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Pixels flag;
        std::string error;
        if (!engine::DecodePng(bytes, &flag, &error)) continue;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.Set(x, y, Color(0.1f, 0.09f, 0.09f, 1));
        for (int y = 0; y < 11 * 8; ++y)
            for (int x = 0; x < 16 * 8; ++x)
                out.Set(x + 4, y + 4,
                        flag.Get(std::min(flag.width - 1, x / 8), std::min(flag.height - 1, y / 8)));
        return out;
    }
    return out;
}

std::function<Pixels()> Drawn(int size, void (*draw)(Pixels&)) {
    return [=] { return Icon(size, draw); };
}

}  // namespace

std::vector<std::pair<std::string, std::function<Pixels()>>> MenuTextures() {
    std::vector<std::pair<std::string, std::function<Pixels()>>> all = {
        {"ui_logo", Logo},
        {"ui_plate_accent", [] { return AccentPlate(384, 128); }},
        {"ui_plate_accent_round", [] { return AccentPlate(128, 128); }},
        {"ui_row", RowPlate},
        {"ui_input", InputPlate},
        {"ui_dim", [] { return FlatColour(Color(0.02f, 0.02f, 0.03f, 0.62f)); }},
        {"ui_blocker", [] { return FlatColour(Color(0, 0, 0, 0.02f)); }},
        {"ui_loader_bg", LoaderBackground},
        {"ui_bar_track_v", VerticalTrack},
        {"ui_spinner", Spinner},
        {"ui_map_point", Drawn(128, MapPoint)},
        {"ui_icon_arrow_left", [] { return Icon(128, [](Pixels& p) { Chevron(p, true); }); }},
        {"ui_icon_arrow_right", [] { return Icon(128, [](Pixels& p) { Chevron(p, false); }); }},
        {"ui_icon_back", Drawn(128, BackArrow)},
        {"ui_icon_gear", Drawn(128, Gear)},
        {"ui_icon_star", Drawn(128, StarIcon)},
        {"ui_icon_info", Drawn(128, Info)},
        {"ui_icon_power", Drawn(128, Power)},
        {"ui_icon_reset", Drawn(128, Reset)},
        {"ui_icon_sound", Drawn(128, Speaker)},
        {"ui_icon_music", Drawn(128, Note)},
        {"ui_icon_cross", Drawn(128, CrossIcon)},
        {"ui_icon_ok", Drawn(128, Check)},
        {"ui_icon_plus", Drawn(128, Plus)},
        {"ui_icon_camera", Drawn(128, Camera)},
        {"ui_icon_video", Drawn(128, Video)},
        {"ui_icon_chat", Drawn(128, Chat)},
        {"ui_icon_cloud", Drawn(128, Cloud)},
        {"ui_icon_phone", Drawn(128, Phone)},
        {"ui_icon_cube", Drawn(128, Cube)},
        {"ui_icon_globe", Drawn(128, Globe)},
        {"ui_icon_pin", Drawn(128, Pin)},
        {"ui_icon_lock", Drawn(128, Lock)},
        {"ui_icon_shield", Drawn(128, Shield)},
        {"ui_icon_attention", Drawn(128, Attention)},
        {"ui_icon_ghost", Drawn(128, Ghost)},
        {"ui_icon_vibration", Drawn(128, Vibration)},
        {"ui_icon_fps", [] { return Icon(128, [](Pixels& p) { Bars(p, 3); }); }},
        {"ui_gfx_low", [] { return Icon(128, [](Pixels& p) { Bars(p, 1); }); }},
        {"ui_gfx_high", [] { return Icon(128, [](Pixels& p) { Bars(p, 2); }); }},
        {"ui_gfx_ultra", [] { return Icon(128, [](Pixels& p) { Bars(p, 3); }); }},
        {"ui_icon_wrench", Drawn(128, Wrench)},
        {"ui_icon_paint", Drawn(128, Brush)},
        {"ui_icon_drop", Drawn(128, Drop)},
        {"ui_icon_tilt_phone", Drawn(128, TiltPhone)},
        {"ui_icon_tilt_buttons", Drawn(128, TiltButtons)},
        {"ui_lamp_on",
         [] { return Icon(64, [](Pixels& p) { Lamp(p, Color(0.35f, 0.9f, 0.3f, 1), true); }); }},
        {"ui_lamp_off",
         [] { return Icon(64, [](Pixels& p) { Lamp(p, Color(0.4f, 0.38f, 0.36f, 1), false); }); }},
    };
    // The language switch shows the flag of each language the game speaks.
    for (const char* code : {"gb", "de", "fr", "es", "it", "pt", "pl", "ua", "ru"})
        all.push_back({code, [c = std::string(code)] { return Flag(c); }});
    return all;
}

}  // namespace paint
