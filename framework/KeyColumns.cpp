/*
 * Maps keys to board columns and words the hints that name those keys. One set of four chosen
 * keys, held in a function static, feeds the column lookup, the hints and the pad buttons' table,
 * so the three agree. A new choice goes to the store first and is then read back through the same
 * checks as at start, which also renews the pad table. A separate helper sorts points by where
 * they appear on screen.
 */
#include "framework/KeyColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "framework/StoredKeys.h"

using namespace engine;

namespace {
// The home row under the fingers, from the middle outwards.
constexpr std::array<const char*, 4> kFour{"D", "F", "J", "K"};
constexpr std::array<const char*, 6> kSix{"S", "D", "F", "J", "K", "L"};

KeyHint hint(const std::string& keys, const std::string& zhKeys) { return {"Keys: " + keys, "按键: " + zhKeys}; }

FourKeys& chosenKeys() {
    static FourKeys keys{kFour[0], kFour[1], kFour[2], kFour[3]};
    return keys;
}
}  // namespace

// The reference is to the live set: a caller that holds on to it sees the keys change at the next
// readColumnKeys.
const FourKeys& fourColumnKeys() { return chosenKeys(); }

bool mayBeColumnKey(const std::string& name) {
    const Key key(name);
    // A name without a key code is refused first, then any pad button, known by its prefix.
    if (!Key::codeOf(name) || key.name().rfind("Pad ", 0) == 0) return false;
    if (key.isAnyOf({"Up", "Down", "Left", "Right", "Return", "Keypad Enter", "Space", "Escape", "P", "M", "F11"}))
        return false;
    // Digits are refused because columnOfKey gives them columns of their own: 3 as the key of
    // column 1 would stand for two columns.
    for (int digit = 0; digit <= 9; ++digit)
        if (key.is(std::to_string(digit))) return false;
    return true;
}

void readColumnKeys() {
    FourKeys keys{kFour[0], kFour[1], kFour[2], kFour[3]};
    bool chosen = false, valid = true;
    for (int i = 0; i < 4; ++i) {
        const int code = keys::read(keys::columnKey(i + 1));
        // Zero means nothing was chosen for this column, which then keeps its default key.
        if (code == 0) continue;
        chosen = true;
        keys[static_cast<std::size_t>(i)] = Key::nameOf(code);
        valid = valid && mayBeColumnKey(keys[static_cast<std::size_t>(i)]);
    }
    // Each pair is compared once, defaults included: with J stored for column 1 and nothing else,
    // the set is J F J K, columns 1 and 3 clash, and the whole set goes back to D F J K.
    for (int i = 0; i < 4 && valid; ++i)
        for (int j = 0; j < i; ++j) valid = valid && !Key(keys[static_cast<std::size_t>(i)]).is(keys[static_cast<std::size_t>(j)]);
    if (chosen && !valid) {
        log::errorOnce("columnKeys", "the stored column keys are not four keys a column may have: D F J K instead");
        keys = {kFour[0], kFour[1], kFour[2], kFour[3]};
    }
    chosenKeys() = keys;
    // The pad table holds copies of the key names, so it has to be given again after each change
    // of the set.
    givePadButtonsTheirKeys();
}

// A name without a code is stored as 0, which reads back as that column's default.
void keepColumnKeys(const FourKeys& keys) {
    for (int i = 0; i < 4; ++i)
        keys::write(keys::columnKey(i + 1), Key::codeOf(keys[static_cast<std::size_t>(i)]).value_or(0));
    readColumnKeys();
}

std::optional<int> columnOfKey(const Key& key, int columns) {
    // Digits work beside the letters: on four columns with the default keys, both 2 and F give
    // column 1, counted from 0. The bound of 9 keeps each column's number to a single digit.
    for (int i = 0; i < columns && i < 9; ++i) {
        if (key.is(std::to_string(i + 1))) return i;
        if (columns == 4 && key.is(chosenKeys()[static_cast<std::size_t>(i)])) return i;
        if (columns == 6 && key.is(kSix[i])) return i;
    }
    return std::nullopt;
}

void givePadButtonsTheirKeys() {
    // The d-pad and A/B are the arrows and Enter/Escape; Start pauses (and presses what Enter
    // would where nothing pauses); the shoulders and X, Y are the four columns D F J K, and
    // the d-pad's sides the outer two of six (S, L), which also gives both Battle players most
    // of their lanes. The four buttons follow the player's column keys, and stay the middle
    // four of six.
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
        {"leftshoulder", {chosenKeys()[0], kSix[1]}},
        {"x", {chosenKeys()[1], kSix[2]}},
        {"y", {chosenKeys()[2], kSix[3]}},
        {"rightshoulder", {chosenKeys()[3], kSix[4]}},
    };
    for (const auto& row : table) Key::standFor(std::string("Pad ") + row.button, row.keys);
}

KeyHint columnKeysHint(int columns) {
    std::string keys;
    for (int i = 0; i < columns && i < 9; ++i) {
        if (i > 0) keys += ' ';
        if (columns == 4) keys += chosenKeys()[static_cast<std::size_t>(i)];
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
    // The first and last points decide the direction, so the points are expected to lie along one
    // line; a tie counts as side by side.
    const Vec2 first = layer.convertToWorldSpace(points.front()), last = layer.convertToWorldSpace(points.back());
    const bool sideBySide = std::abs(last.x - first.x) >= std::abs(last.y - first.y);
    std::stable_sort(points.begin(), points.end(), [&](Vec2 a, Vec2 b) {
        // Points are compared by their place in the world but returned in layer coordinates: on a
        // layer turned by 180 degrees, x 80 and 240 come back as 240, 80.
        const Vec2 wa = layer.convertToWorldSpace(a), wb = layer.convertToWorldSpace(b);
        return sideBySide ? wa.x < wb.x : wa.y < wb.y;
    });
    return points;
}
