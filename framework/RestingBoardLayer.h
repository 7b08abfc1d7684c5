#pragma once
// A board that rests between taps: the current row lies between H/4 and H/2, a correct tap
// greys its dark tile and slides the whole board down one row, a tap on white well inside
// the current row ends the run.

#include "framework/ModeLayer.h"

class RestingBoardLayer : public ModeLayer {
public:
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;

protected:
    // The banded hit test, for a touch in layer coordinates.
    virtual void judgeTouch(engine::Vec2 p);
    // A tap on white inside the current row.
    virtual void wrongTile(engine::Vec2 p);
    // Classic's: the note, the count, the start, the row advance.
    void Moved() override;
    // Every node of the board slides down one row.
    void advanceBoard();

    virtual void Timed() {}

    float _moveDuration = 0.15f;
    int _innerMargin = 30;
    int _tilesGoal = 50;
};
