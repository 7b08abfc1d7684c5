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
#include "framework/RaceClock.h"
#include "framework/RestingJudge.h"

// The values a resting mode plays by.
struct RestingRules {
    ModeIdentity mode;
    int goal = 50;             // dark tiles of the run, one per row; 0: no goal
    // 0: every row of the goal laid out at once, the finish panel above them. Otherwise
    // only this many dark rows, each brought back on top once it has left below, until
    // the finish panel comes in two taps before the goal.
    int darkRows = 0;
    int touchTolerance = 150;  // how far beside a tile (and around the row bands) a tap counts
    int innerMargin = 30;      // how far inside the current row a tap on white must be to lose
    float moveDuration = 0.15f;
    bool easedAdvance = true;  // sine-out; the recycling boards move evenly
    int columns = 4;
    int rowsOnScreen = 4;
    float timeLimit = 0;
    // The race clock at the top: the run's time, scored by it (Classic), or the limit counted
    // down, scored by the taps (Zen). None for a mode that shows its own labels.
    RaceClock::Way clock = RaceClock::Way::None;
    std::vector<std::string> effects = {"click.mp3", "over.mp3", "error_piano.m4a", "cheer.mp3", "newBest.wav"};
    engine::Color4B startRowColour = {255, 255, 0, 255};
    int startRowZ = 1;
    engine::Color4B finishColour = {0, 112, 238, 255};
    engine::Color4B ground = {255, 255, 255, 255};
    Texts startText = {"Start", "开始"};
    float startLabelSize = 50;
    std::function<engine::Color4B()> tileColour = {};  // none: the player's tile colour
    bool logColumns = false;  // "-- %d --" for every column drawn for the board
    bool logTouches = true;   // "!!! POSX : %.3f POSY : %.3f !!!" for every touch judged
    // Correct taps still to the goal, for a mode that counts them its own way; none: the goal
    // less the score.
    std::function<int()> tapsLeft = {};
};

class RestingBoardLayer : public BoardLayer {
protected:
    explicit RestingBoardLayer(RestingRules rules);

    void startValues() override;
    // The grid, the dark rows over the start row, the finish panel above them when the
    // board is laid out whole.
    void CreateTiles() override;
    // The board without its grid and error tile: the dark rows over the start row, with the
    // Start label, and the finish panel above them when the board is laid out whole. A mode
    // that lays its board anew for every level calls this again.
    void layRows();
    void addHorizontalGridLines();
    bool recycles() const { return _rules.darkRows > 0; }
    bool hasGoal() const { return _tilesGoal > 0; }
    // Correct taps still to the goal.
    int tapsLeft() const { return _rules.tapsLeft ? _rules.tapsLeft() : _tilesGoal - _run.score(); }
    // The finish panel, brought in above the screen.
    void bringInFinishPanel();
    // A tapped tile below the screen comes back as a fresh one on top, while the goal is
    // more than two taps away.
    void rowLeftScreen(Tile& tile) override;
    void recycle(Tile& tile);

    // The banded hit test, for a touch in board coordinates.
    void pressed(engine::Vec2 p, int id) override;
    // A tap on white inside the current row.
    void wrongTile(engine::Vec2 p);
    // The note, the count, the goal, the start, the row advance.
    void Moved() override;
    // The row advance: the rows the last one took below the screen have left it (and may come
    // back on top), then the board moves on by one row.
    void advanceBoard();

    // The race clock, for a mode that has one.
    void addRunLabels() override;
    void onFrame() override;
    void removeClockLabels() override;
    // The clock stops with the goal tap; the panel shows the time it stopped at.
    void Win() override;
    float runResult() const override;

    const RestingRules _rules;
    RaceClock _clock;
    // A mode whose row holds tiles of its own kind (ice) tells the judge how to read them.
    RestingJudge _judge;
    float _moveDuration = 0.15f;
    int _tilesGoal = 50;
};
