#include "tools/textures/achievement_icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/textures/paint.h"

namespace paint {
namespace {

constexpr int kSize = 128;
const Color kWhite(1, 1, 1, 1);
const Color kInk(0.13f, 0.12f, 0.12f, 1);
const Color kGold(1, 0.78f, 0.22f, 1);
const Color kGoldDark(0.85f, 0.52f, 0.1f, 1);
const Color kGreen(0.45f, 0.72f, 0.28f, 1);
const Color kRed(0.86f, 0.22f, 0.16f, 1);
const Color kSteel(0.78f, 0.8f, 0.84f, 1);
const Color kBlue(0.35f, 0.62f, 0.95f, 1);
const P kMid{0.5f, 0.5f};

using Shape = std::function<float(P)>;

// A shape with a dark outline under it, so it reads on the light ring and on the dark row alike.
void Inked(Pixels& px, const Shape& shape, const std::function<Color(P)>& colour) {
    Fill(
        px, [&](P p) { return shape(p) - 0.025f; }, Flat(kInk));
    Fill(px, shape, colour);
}

float Union(std::initializer_list<float> d) {
    return std::min(d);
}

// A five-pointed star with straight edges, one point up.
float StarShape(P p, P c, float outer) {
    std::vector<P> corners;
    for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? outer : outer * 0.42f;
        const float a = 36.0f * k * 3.14159265f / 180.0f;
        corners.push_back(P{c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return Polygon(p, corners);
}

// A side-on car: body, cab and two wheels (drawn separately so they can be another colour).
float CarBody(P p) {
    return Union({Box(p, P{0.5f, 0.56f}, P{0.3f, 0.08f}, 0.03f),
                  Polygon(p, {P{0.34f, 0.48f}, P{0.42f, 0.36f}, P{0.62f, 0.36f}, P{0.68f, 0.48f}})});
}
float CarWheels(P p) {
    return std::min(Circle(p, P{0.32f, 0.66f}, 0.08f), Circle(p, P{0.68f, 0.66f}, 0.08f));
}

void FirstLevel(Pixels& px) {
    Inked(
        px,
        [](P p) {
            return Box(p, P{0.28f, 0.52f}, P{0.03f, 0.36f}, 0.01f);
        },
        Flat(kSteel));
    // The chequered cloth: a 4 x 3 board waving a little.
    const auto cloth = [](P p) { return Box(p, P{0.56f, 0.34f}, P{0.25f, 0.18f}, 0.02f); };
    Fill(
        px, [&](P p) { return cloth(p) - 0.025f; }, Flat(kInk));
    Fill(px, cloth, [](P p) {
        const int cx = static_cast<int>(std::floor((p.x - 0.31f) / 0.125f));
        const int cy = static_cast<int>(std::floor((p.y - 0.16f) / 0.12f));
        return ((cx + cy) & 1) ? kInk : kWhite;
    });
}

void ZombiesKill(Pixels& px) {
    Inked(
        px,
        [](P p) {
            return Circle(p, P{0.5f, 0.5f}, 0.3f);
        },
        Vertical(Color(0.6f, 0.82f, 0.4f, 1), 0.2f, Color(0.32f, 0.55f, 0.2f, 1), 0.8f));
    for (float x : {0.39f, 0.61f})
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.45f}, 0.06f);
            },
            Flat(Color(0.95f, 0.9f, 0.3f, 1)));
    Fill(
        px,
        [](P p) {
            return Capsule(p, P{0.38f, 0.64f}, P{0.62f, 0.62f}, 0.025f);
        },
        Flat(kInk));
    for (float x : {0.44f, 0.5f, 0.56f})
        Fill(
            px,
            [x](P p) {
                return Capsule(p, P{x, 0.59f}, P{x, 0.67f}, 0.012f);
            },
            Flat(kInk));
    // The sight over it.
    Fill(
        px, [](P p) { return std::abs(Circle(p, kMid, 0.4f)) - 0.025f; }, Flat(kRed));
}

void Flips(Pixels& px) {
    const P c{0.5f, 0.52f};
    Fill(
        px, [c](P p) { return Arc(p, c, 0.38f, 0.04f, 30, 320); }, Flat(kGold));
    const P tip = OnCircle(c, 0.38f, 320);
    Fill(
        px,
        [tip](P p) {
            return Polygon(p, {P{tip.x - 0.14f, tip.y - 0.06f}, P{tip.x + 0.08f, tip.y - 0.12f},
                               P{tip.x + 0.02f, tip.y + 0.12f}});
        },
        Flat(kGold));
    // The car upside down in the middle of its loop.
    Inked(
        px, [](P p) { return CarBody(Rotate(p, kMid, 180)); }, Flat(kRed));
    Inked(
        px, [](P p) { return CarWheels(Rotate(p, kMid, 180)); }, Flat(kInk));
}

void BirdsKill(Pixels& px) {
    Inked(
        px,
        [](P p) {
            return std::min(Arc(p, P{0.38f, 0.56f}, 0.12f, 0.035f, -80, 80),
                            Arc(p, P{0.62f, 0.56f}, 0.12f, 0.035f, -80, 80));
        },
        Flat(Color(0.3f, 0.3f, 0.34f, 1)));
    Fill(
        px, [](P p) { return std::abs(Circle(p, kMid, 0.38f)) - 0.025f; }, Flat(kRed));
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
        Fill(
            px,
            [a](P p) {
                return Capsule(Rotate(p, kMid, a), P{0.5f, 0.04f}, P{0.5f, 0.2f}, 0.025f);
            },
            Flat(kRed));
}

void ThreeStars(Pixels& px) {
    const P centres[3] = {{0.22f, 0.56f}, {0.5f, 0.4f}, {0.78f, 0.56f}};
    const float sizes[3] = {0.17f, 0.22f, 0.17f};
    for (int k = 0; k < 3; ++k)
        Inked(
            px, [=](P p) { return StarShape(p, centres[k], sizes[k]); },
            Vertical(kGold, centres[k].y - sizes[k], kGoldDark, centres[k].y + sizes[k]));
}

void AllLevels(Pixels& px) {
    // A folded map of three panels and a pin on it.
    for (int k = 0; k < 3; ++k) {
        const float x = 0.2f + 0.2f * k;
        const float lift = k == 1 ? 0.05f : 0.0f;
        Inked(
            px,
            [=](P p) {
                return Polygon(p, {P{x, 0.3f + lift}, P{x + 0.2f, 0.3f + 0.05f - lift},
                                   P{x + 0.2f, 0.82f - lift}, P{x, 0.82f - 0.05f + lift}});
            },
            Flat(k == 1 ? Color(0.86f, 0.8f, 0.62f, 1) : Color(0.95f, 0.9f, 0.72f, 1)));
    }
    Fill(
        px,
        [](P p) {
            return Capsule(p, P{0.26f, 0.66f}, P{0.72f, 0.5f}, 0.015f);
        },
        Flat(kRed));
    Inked(
        px,
        [](P p) {
            return std::min(Circle(p, P{0.62f, 0.26f}, 0.11f),
                            Polygon(p, {P{0.53f, 0.3f}, P{0.71f, 0.3f}, P{0.62f, 0.5f}}));
        },
        Flat(kRed));
    Fill(
        px,
        [](P p) {
            return Circle(p, P{0.62f, 0.26f}, 0.045f);
        },
        Flat(kWhite));
}

void AllStars(Pixels& px) {
    // A big star in a laurel of small ones.
    for (int k = 0; k < 8; ++k) {
        const P c = OnCircle(kMid, 0.37f, 45.0f * k + 22.5f);
        Inked(
            px, [c](P p) { return StarShape(p, c, 0.08f); }, Flat(kGold));
    }
    Inked(
        px,
        [](P p) {
            return StarShape(p, P{0.5f, 0.54f}, 0.28f);
        },
        Vertical(Color(1, 0.92f, 0.5f, 1), 0.26f, kGoldDark, 0.78f));
}

void WinGhost(Pixels& px) {
    Inked(
        px,
        [](P p) {
            const float body =
                std::min(Circle(p, P{0.42f, 0.4f}, 0.2f), Box(p, P{0.42f, 0.55f}, P{0.2f, 0.15f}, 0));
            const float hem = Union({Circle(p, P{0.28f, 0.72f}, 0.07f), Circle(p, P{0.42f, 0.72f}, 0.07f),
                                     Circle(p, P{0.56f, 0.72f}, 0.07f)});
            return std::min(body, hem);
        },
        Flat(Color(0.9f, 0.94f, 1, 1)));
    for (float x : {0.36f, 0.48f})
        Fill(
            px,
            [x](P p) {
                return Circle(p, P{x, 0.4f}, 0.035f);
            },
            Flat(kInk));
    // Overtaken: a green arrow past it.
    Inked(
        px,
        [](P p) {
            return std::min(Box(p, P{0.66f, 0.6f}, P{0.14f, 0.05f}, 0.01f),
                            Polygon(p, {P{0.78f, 0.47f}, P{0.94f, 0.6f}, P{0.78f, 0.73f}}));
        },
        Flat(kGreen));
}

void UpgradeAllCars(Pixels& px) {
    Inked(
        px,
        [](P p) {
            const P q = Rotate(p, P{0.42f, 0.56f}, -45);
            const float head =
                std::max(Circle(q, P{0.42f, 0.34f}, 0.14f), -Box(q, P{0.42f, 0.25f}, P{0.05f, 0.09f}, 0));
            return std::min(head, Box(q, P{0.42f, 0.62f}, P{0.05f, 0.2f}, 0.04f));
        },
        Flat(kSteel));
    Inked(
        px,
        [](P p) {
            return std::min(Box(p, P{0.74f, 0.52f}, P{0.06f, 0.18f}, 0.02f),
                            Polygon(p, {P{0.58f, 0.38f}, P{0.74f, 0.16f}, P{0.9f, 0.38f}}));
        },
        Flat(kGreen));
}

void DecalTuning(Pixels& px) {
    // A brush laying a stripe of paint.
    Fill(
        px,
        [](P p) {
            return Capsule(p, P{0.16f, 0.74f}, P{0.6f, 0.62f}, 0.07f);
        },
        Flat(kBlue));
    Inked(
        px,
        [](P p) {
            const P q = Rotate(p, P{0.62f, 0.42f}, 40);
            return std::min(Box(q, P{0.62f, 0.24f}, P{0.05f, 0.2f}, 0.03f),
                            Box(q, P{0.62f, 0.5f}, P{0.08f, 0.07f}, 0.02f));
        },
        Flat(Color(0.72f, 0.46f, 0.24f, 1)));
    Inked(
        px,
        [](P p) {
            const P q = Rotate(p, P{0.62f, 0.42f}, 40);
            return Box(q, P{0.62f, 0.64f}, P{0.07f, 0.08f}, 0.05f);
        },
        Flat(kBlue));
}

void CrashCar(Pixels& px) {
    // A burst behind a car on its side.
    Fill(
        px,
        [](P p) {
            return Star(p, P{0.5f, 0.48f}, 0.42f, 0.24f, 9);
        },
        Flat(Color(1, 0.55f, 0.15f, 1)));
    Fill(
        px,
        [](P p) {
            return Star(p, P{0.5f, 0.48f}, 0.28f, 0.16f, 9);
        },
        Flat(Color(1, 0.85f, 0.3f, 1)));
    Inked(
        px, [](P p) { return CarBody(Rotate(p, kMid, 35)); }, Flat(kRed));
    Inked(
        px, [](P p) { return CarWheels(Rotate(p, kMid, 35)); }, Flat(kInk));
}

void GrandTotalPoints(Pixels& px) {
    Inked(
        px,
        [](P p) {
            const float bowl = std::max(Circle(p, P{0.5f, 0.22f}, 0.26f), 0.22f - p.y);
            const float rim = Box(p, P{0.5f, 0.22f}, P{0.28f, 0.04f}, 0.02f);
            const float handles = std::min(Arc(p, P{0.25f, 0.32f}, 0.1f, 0.03f, 180, 360),
                                           Arc(p, P{0.75f, 0.32f}, 0.1f, 0.03f, 0, 180));
            return Union({bowl, rim, handles, Box(p, P{0.5f, 0.6f}, P{0.05f, 0.1f}, 0.01f),
                          Box(p, P{0.5f, 0.76f}, P{0.2f, 0.06f}, 0.02f)});
        },
        Vertical(Color(1, 0.9f, 0.45f, 1), 0.1f, kGoldDark, 0.84f));
}

void SurviveDistance(Pixels& px) {
    // The road running away to the horizon, its centre line dashed.
    Inked(
        px,
        [](P p) {
            return Polygon(p, {P{0.44f, 0.2f}, P{0.56f, 0.2f}, P{0.9f, 0.86f}, P{0.1f, 0.86f}});
        },
        Flat(Color(0.38f, 0.38f, 0.42f, 1)));
    for (int k = 0; k < 3; ++k) {
        const float y0 = 0.28f + 0.2f * k, y1 = y0 + 0.08f + 0.03f * k;
        Fill(
            px,
            [=](P p) {
                const float half = 0.008f + 0.012f * (p.y - 0.2f);
                return std::max({std::abs(p.x - 0.5f) - half, y0 - p.y, p.y - y1});
            },
            Flat(kWhite));
    }
    Inked(
        px,
        [](P p) {
            return Box(p, P{0.5f, 0.12f}, P{0.16f, 0.07f}, 0.02f);
        },
        Flat(kGreen));
}

void RandomRaces(Pixels& px) {
    const P c{0.5f, 0.5f};
    Inked(
        px,
        [c](P p) {
            return Box(Rotate(p, c, 12), c, P{0.3f, 0.3f}, 0.08f);
        },
        Vertical(kWhite, 0.2f, Color(0.85f, 0.85f, 0.88f, 1), 0.8f));
    const P pips[5] = {{0.36f, 0.36f}, {0.64f, 0.36f}, {0.5f, 0.5f}, {0.36f, 0.64f}, {0.64f, 0.64f}};
    for (const P& pip : pips)
        Fill(
            px, [=](P p) { return Circle(Rotate(p, c, 12), pip, 0.055f); }, Flat(kRed));
}

std::function<Pixels()> Drawn(void (*draw)(Pixels&)) {
    return [=] {
        Pixels px(kSize, kSize);
        draw(px);
        return px;
    };
}

}  // namespace

std::vector<std::pair<std::string, std::function<Pixels()>>> AchievementIcons() {
    return {
        {"ui_achiev_first_lvl", Drawn(FirstLevel)},
        {"ui_achiev_zombies_kill", Drawn(ZombiesKill)},
        {"ui_achiev_flips", Drawn(Flips)},
        {"ui_achiev_birds_kill", Drawn(BirdsKill)},
        {"ui_achiev_any_lvl_3_stars", Drawn(ThreeStars)},
        {"ui_achiev_all_lvls", Drawn(AllLevels)},
        {"ui_achiev_all_stars", Drawn(AllStars)},
        {"ui_achiev_win_ghost", Drawn(WinGhost)},
        {"ui_achiev_upgrade_all_cars", Drawn(UpgradeAllCars)},
        {"ui_achiev_decal_tuning", Drawn(DecalTuning)},
        {"ui_achiev_crash_car", Drawn(CrashCar)},
        {"ui_achiev_grand_total_points", Drawn(GrandTotalPoints)},
        {"ui_achiev_survive_distance", Drawn(SurviveDistance)},
        {"ui_achiev_random_races", Drawn(RandomRaces)},
    };
}

}  // namespace paint
