#pragma once
// Classic: tap fifty dark tiles as fast as you can; the clock starts with the first tap and
// the lowest time is the record.

#include "framework/RestingBoardLayer.h"

class Classic : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Classic>(); }
    Classic();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
};
