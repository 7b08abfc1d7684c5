#pragma once
// Triple: Double on a finer board, six columns and rows a sixth of the screen high, with
// three dark tiles in three different columns of every row. The speed grows to ten and stays.

#include "framework/MultiTileBoardLayer.h"

class Triple : public MultiTileBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Triple>(); }
    Triple();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    std::vector<int> rowColumns() override;
    engine::Transition againTransition() const override { return engine::Transition::fade(0); }
};
