/*
 * Passes start, progress and stop on to the inner action, bending only the progress in between.
 */
#include "engine/action/Ease.h"

#include <cmath>

namespace engine {

void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::update(float t) {
    if (!target()) return;
    // The ends are exact whatever the curve's rounding.
    inner_->update(t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : curve(t));
}

void Ease::stop() {
    // A set target means the inner action has been started and not yet stopped, so a repeated stop
    // does not reach it.
    if (target()) inner_->stop();
    IntervalAction::stop();
}

float EaseIn::curve(float t) const { return std::pow(t, rate_); }
float EaseSineIn::curve(float t) const { return 1.0f - std::cos(t * static_cast<float>(M_PI) / 2); }
float EaseSineOut::curve(float t) const { return std::sin(t * static_cast<float>(M_PI) / 2); }

}  // namespace engine
