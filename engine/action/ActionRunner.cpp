/*
 * Keeps the list of running actions and steps them in the order they were added. Ending an action
 * only marks its entry and stops it; update drops marked entries after its pass. Since step and
 * stop can call back into the runner, most loops walk a copy of the list, whose shared entries
 * still show a removal made meanwhile.
 */
#include "engine/action/ActionRunner.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::add(Action* action, Node* target) {
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->action = action;
    entries_.push_back(e);
    action->startWithTarget(target);
}

void ActionRunner::finish(Entry& e) {
    if (e.removed) return;
    // Marked before stop(), so a nested call for the same entry returns at once and stop() runs
    // only once.
    e.removed = true;
    Ptr<Action> keep = e.action;
    keep->stop();
}

void ActionRunner::remove(Action* action) {
    for (auto& e : entries_)
        if (e->action.get() == action) finish(*e);
}

void ActionRunner::removeAll(Node* target) {
    const auto snapshot = entries_;
    for (auto& e : snapshot)
        if (e->target.get() == target) finish(*e);
}

void ActionRunner::removeByTag(Node* target, int tag) {
    const auto snapshot = entries_;
    for (auto& e : snapshot)
        if (!e->removed && e->target.get() == target && e->action->tag() == tag) {
            finish(*e);
            return;
        }
}

int ActionRunner::count(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->removed && e->target.get() == target;
    }));
}

void ActionRunner::removeEverything() {
    const auto snapshot = entries_;
    for (auto& e : snapshot) finish(*e);
    entries_.clear();
}

void ActionRunner::update(float dt) {
    // An action added during this pass is not in the copy and takes its first step in the next
    // update.
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
        if (e->removed || !e->target->isRunning() || e->target->isHeld()) continue;
        Ptr<Action> action = e->action;
        action->step(dt);
        if (!e->removed && action->isDone()) finish(*e);
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

}  // namespace engine
