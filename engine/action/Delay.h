/*
 * Waits by doing nothing in update() while the base class counts the time; its reverse is an equal
 * wait.
 */
#pragma once
#include "engine/action/Action.h"

namespace engine {

class DelayTime : public IntervalAction {
public:
    static Ptr<DelayTime> create(float duration) { return make<DelayTime>(duration); }
    explicit DelayTime(float duration) : IntervalAction(duration) {}
    void update(float) override {}
    Ptr<FiniteTimeAction> reverse() const override { return create(duration()); }
};

}  // namespace engine
