#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Ticks are 1/60 s; a delay of 1.6 s must fire on tick 96, not 97, despite rounding.
constexpr double kSlack = 1e-6;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& name, Call call, float interval, float delay,
                         int repeats) {
    unschedule(target, name);
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->name = name;
    e->call = std::move(call);
    e->interval = interval;
    // A per-frame call runs on the next tick; an interval call after its interval.
    e->untilNext = delay > 0 ? delay : interval;
    e->repeatsLeft = repeats;
    entries_.push_back(e);
    byTarget_.emplace(target, e);
}

void Scheduler::unschedule(Node* target, const std::string& name) {
    auto [lo, hi] = byTarget_.equal_range(target);
    for (auto it = lo; it != hi; ++it) {
        if (it->second->name == name) {
            it->second->cancelled = true;
            byTarget_.erase(it);
            break;
        }
    }
}

void Scheduler::unscheduleAll(Node* target) {
    auto [lo, hi] = byTarget_.equal_range(target);
    for (auto it = lo; it != hi; ++it) it->second->cancelled = true;
    byTarget_.erase(lo, hi);
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    auto [lo, hi] = byTarget_.equal_range(target);
    for (auto it = lo; it != hi; ++it)
        if (it->second->name == name) return true;
    return false;
}

void Scheduler::unscheduleEverything() {
    for (auto& e : entries_) e->cancelled = true;
    byTarget_.clear();
    entries_.clear();
}

void Scheduler::update(float dt) {
    // Calls added during this tick wait for the next one; removed ones are skipped.
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
        if (e->cancelled || !e->target->isRunning() || e->target->isHeld()) continue;
        e->untilNext -= dt;
        if (e->untilNext > kSlack) continue;
        const bool last = e->repeatsLeft == 0;
        if (e->repeatsLeft > 0) --e->repeatsLeft;
        if (last) {
            // Unschedule first: the call may schedule the same name again.
            unschedule(e->target.get(), e->name);
        } else {
            e->untilNext += e->interval > 0 ? e->interval : 0;
            if (e->untilNext <= kSlack) e->untilNext = 0;
        }
        Ptr<Node> keepAlive = e->target;
        Call call = e->call;  // survives the entry being replaced from inside the call
        call(e->interval > 0 ? static_cast<float>(e->interval) : dt);
    }
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

}  // namespace engine
