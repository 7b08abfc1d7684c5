#pragma once
// Relay: an endless resting board against ten seconds a leg. Each leg of taps fills the bar
// along the top; the tap after a full leg puts ten seconds back on the clock, and the run
// goes on until the clock runs out or a tap lands on white. The most taps of a run is the
// record.

#include "framework/RestingBoardLayer.h"

class Relay : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Relay>(); }
    Relay();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    // The leg bar with its shadow, the bonus pop-up, and the clock: seconds and mark, green.
    void addRunLabels() override;
    void Moved() override;
    void onFrame() override { Timed(); }
    // The countdown, its colour running from green through yellow to red.
    void Timed();
    void removeClockLabels() override;
    engine::Transition againTransition() const override { return engine::Transition::fade(0); }

    // The leg: counted before it is added to, so a leg is 51 taps and the refill comes with
    // the first tap of the next one.
    void countLeg();
    void newLeg();

    int _legCount = 0;
    float _barScale = 0;
    engine::ColorRect* _progressBar = nullptr;
    engine::Label* _bonusLabel = nullptr;
    // The clock's seconds are ModeLayer's `_clockLabel`; the mark sits to their right.
    engine::Label* _secondMarkLabel = nullptr;
};
