#pragma once
#include "engine/action/Action.h"

namespace engine {

// Turns the node off and on `times` times; afterwards it is as visible as it was before.
class Blink : public IntervalAction {
public:
    static Ptr<Blink> create(float duration, int times) { return make<Blink>(duration, times); }
    Blink(float duration, int times) : IntervalAction(duration), times_(times) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_;
    bool wasVisible_ = true;
};

}  // namespace engine
