#pragma once
// Who the game is to the system, as CMakeLists.txt says (it writes the definitions): the
// version --version prints, the desktop id the window's class names, the window's icon.

#include <cstdint>
#include <span>

const char* releaseVersion();
const char* desktopId();
// A PNG file's bytes: the launcher icon at 64 x 64.
std::span<const std::uint8_t> windowIcon();
