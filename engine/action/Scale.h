/*
 * Scaling to a fixed value, and scaling by a factor built on top of it by replacing the end values
 * at the start.
 */
#pragma once
#include "engine/action/Action.h"

namespace engine {

class ScaleTo : public IntervalAction {
public:
    static Ptr<ScaleTo> create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor) { return make<ScaleBy>(duration, factor); }
    // The factor only fills the end values until startWithTarget() works out the real ones.
    ScaleBy(float duration, float factor) : ScaleTo(duration, factor, factor), factor_(factor) {}
    void startWithTarget(Node* target) override;
    // Undoes the factor by its inverse: 2 is reversed by 0.5.
    Ptr<FiniteTimeAction> reverse() const override { return create(duration(), 1.0f / factor_); }

private:
    float factor_;
};

}  // namespace engine
