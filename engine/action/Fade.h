/*
 * Two opposite fades between fixed ends, each the reverse of the other with the same duration.
 */
#pragma once
#include "engine/action/Action.h"

namespace engine {

// Opacity from 0 up to 255.
class FadeIn : public IntervalAction {
public:
    static Ptr<FadeIn> create(float duration) { return make<FadeIn>(duration); }
    explicit FadeIn(float duration) : IntervalAction(duration) {}
    void update(float t) override;
    // Defined in the .cpp because FadeOut is declared only further down, while FadeOut can already
    // use FadeIn here.
    Ptr<FiniteTimeAction> reverse() const override;
};

// Opacity from 255 down to 0.
class FadeOut : public IntervalAction {
public:
    static Ptr<FadeOut> create(float duration) { return make<FadeOut>(duration); }
    explicit FadeOut(float duration) : IntervalAction(duration) {}
    void update(float t) override;
    Ptr<FiniteTimeAction> reverse() const override { return FadeIn::create(duration()); }
};

}  // namespace engine
