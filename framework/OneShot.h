#pragma once
// A step a layer takes once, a while from now, held by a typed handle instead of a schedule's
// name. Unlike RunTimer it is not stopped by the run's end: the steps that run past the end on
// purpose (a banner sliding out, the panel coming up) are these. Started again before it has
// run, the step is put off to the new delay; the layer's cleanup drops it with its others.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

class OneShot {
public:
    explicit OneShot(engine::Node& owner);
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;

    void start(std::function<void()> step, float delay) { owner_.scheduleOnce(name_, std::move(step), delay); }

private:
    engine::Node& owner_;
    std::string name_;  // of the schedule on `owner`, this handle's alone
};
