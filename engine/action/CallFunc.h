/*
 * Runs a callback as an action of no length, so it can stand between timed parts of a sequence.
 */
#pragma once
#include <functional>

#include "engine/action/Action.h"

namespace engine {

// Calls back once, with the node the action runs on.
class CallFunc : public IntervalAction {
public:
    using Callback = std::function<void(Node*)>;
    static Ptr<CallFunc> create(Callback cb) { return make<CallFunc>(std::move(cb)); }
    explicit CallFunc(Callback cb) : IntervalAction(0), callback_(std::move(cb)) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        called_ = false;
    }
    void update(float t) override {
        if (t < 1.0f || called_ || !target()) return;
        // Set before the call, so an update from inside the callback cannot call it again;
        // startWithTarget() clears it for the next run.
        called_ = true;
        Ptr<Node> keep(target());
        callback_(target());
    }

private:
    Callback callback_;
    bool called_ = false;
};

}  // namespace engine
