/*
 * Turns a key into a column number and sorts points by where they appear on screen;
 * BoardLayer::keyTouchAt uses the first result as an index into the second.
 */
#include "framework/KeyColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/scene/Node.h"

using namespace engine;

std::optional<int> columnOfKey(const Key& key, int columns) {
    // The home row under the fingers, from the middle outwards.
    static constexpr std::array<const char*, 4> kFour{"D", "F", "J", "K"};
    static constexpr std::array<const char*, 6> kSix{"S", "D", "F", "J", "K", "L"};
    for (int i = 0; i < columns && i < 9; ++i) {
        if (key.is(std::to_string(i + 1))) return i;
        // J gives column 2 here and column 3 on six columns; testing the count keeps i inside each
        // array.
        if (columns == 4 && key.is(kFour[i])) return i;
        if (columns == 6 && key.is(kSix[i])) return i;
    }
    return std::nullopt;
}

std::vector<Vec2> inScreenOrder(const Node& layer, std::vector<Vec2> points) {
    if (points.size() < 2) return points;
    const Vec2 first = layer.convertToWorldSpace(points.front()), last = layer.convertToWorldSpace(points.back());
    // A row of points turned by a quarter shares one world x, so it is ordered by y instead.
    const bool sideBySide = std::abs(last.x - first.x) >= std::abs(last.y - first.y);
    std::stable_sort(points.begin(), points.end(), [&](Vec2 a, Vec2 b) {
        const Vec2 wa = layer.convertToWorldSpace(a), wb = layer.convertToWorldSpace(b);
        return sideBySide ? wa.x < wb.x : wa.y < wb.y;
    });
    return points;
}
