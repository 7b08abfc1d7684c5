#pragma once
// Triple: Double on a finer board, six columns and rows a sixth of the screen high, with
// three dark tiles in three different columns of every row. The speed grows to ten and stays.

#include <vector>

#include "framework/ScrollingBoardLayer.h"

class Triple : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Triple>(); }
    Triple();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // A row's three columns, each drawn until it differs from those before it.
    std::vector<int> rowColumns() const;
    engine::Transition againTransition() const override { return engine::Transition::fade(0); }
};
