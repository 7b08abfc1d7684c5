#pragma once
// Rush: Arcade's endless board from a faster start with a gentler rise. What counts is not
// the taps but a gauge of tiles per second, shown every frame; its highest value is the record.

#include "framework/ScrollingBoardLayer.h"

class Rush : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Rush>(); }
    Rush();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // The gauge and its unit instead of the score.
    void addRunLabels() override;
    void onFrame() override;
    // The gauge, every frame of the run.
    void gauge();
    // `_rate` into the gauge, placed clear of its unit.
    void showRate();
    void removeRunLabels() override;
    float runResult() const override { return _rate; }

    float _elapsed = 0.1f;  // seconds, as the gauge counts them
    float _rate = 0;        // tiles per second
    engine::Label* _rateLabel = nullptr;
    engine::Label* _unitLabel = nullptr;
    float _gaugeRight = 0;  // the narrow gauge's right edge
};
