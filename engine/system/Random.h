#pragma once
// The game's random numbers come from the process-wide POSIX 48-bit generator (lrand48), which
// the menu seeds from the clock each time it is built.

#include <optional>

namespace engine::system {

// A fixed seed for every later seedFromClock (the --seed option; tests); nullopt returns to
// the clock.
void setSeedOverride(std::optional<long> seed);

// srand48 with the override when one is set, else the current time in milliseconds.
void seedFromClock();

// The next lrand48 value, in [0, 2^31).
long nextRandom();

}  // namespace engine::system
