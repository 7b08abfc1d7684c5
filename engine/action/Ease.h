/*
 * Wraps an action so that it keeps its length but changes its pace, with subclasses supplying just
 * the curve.
 */
#pragma once
#include "engine/action/Action.h"

namespace engine {

// Runs its inner action on a bent clock: the inner action sees curve(t) instead of t.
class Ease : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    // The base is initialised before inner_, so the duration is read before the pointer is moved
    // away.
    explicit Ease(Ptr<FiniteTimeAction> inner) : IntervalAction(inner->duration()), inner_(std::move(inner)) {}
    virtual float curve(float t) const = 0;

private:
    Ptr<FiniteTimeAction> inner_;
};

// t^rate: slow start.
class EaseIn : public Ease {
public:
    static Ptr<EaseIn> create(Ptr<FiniteTimeAction> inner, float rate) { return make<EaseIn>(std::move(inner), rate); }
    EaseIn(Ptr<FiniteTimeAction> inner, float rate) : Ease(std::move(inner)), rate_(rate) {}

protected:
    // With rate 2, half the time gives 0.25 of the way; a rate of 1 leaves the pace as it was.
    float curve(float t) const override;

private:
    float rate_;
};

// Starts slowly and ends fast: half the time gives about 0.29 of the way.
class EaseSineIn : public Ease {
public:
    static Ptr<EaseSineIn> create(Ptr<FiniteTimeAction> inner) { return make<EaseSineIn>(std::move(inner)); }
    explicit EaseSineIn(Ptr<FiniteTimeAction> inner) : Ease(std::move(inner)) {}

protected:
    float curve(float t) const override;
};

// Starts fast and slows to the end: half the time gives about 0.71 of the way.
class EaseSineOut : public Ease {
public:
    static Ptr<EaseSineOut> create(Ptr<FiniteTimeAction> inner) { return make<EaseSineOut>(std::move(inner)); }
    explicit EaseSineOut(Ptr<FiniteTimeAction> inner) : Ease(std::move(inner)) {}

protected:
    float curve(float t) const override;
};

}  // namespace engine
