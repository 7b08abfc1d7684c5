#pragma once
// Wall-clock time, for seeding the random numbers and for the times the game writes into its
// log lines. Game time (actions, timers) comes from the scheduler, never from here.

#include <cstdint>
#include <ctime>

namespace engine::system {

std::int64_t millisecondsSinceEpoch();
std::int64_t microsecondsSinceEpoch();

// Microseconds since the last local midnight, in [0, 86 400 000 000) on ordinary days.
std::int64_t microsecondsOfDay();

// The broken-down local time now.
std::tm localTimeNow();

}  // namespace engine::system
