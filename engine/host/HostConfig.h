#pragma once
// What the game tells the host before anything starts, as LÖVE's conf does: the engine itself
// knows no game.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct HostConfig {
    std::string title;  // of the window
    // The program's name in the usage text, and the name of its folders: the data folder
    // ($XDG_DATA_HOME/<name>) and the installed content (<prefix>/share/<name>).
    std::string name;
    std::string version;  // what --version prints after the name
    // The desktop id (reverse-DNS, as the launcher entry is named): the window's class, so the
    // desktop matches the window to its launcher entry and icon.
    std::string appId;
    // The window's icon: a PNG file's bytes, built into the program; empty for none.
    std::span<const std::uint8_t> icon;
    // The size the game is drawn and touched in, whatever the window or the offscreen frame.
    Size designSize;
    // The names a replay may give in its `mode` line: what this build can play.
    std::vector<std::string> modes;
    // The type ("bool", "int", "float") of each key the game keeps in its store, null for a
    // key it does not know: a script or replay giving a key another type is refused.
    std::function<const char*(std::string_view key)> keyType;
    // Lines the usage text ends with: commands the game's own main runs instead of the host.
    std::string moreUsage;
};

}  // namespace engine
