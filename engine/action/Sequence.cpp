/*
 * Composite actions that drive their parts through update(t): Sequence plays them one after
 * another, Spawn all at once, and RepeatForever restarts one part without end. Each turns its
 * progress or elapsed time into a part's own t, finishes the part with exactly 1, then stops it. A
 * part may run a callback that stops the whole composite, which clears the target, so the target
 * is checked again after such updates.
 */
#include "engine/action/Sequence.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr double kSlack = 1e-6;

float totalDuration(const std::vector<Ptr<FiniteTimeAction>>& parts) {
    double sum = 0;
    for (const auto& p : parts) sum += p->duration();
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<Ptr<FiniteTimeAction>>& parts) {
    float longest = 0;
    for (const auto& p : parts) longest = std::max(longest, p->duration());
    return longest;
}
}  // namespace

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> parts)
    : IntervalAction(totalDuration(parts)), parts_(std::move(parts)) {
    double at = 0;
    for (const auto& p : parts_) {
        // Parts of 0.5, 0 and 1 seconds start at 0, 0.5 and 0.5.
        starts_.push_back(at);
        at += p->duration();
    }
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    // At the end the time is pushed a second past the total, so rounding in the sums cannot leave
    // a last part unfinished.
    const double now = t >= 1.0f ? duration() + 1.0 : static_cast<double>(t) * duration();
    while (current_ < parts_.size()) {
        Node* node = target();
        if (!node) return;  // a part's callback stopped us
        Ptr<FiniteTimeAction> part = parts_[current_];
        const double start = starts_[current_], length = part->duration();
        if (!currentStarted_) {
            part->startWithTarget(node);
            currentStarted_ = true;
        }
        // The loop goes on after a finished part, so one long tick can complete several parts and
        // start the next, none of them skipped.
        if (now >= start + length - kSlack) {
            part->update(1.0f);
            if (!target()) return;
            part->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // A part of 2 seconds starting at 1 gets t 0.25 at time 1.5.
        part->update(length > 0 ? static_cast<float>((now - start) / length) : 1.0f);
        return;
    }
}

void Sequence::stop() {
    if (current_ < parts_.size() && currentStarted_) parts_[current_]->stop();
    currentStarted_ = false;
    // Past the last part, so a later update finds nothing to run until the sequence is started
    // again.
    current_ = parts_.size();
    IntervalAction::stop();
}

Ptr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<Ptr<FiniteTimeAction>> back;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        Ptr<FiniteTimeAction> r = (*it)->reverse();
        // One part without an inverse leaves the whole sequence without one.
        if (!r) return nullptr;
        back.push_back(r);
    }
    return make<Sequence>(std::move(back));
}

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> parts)
    : IntervalAction(longestDuration(parts)), parts_(std::move(parts)), running_(parts_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->startWithTarget(target);
        running_[i] = true;
    }
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        if (!target()) return;
        Ptr<FiniteTimeAction> part = parts_[i];
        const double length = part->duration();
        // Shorter parts end on their own time: in a 2 second spawn, a 1 second part is finished
        // and stopped at t 0.5.
        const bool ends = t >= 1.0f || now >= length - kSlack;
        part->update(ends ? 1.0f : static_cast<float>(now / length));
        // Checked again because the update may have stopped the spawn, and stop() has then already
        // stopped this part.
        if (ends && running_[i] && target()) {
            part->stop();
            running_[i] = false;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (running_[i]) parts_[i]->stop();
        running_[i] = false;
    }
    IntervalAction::stop();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    part_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const double length = part_->duration();
    elapsed_ += dt;
    // A part of no length runs once per step; the loop below would never use up the time.
    if (length <= 0) {
        part_->update(1.0f);
        if (!target()) return;
        part_->stop();
        part_->startWithTarget(target());
        return;
    }
    while (elapsed_ >= length - kSlack) {
        part_->update(1.0f);
        if (!target()) return;
        part_->stop();
        // Subtracting keeps the remainder: with length 0.5 and 1.2 elapsed, two rounds end and the
        // third stands at t 0.4.
        elapsed_ -= length;
        part_->startWithTarget(target());
    }
    // The slack can end a round slightly early and leave a tiny negative time, hence the lower
    // bound.
    part_->update(static_cast<float>(std::max(0.0, elapsed_) / length));
}

void RepeatForever::stop() {
    if (target()) part_->stop();
    Action::stop();
}

}  // namespace engine
