#pragma once
// The game's random numbers come from the process-wide POSIX 48-bit generator (lrand48), which
// the menu seeds from the clock each time it is built.

#include <optional>

namespace engine::system {

// A fixed seed for every later seedFromClock (tests); nullopt returns to the clock, and so
// does setting either kind of seed to nullopt.
void setSeedOverride(std::optional<long> seed);

// A session's seeds, as --seed and a replay give them: the first seedFromClock uses `first`,
// each later one the next number, so one number repeats a whole session while every visit to
// the menu still deals new boards.
void setSessionSeed(std::optional<long> first);
// The first seed of the session, when one is set.
std::optional<long> sessionSeed();

// srand48 with the override or the session's next seed when one is set, else the current
// time in milliseconds.
void seedFromClock();

// The next lrand48 value, in [0, 2^31).
long nextRandom();

// The generator's whole state (48 bits), so that a replay can take the draws on from a point
// in the middle of a session.
unsigned long long randomState();
void setRandomState(unsigned long long state);

// The seed the session's next seedFromClock takes; nullopt when no session seed is set.
std::optional<long> nextSessionSeed();

}  // namespace engine::system
