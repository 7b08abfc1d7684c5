#pragma once
#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves add up: several move-bys on one node at once all apply, and when the last of them
// ends the node stands exactly at its start plus the sum of their deltas.
class MoveBy : public IntervalAction {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ptr<FiniteTimeAction> reverse() const override { return create(duration(), delta_ * -1.0f); }

private:
    Vec2 delta_, applied_;
};

class MoveTo : public IntervalAction {
public:
    static Ptr<MoveTo> create(float duration, Vec2 end) { return make<MoveTo>(duration, end); }
    MoveTo(float duration, Vec2 end) : IntervalAction(duration), end_(end) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, end_;
};

}  // namespace engine
