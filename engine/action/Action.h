#pragma once
// Actions change a node over time. Interval actions map the time since they started onto a
// progress t from 0 to 1 and apply update(t); composites (sequence, spawn, easing, repeat)
// drive their parts through the same update(t), so a tick is always exactly 1/60 s of
// every running action.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is stopped.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    // t in [0, 1]; the action's state at that fraction of its duration.
    virtual void update(float t) = 0;
    // A fresh action that undoes this one (where the action has an inverse).
    virtual Ptr<FiniteTimeAction> reverse() const { return nullptr; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

private:
    float duration_;
};

class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double elapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
