/*
 * Seeds, draws from and saves the process-wide generator. One static record holds the choice of
 * seed, and each setter replaces it whole, so a fixed seed and a session are not set together.
 */
#include "engine/system/Random.h"

#include <cstdlib>

#include "engine/system/Clock.h"

namespace engine::system {
namespace {

struct Seeding {
    std::optional<long> fixed;
    std::optional<long> sessionFirst;
    // With a first seed of 7, two seedings use 7 and 8 and leave 9 here, while sessionFirst stays
    // 7.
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
    if (s.fixed) srand48(*s.fixed);
    else if (s.sessionFirst) srand48(s.sessionNext++);
    else srand48(static_cast<long>(millisecondsSinceEpoch()));
}

long nextRandom() { return lrand48(); }

unsigned long long randomState() {
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);  // the only way to read the state: swap it out
    // seed48 returns its own static buffer, which the restoring call overwrites, so the words are
    // copied first.
    unsigned short state[3] = {old[0], old[1], old[2]};
    seed48(state);
    return state[0] | (static_cast<unsigned long long>(state[1]) << 16) |
           (static_cast<unsigned long long>(state[2]) << 32);
}

// Splits in randomState's order, lowest word first: 0x20001 becomes {1, 2, 0}. Bits above the 48th
// are dropped.
void setRandomState(unsigned long long state) {
    unsigned short parts[3] = {static_cast<unsigned short>(state & 0xffff),
                               static_cast<unsigned short>((state >> 16) & 0xffff),
                               static_cast<unsigned short>((state >> 32) & 0xffff)};
    seed48(parts);
}

std::optional<long> nextSessionSeed() {
    const Seeding& s = seeding();
    if (!s.sessionFirst) return std::nullopt;
    return s.sessionNext;
}

}  // namespace engine::system
