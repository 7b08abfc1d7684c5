#include "framework/EffectsVolume.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "framework/StoredKeys.h"

namespace {
constexpr int kStep = 10;
}  // namespace

int storedVolume() { return std::clamp(keys::read(keys::effectsVolume), 0, 100); }

void applyStoredVolume() {
    engine::Director& director = engine::Director::instance();
    if (director.hasAudio()) director.audio().setVolume(static_cast<float>(storedVolume()) / 100);
}

int steppedVolume(int percent, int step, bool wrap) {
    const int p = std::clamp(percent, 0, 100);
    if (wrap && step > 0 && p == 100) return 0;
    if (wrap && step < 0 && p == 0) return 100;
    // A value off the steps (stored by hand) moves to the next step in that direction.
    const int next = step > 0 ? (p / kStep + 1) * kStep : ((p + kStep - 1) / kStep - 1) * kStep;
    return std::clamp(next, 0, 100);
}
