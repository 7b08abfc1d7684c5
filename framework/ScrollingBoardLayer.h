#pragma once
// A board that scrolls by itself. From the first correct tap every tile slides down a little
// each tick, a little faster every time; a tapped tile that has left the bottom comes back as
// a new dark tile above the top, so the board never ends and never holds more than its few
// rows. A dark tile that leaves untapped, or a tap far from every tile, ends the run. The
// score is the number of correct taps.
//
// A scrolling mode hands its values to the constructor, with its own procedures for the steps
// its rules change (what its special tiles do, how its speed moves), and overrides the rows
// it makes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/BoardLayer.h"
#include "framework/BoxJudge.h"
#include "framework/MultiTileJudge.h"

// The values a scrolling mode plays by.
struct ScrollingRules {
    ModeIdentity mode;
    float speed = 15;               // units every tile moves in the first tick
    float speedIncrement = 0.005f;  // added after every tick, without bound
    int touchTolerance = 100;       // how far outside a tile a tap still counts for it
    std::optional<int> touchToleranceY = {};  // below and above a tile, where it differs from the sides
    int columns = 4;                // tiles are W/columns wide
    int rowsOnScreen = 4;           // and H/rowsOnScreen high
    int darkRows = 6;               // dark rows of a fresh board, above the start row
    float startLabelSize = 50;
    float timeLimit = 0;            // seconds from the first tap; 0: no limit
    std::vector<std::string> effects = {"click.mp3", "error_piano.m4a", "newBest.wav"};
    int gridZ = 6;                  // of the lines between the columns
    bool errorTile = true;          // false: a tap on white is not shown by the red tile
    // Where tiles lie side by side, a tap within reach of several goes to the one under it;
    // on white, and always when false, to the first in the board's order.
    bool tileUnderTapWins = false;
    engine::Rect area = {};         // of the layer the board covers; empty: the whole window
    Travel travel = Travel::Down;
    // Several dark tiles a row, for several fingers: the rows' rule instead of one tile a row.
    std::optional<MultiTileRules> multiTile = {};

    // --- the steps a mode takes its own way; each one left empty is the shared step ---
    // A touch inside a tile's box, true when it settles the touch (shared: a live tile is hit).
    std::function<bool(Tile& tile, engine::Vec2 p)> touchedTile = {};
    // A touch that no tile's box holds (shared: the run ends, the cell blinks red).
    std::function<void(engine::Vec2 p)> wrongTap = {};
    // The speed after a step (shared: changeSpeed).
    std::function<void()> changeSpeed = {};
};

class ScrollingBoardLayer : public BoardLayer {
protected:
    explicit ScrollingBoardLayer(ScrollingRules rules);
    // The help of every board of several tiles a row: white tiles, what the mode's rows hold,
    // and several fingers.
    static HelpText multiTileHelp(Texts rows);

    // --- building ---
    void startValues() override;
    void CreateTiles() override;
    // The score (or, with a time limit, the clock) at the top centre.
    void addRunLabels() override;
    // The dark rows of a fresh board, lowest first, above the start row.
    void addBoardRows();
    // A dark tile with its row line; the row lines of all tiles draw the board's moving grid.
    Tile& fillRow(int row, float along) override;
    void addRowLine(Tile& tile);

    // --- the run ---
    void Moved() override;
    // The scroll step, and the countdown where there is a time limit.
    void onFrame() override;
    void AutoMoved();
    void scrollBoard();
    // The speed grows by its increment every step, up to a multi-tile board's limit.
    void changeSpeed();
    bool hasPassedMissLine(const Tile& tile) const;
    // A tile at or past the miss line: a dark one is missed, a tapped one comes back on top.
    void rowLeftScreen(Tile& tile) override;
    // The tile comes back as a new dark row above the highest; returns the new one.
    Tile& recycle(Tile& tile);
    void tileMissed(Tile& tile);
    // How far the board slides back so that the missed tile rests on the edge it crossed.
    engine::Vec2 slideBackFor(const Tile& missed) const;

    // --- touch ---
    // The lowest live row that shows, if only in part: a tile half past the exit edge can be
    // tapped yet, one still above the board cannot.
    std::optional<float> judgedRowMiddle() const override;
    void pressed(engine::Vec2 p, int id) override;
    const BoxJudge& boxJudge() const { return box_; }

    // The countdown, for a board with a time limit.
    void Timed() { countDown(); }

    const ScrollingRules _rules;
    float _speed = 0;
    float _speedIncrement = 0;

private:
    struct Prepared {};
    ScrollingBoardLayer(ScrollingRules rules, Prepared);

    // The rule of a board of several tiles a row; none for one tile a row.
    std::optional<MultiTileJudge> multi_;
    BoxJudge box_;
    // The tiles one scroll step found past the miss line; kept to spare an allocation a tick.
    std::vector<Tile*> passed_;
};
