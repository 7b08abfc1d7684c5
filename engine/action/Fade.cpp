/*
 * Blends a node's opacity from its value at the start to a fixed end value, which is set exactly
 * once t reaches 1.
 */
#include "engine/action/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void Fade::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->opacity();
}

void Fade::update(float t) {
    if (!target()) return;
    const float to = static_cast<float>(to_);
    const float now = t >= 1.0f ? to : static_cast<float>(from_) + (to - static_cast<float>(from_)) * t;
    // Rounded, not cut off: 100 to 255 at t 0.25 gives 138.75, set as 139.
    target()->setOpacity(static_cast<std::uint8_t>(std::lround(now)));
}

Ptr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(duration()); }

}  // namespace engine
