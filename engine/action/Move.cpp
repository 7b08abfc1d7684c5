/*
 * Moves a node by steps that add up or to a fixed point.
 */
#include "engine/action/Move.h"

#include "engine/scene/Node.h"

namespace engine {

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    applied_ = {};
    target->moveBegan(delta_);
}

void MoveBy::update(float t) {
    if (!target()) return;
    const Vec2 want = t >= 1.0f ? delta_ : delta_ * t;
    // Only the part not yet applied is added: for a delta of 100, t 0.25 and then 0.5 give two
    // steps of 25, leaving room for other moves.
    target()->moveStep(want - applied_);
    applied_ = want;
}

void MoveBy::stop() {
    if (Node* t = target()) t->moveEnded(delta_ - applied_);
    IntervalAction::stop();
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    if (!target()) return;
    target()->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
