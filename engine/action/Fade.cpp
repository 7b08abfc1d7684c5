/*
 * Sets opacity straight from t, whatever the node had before.
 */
#include "engine/action/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void FadeIn::update(float t) {
    // Rounded, not cut off: t 0.5 gives 127.5, so 128.
    if (target()) target()->setOpacity(static_cast<std::uint8_t>(std::lround(255 * t)));
}

Ptr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(duration()); }

void FadeOut::update(float t) {
    if (target()) target()->setOpacity(static_cast<std::uint8_t>(std::lround(255 * (1 - t))));
}

}  // namespace engine
