#pragma once
// The keys that stand for a board's columns, and the order a player sees those columns in.
// A column key is a finger at the middle of its column, in the row the board judges now.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"

namespace engine {
class Node;
}  // namespace engine

// The column a key presses, counted in screen order: the four column keys (D F J K, or the
// player's) or 1 2 3 4 on four columns, S D F J K L on six, the digits from 1 on any other
// count. None for any other key.
std::optional<int> columnOfKey(const engine::Key& key, int columns);

// The four column keys, left to right, as the settings page's Keys row last kept them.
using FourKeys = std::array<std::string, 4>;
const FourKeys& fourColumnKeys();
// Reads them from the store, and gives the pad buttons their keys (see below) again. Stored
// keys that are not four different keys a column may have are refused, once in the log, for
// D F J K.
void readColumnKeys();
// Keeps `keys` in the store and uses them from now on.
void keepColumnKeys(const FourKeys& keys);
// Whether a key may press a column: not a key of the menus, the pause or the window (arrows,
// Enter, Space, Escape, P, M, F11, the digits), not a pad's button, a key SDL can name.
bool mayBeColumnKey(const std::string& name);

// What each game pad button presses: the keys of the table in the README, so every screen
// takes a pad with no code of its own. Once, at start.
void givePadButtonsTheirKeys();

// The help panels' line of keys, in English and Chinese, from the same table: the column keys
// of a board of `columns`; the runner's lane keys; the flappy ball's flap keys.
struct KeyHint {
    std::string en, zh;
};
KeyHint columnKeysHint(int columns);
KeyHint laneKeysHint();
KeyHint flapKeysHint();
// The colour chooser's: the arrows over the swatches, Enter to choose.
KeyHint swatchKeysHint();

// The same points of `layer` sorted as the screen shows them: left to right, or bottom to top
// where they stand one above the other (a board on its side). The layer's turn counts, so a
// board turned upside down still has its first key on the left.
std::vector<engine::Vec2> inScreenOrder(const engine::Node& layer, std::vector<engine::Vec2> points);
