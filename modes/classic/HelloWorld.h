#pragma once
// Classic: tap fifty dark tiles as fast as you can; the clock starts with the first tap and
// the lowest time is the record.

#include "framework/RestingBoardLayer.h"
#include "framework/TimeText.h"

class HelloWorld : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<HelloWorld>(); }
    HelloWorld();

protected:
    // Classic's board and clock with other values.
    explicit HelloWorld(RestingRules rules);
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // The clock: minutes, colon, seconds and mark at the top centre.
    void addRunLabels() override;
    void onFrame() override { Timed(); }
    void Timed();
    void Win() override;
    void removeClockLabels() override;
    // A race against the clock is scored by the time; a countdown on the same clock (Zen)
    // by the taps.
    float runResult() const override {
        return _best.kind() == RecordKind::Time ? _totalTime : RestingBoardLayer::runResult();
    }

    engine::Label* _timeLabel = nullptr;
    engine::Label* _minuteLabel = nullptr;
    engine::Label* _colonLabel = nullptr;
    engine::Label* _secondMarkLabel = nullptr;
    float _totalTime = 0;

    void removeClock();
    TimeLabels clock() const { return {_minuteLabel, _colonLabel, _timeLabel, _secondMarkLabel}; }
};
