#pragma once
// Shapes as signed distance fields and the painter that lays them on pixels, shared by every
// texture the build paints. Distances are in texture units (0..1 across the width); y runs down
// the picture, as its rows do.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace paint {

using engine::Color;
using engine::Pixels;

struct P {
    float x, y;
};

inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
inline P operator*(P a, float k) {
    return {a.x * k, a.y * k};
}
float Length(P p);
float Dot(P a, P b);
float Clamp01(float v);
// `p` turned by `degrees` (clockwise on the picture) about `c`.
P Rotate(P p, P c, float degrees);

// Negative inside.
float Circle(P p, P c, float r);
float Box(P p, P c, P half, float round);
float Capsule(P p, P a, P b, float r);
float Star(P p, P c, float outer, float inner, int points);
// Any simple polygon, corners in order.
float Polygon(P p, const std::vector<P>& corners);
// A band of half-width `half` along the circle of radius `r` about `c`, between the angles `from`
// and `to` (degrees, clockwise from the picture's up, from < to), with round ends.
float Arc(P p, P c, float r, float half, float from, float to);
// The point of that circle at `degrees`.
P OnCircle(P c, float r, float degrees);

// Lays a colour over the pixels where the shape is, with a one-pixel soft edge.
void Fill(Pixels& px, const std::function<float(P)>& shape, const std::function<Color(P)>& colour);
std::function<Color(P)> Flat(Color c);
// Colour a at y0 to colour b at y1 (texture units), held beyond.
std::function<Color(P)> Vertical(Color a, float y0, Color b, float y1);

}  // namespace paint
