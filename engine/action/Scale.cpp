/*
 * Scales each axis in a straight line from the scale found at the start.
 */
#include "engine/action/Scale.h"

#include "engine/scene/Node.h"

namespace engine {

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target()) return;
    if (t >= 1.0f) {
        target()->setScaleX(endX_);
        target()->setScaleY(endY_);
        return;
    }
    target()->setScaleX(startX_ + (endX_ - startX_) * t);
    target()->setScaleY(startY_ + (endY_ - startY_) * t);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is worked out anew at each start, so repeats multiply: factor 1.5 takes 2 to 3, then
    // 3 to 4.5.
    endX_ = startX_ * factor_;
    endY_ = startY_ * factor_;
}

}  // namespace engine
