#pragma once
// Steps every running action once per tick. Actions of a node advance only while the node is
// in the running scene and not held; stopping actions from inside an action's callback is safe.

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class ActionRunner {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);
    int count(const Node* target) const;
    void removeEverything();

    void update(float dt);

private:
    struct Entry {
        Ptr<Node> target;
        Ptr<Action> action;
        bool removed = false;
    };
    void finish(Entry& e);
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
