#pragma once
// Amazing: Arcade on a finer board. Six columns and rows a sixth of the screen high: smaller
// tiles, more rows a second at the same speed, and a tighter margin around each tile.

#include "framework/ScrollingBoardLayer.h"

class Amazing : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Amazing>(); }
    Amazing();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    engine::Transition againTransition() const override { return engine::Transition::fade(0); }
};
