#pragma once
// What a line of the player's input or a stored value does to the running game, the same for
// the headless driver and the window's playback.

#include <string>

#include "engine/host/Application.h"
#include "engine/host/replay/Command.h"
#include "engine/store/Store.h"

namespace engine::replay {

// Touches, keys, background and foreground, stored values (written to `store`), and the
// session's seed and language. Empty when done; else why not (nothing happened).
std::string perform(const Command& command, Application& app, Store& store);

}  // namespace engine::replay
