/*
 * Keeps one process-wide choice of seed, where setting either kind replaces the other, and applies
 * it to the POSIX generator when seedFromClock() is called.
 */
#include "engine/system/Random.h"

#include <cstdlib>

#include "engine/system/Clock.h"

namespace engine::system {
namespace {

struct Seeding {
    std::optional<long> fixed;
    std::optional<long> sessionFirst;
    long sessionNext = 0;
};

Seeding& seeding() {
    static Seeding s;
    return s;
}

}  // namespace

void setSeedOverride(std::optional<long> seed) { seeding() = {seed, std::nullopt, 0}; }

void setSessionSeed(std::optional<long> first) { seeding() = {std::nullopt, first, first.value_or(0)}; }

std::optional<long> sessionSeed() { return seeding().sessionFirst; }

void seedFromClock() {
    Seeding& s = seeding();
    // After setSessionSeed(7), successive calls seed with 7, 8 and 9, while sessionSeed() still
    // answers 7.
    if (s.fixed) srand48(*s.fixed);
    else if (s.sessionFirst) srand48(s.sessionNext++);
    else srand48(static_cast<long>(millisecondsSinceEpoch()));
}

long nextRandom() { return lrand48(); }

}  // namespace engine::system
