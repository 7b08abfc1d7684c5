#pragma once
// Per-frame, per-interval and one-shot calls, keyed by (target node, name). Calls of a node
// run only while the node is in the running scene and not held. Scheduling and unscheduling
// from inside a call is safe: a call removed during a tick does not run later in that tick.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Scheduler {
public:
    using Call = std::function<void(float dt)>;

    // interval 0: every tick. repeats < 0: for ever; 0: once.
    void schedule(Node* target, const std::string& name, Call call, float interval, float delay,
                  int repeats);
    void unschedule(Node* target, const std::string& name);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& name) const;
    void unscheduleEverything();

    // Advances every call of a running target by dt.
    void update(float dt);

private:
    struct Entry {
        Ptr<Node> target;
        std::string name;
        Call call;
        double interval = 0;
        double untilNext = 0;
        int repeatsLeft = -1;
        bool cancelled = false;
    };
    // Insertion order is run order.
    std::vector<std::shared_ptr<Entry>> entries_;
    std::multimap<const Node*, std::shared_ptr<Entry>> byTarget_;
};

}  // namespace engine
