#pragma once
// Double: every row of the endless board holds two dark tiles, never side by side, for two
// fingers at once. Each tile scores one; a tile let through or a tap on white ends the run.

#include <vector>

#include "framework/ScrollingBoardLayer.h"

class Double : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Double>(); }
    Double();

    // The partner's column for a leader in `leader`; only the edge columns have a choice.
    static int partnerColumn(int leader);
    // A row's columns: the leader's drawn, then its partner's.
    static std::vector<int> rowColumns();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
};
