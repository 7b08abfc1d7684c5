#pragma once
#include <cstdint>

#include "engine/action/Action.h"

namespace engine {

// A fade runs from the opacity the node has when it starts: a half-lit layer fading out
// never flashes to full opacity first.
class Fade : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Fade(float duration, std::uint8_t to) : IntervalAction(duration), to_(to) {}

private:
    std::uint8_t from_ = 0, to_;
};

// Opacity up to 255.
class FadeIn : public Fade {
public:
    static Ptr<FadeIn> create(float duration) { return make<FadeIn>(duration); }
    explicit FadeIn(float duration) : Fade(duration, 255) {}
    Ptr<FiniteTimeAction> reverse() const override;
};

// Opacity down to 0.
class FadeOut : public Fade {
public:
    static Ptr<FadeOut> create(float duration) { return make<FadeOut>(duration); }
    explicit FadeOut(float duration) : Fade(duration, 0) {}
    Ptr<FiniteTimeAction> reverse() const override { return FadeIn::create(duration()); }
};

}  // namespace engine
