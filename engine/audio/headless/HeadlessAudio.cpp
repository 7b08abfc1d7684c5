/*
 * Runs sound requests through the same cache and decoder as real playback, but ends by noting the
 * name instead of mixing samples.
 */
#include "engine/audio/headless/HeadlessAudio.h"

#include <utility>

namespace engine {

void HeadlessAudio::preload(const std::string& name) {
    cache_.prefetch(name);
}

void HeadlessAudio::play(const std::string& name) {
    // The first get of a name waits for its decoding, so a bad file is known before anything is
    // recorded. Repeats are kept: playing one good name twice adds two entries, though it is
    // decoded once.
    if (cache_.get(name)) played_.push_back(name);
}

std::vector<std::string> HeadlessAudio::takePlayed() {
    // Hands the list over and leaves an empty one in a single step, so no name is returned twice.
    return std::exchange(played_, {});
}

}  // namespace engine
