#include "engine/render/sdl/QuadPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Transforms built from turns of exactly 90 or 180 degrees still carry float noise
// (cos 90 is 6e-17); this much of an edge's length counts as nothing.
constexpr float kTolerance = 1e-4f;

float snap(float v) { return std::floor(v + 0.5f); }

SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

SDL_FRect snappedBetween(float x0, float y0, float x1, float y1) {
    const float left = snap(std::min(x0, x1)), right = snap(std::max(x0, x1));
    const float top = snap(std::min(y0, y1)), bottom = snap(std::max(y0, y1));
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::optional<SDL_FRect> axisAlignedBox(const QuadCorners& q) {
    const SDL_FPoint across = minus(q.lowerRight, q.lowerLeft), up = minus(q.upperLeft, q.lowerLeft);
    const float size = std::abs(across.x) + std::abs(across.y) + std::abs(up.x) + std::abs(up.y);
    const float noise = kTolerance * size;
    const bool upright = std::abs(across.y) <= noise && std::abs(up.x) <= noise;
    const bool sideways = std::abs(across.x) <= noise && std::abs(up.y) <= noise;
    if (!upright && !sideways) return std::nullopt;
    const SDL_FPoint far{q.lowerRight.x + up.x, q.lowerRight.y + up.y};
    return snappedBetween(q.lowerLeft.x, q.lowerLeft.y, far.x, far.y);
}

std::optional<CopyPlacement> copyPlacement(const QuadCorners& q) {
    // Along the texture's rows (left to right) and down its columns (top to bottom).
    const SDL_FPoint row = minus(q.lowerRight, q.lowerLeft), column = minus(q.lowerLeft, q.upperLeft);
    const float width = std::hypot(row.x, row.y), height = std::hypot(column.x, column.y);
    if (width == 0 || height == 0) return std::nullopt;
    if (std::abs(row.x * column.x + row.y * column.y) > kTolerance * width * height) return std::nullopt;

    CopyPlacement p;
    const double turn = std::atan2(row.y, row.x);
    // Turned back by the rows' angle, the columns must point down; pointing up is a mirror.
    if (-std::sin(turn) * column.x + std::cos(turn) * column.y < 0) p.flip = SDL_FLIP_VERTICAL;
    double degrees = turn * 180.0 / M_PI;
    const double quarter = std::round(degrees / 90.0);
    if (std::abs(degrees - quarter * 90.0) < 0.01) degrees = quarter * 90.0;
    if (std::abs(degrees) == 180.0) {
        // Half a turn is both mirrors, which keeps the copy on the upright path.
        degrees = 0;
        p.flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    p.degrees = degrees;

    const SDL_FPoint centre{(q.lowerRight.x + q.upperLeft.x) / 2, (q.lowerRight.y + q.upperLeft.y) / 2};
    if (degrees == 0)
        p.rect = snappedBetween(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2);
    else
        p.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
    return p;
}

bool farLargerThanFrame(const QuadCorners& q, float width, float height) {
    constexpr float factor = 16;
    const SDL_FPoint row = minus(q.lowerRight, q.lowerLeft), column = minus(q.upperLeft, q.lowerLeft);
    const float across = std::hypot(row.x, row.y), up = std::hypot(column.x, column.y);
    const float longest = factor * std::max(width, height);
    // Written so that NaN counts as too large.
    const bool fits = across <= longest && up <= longest && std::isfinite(q.lowerLeft.x) && std::isfinite(q.lowerLeft.y);
    return !fits;
}

namespace {

// One axis of clipCopy: the source span [from, from + length) drawn over [at, at + size),
// mirrored or not, of which only [low, high) shows. The span to copy and where it lands.
struct Span {
    int from, length;
    float at, size;
};
Span clipSpan(Span s, bool mirrored, float low, float high) {
    const float perTexel = s.size / static_cast<float>(s.length);
    // Distances into the source, counted from the end the copy starts at.
    float first = (low - s.at) / perTexel, last = (high - s.at) / perTexel;
    if (mirrored) first = (s.at + s.size - high) / perTexel, last = (s.at + s.size - low) / perTexel;
    const int begin = std::max(0, static_cast<int>(std::floor(first)) - 1);
    const int end = std::min(s.length, static_cast<int>(std::ceil(last)) + 1);
    const float at = mirrored ? s.at + s.size - static_cast<float>(end) * perTexel : s.at + static_cast<float>(begin) * perTexel;
    // On whole pixels: SDL would cut both the corner and the size down to them.
    const float from = snap(at), to = snap(at + static_cast<float>(end - begin) * perTexel);
    return {s.from + begin, end - begin, from, to - from};
}

}  // namespace

std::optional<ClippedCopy> clipCopy(const SDL_Rect& source, const SDL_FRect& rect, int flip, const SDL_Rect& visible) {
    const float left = static_cast<float>(visible.x), right = static_cast<float>(visible.x + visible.w);
    const float top = static_cast<float>(visible.y), bottom = static_cast<float>(visible.y + visible.h);
    if (rect.x >= left && rect.y >= top && rect.x + rect.w <= right && rect.y + rect.h <= bottom)
        return ClippedCopy{source, rect};
    if (rect.x >= right || rect.y >= bottom || rect.x + rect.w <= left || rect.y + rect.h <= top || source.w <= 0 ||
        source.h <= 0)
        return std::nullopt;
    const Span x = clipSpan({source.x, source.w, rect.x, rect.w}, flip & SDL_FLIP_HORIZONTAL, std::max(left, rect.x),
                            std::min(right, rect.x + rect.w));
    const Span y = clipSpan({source.y, source.h, rect.y, rect.h}, flip & SDL_FLIP_VERTICAL, std::max(top, rect.y),
                            std::min(bottom, rect.y + rect.h));
    return ClippedCopy{{x.from, y.from, x.length, y.length}, {x.at, y.at, x.size, y.size}};
}

}  // namespace engine
