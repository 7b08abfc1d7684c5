/*
 * Keeps the mode names in one table ordered by mode number, so the number less one is the index: 1
 * gives "classic", while 0 or 21 gives an empty string.
 */
#include "framework/ModeNames.h"

#include <array>

namespace {

constexpr std::array<const char*, 20> kNames = {
    "classic", "arcade", "zen",       "rush",    "crazy", "race",  "battle", "colorful",  "relay",     "amazing",
    "double",  "lightning", "reverse", "triple", "frozen", "running", "flappy", "side", "heartbeat", "updown",
};

}  // namespace

std::string modeName(int number) {
    return number >= 1 && number <= static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(number - 1)] : "";
}

std::vector<std::string> modeNames() { return {kNames.begin(), kNames.end()}; }
