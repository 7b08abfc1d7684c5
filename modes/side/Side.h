#pragma once
// Side: the Arcade board turned on its side. The tiles come in at the right edge and travel
// left in four lanes over a black bar at the bottom; one dark tile in each strip, faster and
// faster, until one slips past the left edge or a tap lands on white.
//
// Every run enters from the right. The again button still draws "isRight" at random, as the
// game always has, though no screen reads it.

#include "framework/ScrollingBoardLayer.h"

class Side : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Side>(); }
    Side();

    static constexpr float kBarHeight = 100;

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }

    void Wbody() override;
    void CreateTiles() override;
};
