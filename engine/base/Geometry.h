/*
 * Small float value types for 2D layout: points, sizes, rectangles and the affine maps that move
 * them. A Rect stores an origin and a size and derives its edges when asked. An AffineTransform
 * maps points with apply, chains with operator*, is undone by inverted, and boxes a mapped Rect
 * with applyToRect. Equality is exact, with no tolerance for rounding.
 */
#pragma once
// Design-space geometry: origin bottom-left, y up, units of the design resolution the game chose.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Negative sizes are kept as given: x 5 with width -10 puts maxX at -5, below minX, and contains
// then refuses every point. A zero size still contains its own origin.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges count as inside, so two boxes that share an edge both contain a point on it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr bool operator==(const AffineTransform&) const = default;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn clockwise on screen (y points up).
    static AffineTransform rotation(float degreesClockwise) {
        const double r = degreesClockwise * M_PI / 180.0;
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        // At 90 degrees this is about {0, -1, 1, 0}, which sends (1, 0) to (0, -1): right turns to
        // down.
        return {cs, -sn, sn, cs, 0, 0};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o)(p) == this(o(p))
    AffineTransform operator*(const AffineTransform& o) const {
        // The right operand acts first: translation(10, 0) * scaling(2, 2) takes x = 1 to 12, the
        // reverse order to 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverted() const {
        const float det = a * d - b * c;
        // A flattening map such as scaling(0, 1) cannot be undone; the identity is returned, with
        // no sign of failure.
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone after the linear part: for scale 2 and tx 10, ia is 0.5 and the new
        // tx is -5, so 10 maps back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // An exact test that scale and translation pass. rotation(180) fails it, as its sine rounds to
    // a tiny non-zero value.
    bool isAxisAligned() const { return b == 0 && c == 0; }

    // The axis-aligned box around a transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        // Starting from a real corner rather than 0 keeps the origin out of the box when the
        // rectangle lies elsewhere.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
