#include "framework/KeyColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/scene/Node.h"

using namespace engine;

namespace {
// The home row under the fingers, from the middle outwards.
constexpr std::array<const char*, 4> kFour{"D", "F", "J", "K"};
constexpr std::array<const char*, 6> kSix{"S", "D", "F", "J", "K", "L"};

KeyHint hint(const std::string& keys, const std::string& zhKeys) { return {"Keys: " + keys, "按键: " + zhKeys}; }
}  // namespace

std::optional<int> columnOfKey(const Key& key, int columns) {
    for (int i = 0; i < columns && i < 9; ++i) {
        if (key.is(std::to_string(i + 1))) return i;
        if (columns == 4 && key.is(kFour[i])) return i;
        if (columns == 6 && key.is(kSix[i])) return i;
    }
    return std::nullopt;
}

void givePadButtonsTheirKeys() {
    // The d-pad and A/B are the arrows and Enter/Escape; Start pauses (and presses what Enter
    // would where nothing pauses); the shoulders and X, Y are the four columns D F J K, and
    // the d-pad's sides the outer two of six (S, L), which also gives both Battle players most
    // of their lanes.
    const struct {
        const char* button;
        std::vector<std::string> keys;
    } table[] = {
        {"a", {"Return"}},
        {"b", {"Escape"}},
        {"back", {"Escape"}},
        {"start", {"P", "Return"}},
        {"dpup", {"Up"}},
        {"dpdown", {"Down"}},
        {"dpleft", {"Left", "S"}},
        {"dpright", {"Right", "L"}},
        {"leftshoulder", {kFour[0]}},
        {"x", {kFour[1]}},
        {"y", {kFour[2]}},
        {"rightshoulder", {kFour[3]}},
    };
    for (const auto& row : table) Key::standFor(std::string("Pad ") + row.button, row.keys);
}

KeyHint columnKeysHint(int columns) {
    std::string keys;
    for (int i = 0; i < columns && i < 9; ++i) {
        if (i > 0) keys += ' ';
        if (columns == 4) keys += kFour[i];
        else if (columns == 6) keys += kSix[i];
        else keys += std::to_string(i + 1);
    }
    return hint(keys, keys);
}

KeyHint laneKeysHint() { return hint("Left Right, or A D", "左 右，或 A D"); }

KeyHint flapKeysHint() { return hint("Space, Up or a column key", "空格、上 或任一列键"); }

KeyHint swatchKeysHint() { return hint("Left Right, Enter to choose", "左 右，回车选择"); }

std::vector<Vec2> inScreenOrder(const Node& layer, std::vector<Vec2> points) {
    if (points.size() < 2) return points;
    const Vec2 first = layer.convertToWorldSpace(points.front()), last = layer.convertToWorldSpace(points.back());
    const bool sideBySide = std::abs(last.x - first.x) >= std::abs(last.y - first.y);
    std::stable_sort(points.begin(), points.end(), [&](Vec2 a, Vec2 b) {
        const Vec2 wa = layer.convertToWorldSpace(a), wb = layer.convertToWorldSpace(b);
        return sideBySide ? wa.x < wb.x : wa.y < wb.y;
    });
    return points;
}
