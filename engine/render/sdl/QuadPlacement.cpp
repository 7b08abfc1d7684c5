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
    const bool fits = across <= longest && up <= longest && across * up <= factor * width * height &&
                      std::isfinite(q.lowerLeft.x) && std::isfinite(q.lowerLeft.y);
    return !fits;
}

}  // namespace engine
