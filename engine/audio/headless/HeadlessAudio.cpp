/*
 * Decodes each requested sound and logs the playable ones as text instead of sounding them.
 */
#include "engine/audio/headless/HeadlessAudio.h"

#include <cmath>
#include <utility>

namespace engine {

void HeadlessAudio::preload(const std::string& name) {
    cache_.prefetch(name);
}

void HeadlessAudio::play(const std::string& name) {
    if (!cache_.get(name)) return;
    // Rounded to whole percent: 0.5 gives "@50%", while 0.996 becomes 100 and adds no suffix.
    const long percent = std::lround(level() * 100);
    played_.push_back(percent == 100 ? name : name + "@" + std::to_string(percent) + "%");
}

std::vector<std::string> HeadlessAudio::takePlayed() {
    return std::exchange(played_, {});
}

}  // namespace engine
