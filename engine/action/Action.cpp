#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Durations are whole numbers of ticks more often than float sums say.
constexpr double kSlack = 1e-6;
}  // namespace

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    const double d = duration();
    float t = 1.0f;
    if (d > 0 && elapsed_ < d - kSlack) t = static_cast<float>(std::clamp(elapsed_ / d, 0.0, 1.0));
    update(t);
    done_ = t >= 1.0f;
}

}  // namespace engine
