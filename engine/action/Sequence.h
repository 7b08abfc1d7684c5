/*
 * Builds larger actions out of smaller ones. Sequence and Spawn are interval actions that hold a
 * list of parts and are driven through update, while RepeatForever holds a single part, is driven
 * through step and derives from Action directly. Progress is kept in the action object itself,
 * next to its parts, so two runs of the same object at once would overwrite each other's place.
 */
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

// Its parts one after the other.
class Sequence : public IntervalAction {
public:
    // An initializer_list gives only const access to its elements, so the pointers are copied into
    // the vector here; from then on the vector can be moved.
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> parts) {
        return make<Sequence>(std::vector<Ptr<FiniteTimeAction>>(parts));
    }
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> parts);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;
    std::size_t current_ = 0;
    // Needed beside current_, whose initial 0 is also the index of the first part and so cannot
    // tell by itself whether that part has been started.
    bool currentStarted_ = false;
};

// Its parts at the same time; it lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> parts) {
        return make<Spawn>(std::vector<Ptr<FiniteTimeAction>>(parts));
    }
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> parts);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Ptr<FiniteTimeAction>> parts_;
    // A flag for each part rather than one index as in Sequence, since parts of different lengths
    // end at different moments.
    std::vector<bool> running_;
};

// Its part again and again; never done.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> part) { return make<RepeatForever>(std::move(part)); }
    explicit RepeatForever(Ptr<FiniteTimeAction> part) : part_(std::move(part)) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // The answer never depends on elapsed_ or on the part, so the action can only be ended from
    // outside.
    bool isDone() const override { return false; }

private:
    Ptr<FiniteTimeAction> part_;
    double elapsed_ = 0;
};

}  // namespace engine
