#pragma once
// A call that a run repeats, every frame or every few seconds, from when it is started until
// the run ends: the run owns it and stops it with its end, so no mode has to remember to.

#include <string>
#include <utility>

#include "engine/scene/Node.h"

class RunTimer {
public:
    // `name` is the schedule's on `owner`, unique among its schedules.
    RunTimer(engine::Node& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    RunTimer(const RunTimer&) = delete;
    RunTimer& operator=(const RunTimer&) = delete;

    // A template, so that the schedule holds the call itself: one indirect call a tick.
    template <class Call>
    void start(Call call, float interval = 0) {
        owner_.schedule(name_, [call = std::move(call)](float) { call(); }, interval);
        running_ = true;
    }
    void stop() {
        if (running_) owner_.unschedule(name_);
        running_ = false;
    }
    bool running() const { return running_; }

private:
    engine::Node& owner_;
    std::string name_;
    bool running_ = false;
};
