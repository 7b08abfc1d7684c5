/*
 * Blinks a node by switching its visibility from the progress t, and puts the old visibility back
 * on stop.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target() || times_ <= 0) return;
    const float slice = 1.0f / static_cast<float>(times_);
    // With two blinks a slice is 0.5: hidden at t 0.2, shown at 0.3.
    target()->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (target()) target()->setVisible(wasVisible_);
    IntervalAction::stop();
}

}  // namespace engine
