#include "engine/system/Random.h"

#include <cstdlib>

#include "engine/system/Clock.h"

namespace engine::system {
namespace {

std::optional<long>& seedOverride() {
    static std::optional<long> seed;
    return seed;
}

}  // namespace

void setSeedOverride(std::optional<long> seed) { seedOverride() = seed; }

void seedFromClock() {
    const std::optional<long>& seed = seedOverride();
    srand48(seed ? *seed : static_cast<long>(millisecondsSinceEpoch()));
}

long nextRandom() { return lrand48(); }

}  // namespace engine::system
