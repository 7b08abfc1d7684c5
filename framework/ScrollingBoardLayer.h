#pragma once
// A board that scrolls by itself. From the first correct tap every tile slides down a little
// each tick, a little faster every time; a tapped tile that has left the bottom comes back as
// a new dark tile above the top, so the board never ends and never holds more than its few
// rows. A dark tile that leaves untapped, or a tap far from every tile, ends the run. The
// score is the number of correct taps.
//
// A scrolling mode hands its values to the constructor and overrides only the steps its
// rules change: the rows it makes, what its special tiles do, how its speed moves.

#include <string>
#include <utility>
#include <vector>

#include "framework/ModeLayer.h"

namespace engine {
class Label;
}  // namespace engine

class ScorePanel;

// The values a scrolling mode plays by.
struct ScrollingRules {
    int modeNumber = 0;             // the N of "bestNumModeN" and "beginnerModeN_v4_12"
    float speed = 15;               // units every tile moves in the first tick
    float speedIncrement = 0.005f;  // added after every tick, without bound
    int touchTolerance = 100;       // how far outside a tile a tap still counts for it
    int columns = 4;                // tiles are W/columns wide
    int rowsOnScreen = 4;           // and H/rowsOnScreen high
    int darkRows = 6;               // dark rows of a fresh board, above the start row
    float startLabelSize = 50;
    float timeLimit = 0;            // seconds from the first tap; 0: no limit
    Texts helpLine = {};            // the help panel's second line
    float helpLineSizeEn = 29, helpLineSizeZh = 34;
    Texts title = {};               // of both result panels
    engine::Color4B winColour = {};  // the panel after a miss or a time-out
};

class ScrollingBoardLayer : public ModeLayer {
public:
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;

protected:
    explicit ScrollingBoardLayer(ScrollingRules rules);

    // --- building ---
    void Wbody() override;
    void CreateTiles() override;
    // The score (or, with a time limit, the clock) at the top centre on its backdrop.
    virtual void addScoreLabels();
    virtual void addHelp();
    // The dark rows of a fresh board, lowest first, above the start row.
    virtual void addBoardRows();
    // A row that comes in above the top as an old one leaves below.
    virtual void addNewRow(float y);
    // A dark tile with its row line; the row lines of all tiles draw the board's moving grid.
    engine::ColorRect* addRowTile(int column, float y);
    engine::Size tileSize() const;

    // --- the run ---
    void Moved() override;
    // Everything that runs every tick from the first correct tap.
    virtual void startPerFrameWork();
    void stopPerFrameWork() override;
    virtual void AutoMoved();
    virtual void scrollBoard();
    virtual void changeSpeed();
    virtual bool hasPassedMissLine(const engine::Node& tile) const;
    // A tile at or past the miss line: a dark one is missed, a tapped one comes back on top.
    virtual void tilePassedMissLine(engine::Node* tile);
    void recycle(engine::Node* tile);
    void removeTile(engine::Node* tile);
    void tileMissed(engine::Node* tile);
    // How far the board slides back so that the missed tile rests on the edge it crossed.
    virtual engine::Vec2 slideBackFor(const engine::Node& missed) const;

    // --- touch ---
    virtual void judgeTouch(engine::Vec2 p);
    virtual bool boxHolds(const engine::Node& tile, engine::Vec2 p) const;
    // A touch inside a tile's box. True when it settles the touch.
    virtual bool touchedTile(engine::Node* tile, engine::Vec2 p);
    // A touch that no tile's box holds.
    virtual void wrongTap(engine::Vec2 p);
    virtual engine::Vec2 errorTileAt(engine::Vec2 p) const;
    void removeRunLabels() override;

    // --- a time limit (none in the plain scrolling modes) ---
    bool hasTimeLimit() const { return _rules.timeLimit > 0; }
    // The countdown, for a board with a time limit.
    virtual void Timed() { countDown(); }

    // --- the end ---
    void Win() override;
    void GameOver() override;
    void showScorePanel(engine::Color4B background, bool lost);
    // What a mode adds to a score panel before its buttons.
    virtual void dressPanel(engine::ColorRect& /*panel*/, ScorePanel& /*numbers*/, bool /*lost*/) {}

    const ScrollingRules _rules;
    float _speed = 0;
    float _speedIncrement = 0;
    int _best = 0;
    engine::Label* _scoreLabel = nullptr;

private:
    // The tiles one scroll step found past the miss line; kept to spare an allocation a tick.
    std::vector<engine::Ptr<engine::Node>> passed_;
};
