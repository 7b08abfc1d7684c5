#pragma once
// Arcade: the endless board that scrolls faster and faster until a dark tile slips past or a
// tap lands on white. The most correct taps of a run is the record.

#include "framework/ScrollingBoardLayer.h"

class Arcade : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Arcade>(); }
    Arcade();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
};
