#pragma once
// A board that rests between taps: the current row is the second from the bottom, a correct
// tap greys its dark tile and slides the whole board one row on, a tap on white well inside
// the current row ends the run.
//
// A resting mode hands its values to the constructor, as a scrolling one does, and
// overrides only the steps its rules change.

#include <string>
#include <vector>

#include "framework/BoardLayer.h"

// The values a resting mode plays by.
struct RestingRules {
    ModeIdentity mode;
    int goal = 50;             // dark tiles of the run, one per row
    int touchTolerance = 150;  // how far beside a tile (and around the row bands) a tap counts
    int innerMargin = 30;      // how far inside the current row a tap on white must be to lose
    float moveDuration = 0.15f;
    int columns = 4;
    int rowsOnScreen = 4;
    float timeLimit = 0;
    std::vector<std::string> effects = {"click.mp3", "over.mp3", "error_piano.m4a", "cheer.mp3", "newBest.wav"};
    engine::Color4B startRowColour = {255, 255, 0, 255};
    engine::Color4B finishColour = {0, 112, 238, 255};
};

class RestingBoardLayer : public BoardLayer {
protected:
    explicit RestingBoardLayer(RestingRules rules);

    void startValues() override;
    // The grid, the goal's dark rows over the start row, the finish panel above them.
    void CreateTiles() override;
    void addHorizontalGridLines();

    void pressed(engine::Vec2 p, int id) override;
    // The banded hit test, for a touch in board coordinates.
    virtual void judgeTouch(engine::Vec2 p);
    // A tap on white inside the current row.
    virtual void wrongTile(engine::Vec2 p);
    // The note, the count, the goal, the start, the row advance.
    void Moved() override;

    const RestingRules _rules;
    float _moveDuration = 0.15f;
    int _innerMargin = 30;
    int _tilesGoal = 50;
};
