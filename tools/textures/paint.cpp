/*
 * Paints pictures by measuring how far each pixel's centre lies from a shape. The shape functions
 * measure in texture widths, and Fill turns that distance into coverage, asks a colour function
 * for the paint and blends it over what the pixels already hold. Nothing but the pixels is kept
 * between calls, so the order of the layers decides what shows.
 */
#include "tools/textures/paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {
constexpr float kPi = 3.14159265f;
}

float Length(P p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

P Rotate(P p, P c, float degrees) {
    const float a = degrees * kPi / 180, s = std::sin(a), k = std::cos(a);
    const P d = p - c;
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

float Circle(P p, P c, float r) {
    return Length(p - c) - r;
}

// The rounding is taken off the half size and given back at the end, so `half` stays the outer
// size: with half 0.1 and round 0.02, a point 0.1 to the side gives 0.02 - 0.02 = 0.
float Box(P p, P c, P half, float round) {
    P d{std::abs(p.x - c.x) - half.x + round, std::abs(p.y - c.y) - half.y + round};
    P outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float Capsule(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Length(P{pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

float Star(P p, P c, float outer, float inner, int points) {
    P d = p - c;
    // Measured from straight down, so one point of the star faces the bottom of the picture.
    float angle = std::atan2(d.x, d.y);
    float sector = 2 * kPi / points;
    // fmod keeps the sign of its input, so the 100 whole sectors make it positive; the extra half
    // puts 0 on a point.
    float a = std::fmod(angle + sector * 100.5f, sector) - sector * 0.5f;  // -half..half
    float t = std::abs(a) / (sector * 0.5f);
    float r = inner + (outer - inner) * (1 - t);
    return Length(d) - r;
}

float Polygon(P p, const std::vector<P>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const P e = v[j] - v[i], w = p - v[i];
        const float h = Clamp01(Dot(w, e) / Dot(e, e));
        const P b = w - e * h;
        d = std::min(d, Dot(b, b));
        // Half-open in y, so a corner shared by two edges is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

P OnCircle(P c, float r, float degrees) {
    const float a = degrees * kPi / 180;
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

float Arc(P p, P c, float r, float half, float from, float to) {
    const P d = p - c;
    float angle = std::atan2(d.x, -d.y) * 180 / kPi;  // clockwise from up
    while (angle < from) angle += 360;
    while (angle >= from + 360) angle -= 360;
    if (angle <= to) return std::abs(Length(d) - r) - half;
    return std::min(Length(p - OnCircle(c, r, from)), Length(p - OnCircle(c, r, to))) - half;
}

void Fill(Pixels& px, const std::function<float(P)>& shape, const std::function<Color(P)>& colour) {
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            P p{(x + 0.5f) / px.width, (y + 0.5f) / px.width};
            // In pixels: 0.5 on the edge, 1 from half a pixel inside, 0 from half a pixel outside.
            float coverage = Clamp01(0.5f - shape(p) * px.width);
            if (coverage <= 0) continue;
            Color src = colour(p);
            src.a *= coverage;
            Color dst = px.Get(x, y);
            // Colours are stored without alpha multiplied in, hence the division by the new alpha.
            float a = src.a + dst.a * (1 - src.a);
            Color out = a > 0 ? Color((src.r * src.a + dst.r * dst.a * (1 - src.a)) / a,
                                      (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
                                      (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a)
                              : Color(0, 0, 0, 0);
            px.Set(x, y, out);
        }
    }
}

std::function<Color(P)> Flat(Color c) {
    return [c](P) { return c; };
}

std::function<Color(P)> Vertical(Color a, float y0, Color b, float y1) {
    return [=](P p) { return Color::Lerp(a, b, Clamp01((p.y - y0) / (y1 - y0))); };
}

}  // namespace paint
