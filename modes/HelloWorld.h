#pragma once
// Classic: tap fifty dark tiles as fast as you can; the clock starts with the first tap and
// the lowest time is the record.

#include "framework/RestingBoardLayer.h"
#include "framework/TimeText.h"

class HelloWorld : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<HelloWorld>(); }

protected:
    void Wbody() override;
    void CreateTiles() override;
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    void Timed() override;
    void Win() override;
    void GameOver() override;
    void removeRunLabels() override;

    engine::Label* _timeLabel = nullptr;
    engine::Label* _minuteLabel = nullptr;
    engine::Label* _colonLabel = nullptr;
    engine::Label* _secondMarkLabel = nullptr;
    float _totalTime = 0;
    float _best = 600;

private:
    void removeClock();
    TimeLabels clock() const { return {_minuteLabel, _colonLabel, _timeLabel, _secondMarkLabel}; }
};
