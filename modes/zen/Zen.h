#pragma once
// Zen: thirty seconds to tap as many dark tiles as you can. Classic's resting board, but six
// dark tiles come back on top once tapped, so it never runs out; the clock counts down from
// the first tap and the most taps of a run is the record.

#include "framework/RestingBoardLayer.h"

class Zen : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Zen>(); }
    Zen();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
};
