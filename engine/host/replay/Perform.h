#pragma once
// What a line of the player's input or a stored value does to the running game, the same for
// the headless driver and the window's playback.

#include <string>

#include "engine/host/replay/Command.h"

namespace engine {
class Application;
class Store;
}  // namespace engine

namespace engine::replay {

// Touches, keys, background and foreground, and stored values (written to `store`). Empty
// when done; else why not (nothing happened).
std::string perform(const Command& command, Application& app, Store& store);

}  // namespace engine::replay
