#pragma once
// Colorful: Classic's race of fifty tiles on a grey board, each tile in one of four bright
// colours drawn at random. Only six dark tiles exist; they come back on top until the finish
// panel is near.

#include "framework/RestingBoardLayer.h"

class Colorful : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Colorful>(); }
    Colorful();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // The winning panel in four coloured bands.
};
