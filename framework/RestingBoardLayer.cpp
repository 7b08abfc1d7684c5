/*
 * Plays a board that moves on one row for each correct tap. A touch goes to _judge, which answers
 * through the three hooks set in the constructor; Moved then carries out a correct tap, from the
 * note and the score to the goal test and the advance. Rows are either laid out whole or recycled
 * from below, and an optional clock is stepped each frame.
 */
#include "framework/RestingBoardLayer.h"

#include "engine/log/Log.h"
#include "framework/Random.h"

using namespace engine;

// The base is built first and reads `rules` before it is moved into _rules. The judge reads
// _rules, so _rules must stay declared ahead of _judge.
RestingBoardLayer::RestingBoardLayer(RestingRules rules)
    : BoardLayer(rules.mode, {.shape = {.area = {}, .columns = rules.columns, .rowsOnScreen = rules.rowsOnScreen},
                              .touchTolerance = rules.touchTolerance,
                              .startLabelSize = rules.startLabelSize,
                              .timeLimit = rules.timeLimit,
                              .effects = rules.effects,
                              .ground = rules.ground,
                              .startText = rules.startText,
                              .tileColour = rules.tileColour}),
      _rules(std::move(rules)),
      _judge({.tolerance = static_cast<float>(_rules.touchTolerance),
              .innerMargin = static_cast<float>(_rules.innerMargin),
              .logTouches = _rules.logTouches}) {
    _judge.hit = [this](Tile& tile) { hitTile(tile); };
    _judge.wrong = [this](Vec2 p) { wrongTile(p); };
    _judge.ended = [this] { return runEnded(); };
}

void RestingBoardLayer::startValues() {
    // _rules is const; these two are the copies that can change.
    _moveDuration = _rules.moveDuration;
    _tilesGoal = _rules.goal;
}

void RestingBoardLayer::CreateTiles() {
    addVerticalGridLines();
    addHorizontalGridLines();
    layRows();
    addErrorTile();
}

void RestingBoardLayer::layRows() {
    // A goal of 50 laid out whole gives dark rows 1 to 50 and the finish at row 51. With 6 dark
    // rows only rows 1 to 6 are laid, and the finish comes later.
    const int rows = recycles() ? _rules.darkRows : _tilesGoal;
    for (int r = 1; r <= rows; ++r) {
        const Tile& tile = fillRow(r, static_cast<float>(r) * board().rowHeight());
        if (_rules.logColumns) log::write("-- %d --", tile.column());
    }
    addStartLabel(*board().tiles().front());
    board().addRow(TileKind::StartRow, 0, _rules.startRowColour, _rules.startRowZ);
    if (!recycles()) board().addRow(TileKind::Finish, _tilesGoal + 1, _rules.finishColour);
}

void RestingBoardLayer::bringInFinishPanel() {
    // The first row above the screen. With a goal of 50 and 4 rows on screen, the 48th tap finds
    // 47 advances made, so the finish lands on row 51, as in the whole layout.
    board().addRow(TileKind::Finish, board().advanced() + _rules.rowsOnScreen, _rules.finishColour);
}

void RestingBoardLayer::rowLeftScreen(Tile& tile) {
    // With two taps left the finish panel is already in, so no more dark rows go on top. A board
    // without a goal keeps recycling.
    if (recycles() && tile.kind() == TileKind::Dark && tile.isTapped() && (!hasGoal() || tapsLeft() > 2)) recycle(tile);
}

void RestingBoardLayer::recycle(Tile& tile) {
    const int column = getRandomNumber(0, _rules.columns);
    // Moving up by the number of dark rows keeps the rows unbroken: with 6 of them, row 3 comes
    // back as row 9, above row 8.
    board().renew(tile, column, tile.row() + _rules.darkRows, newTileColour());
}

void RestingBoardLayer::addHorizontalGridLines() {
    // They never move: the tiles slide beneath them by whole rows.
    const auto rows = static_cast<float>(_rules.rowsOnScreen);
    for (int j = 1; j < _rules.rowsOnScreen; ++j) {
        const Rect line = board().toLayer(Rect(0, static_cast<float>(j) * board().height() / rows, board().width(), 2));
        Ptr<ColorRect> node = ColorRect::create({0, 0, 0, 150}, line.size.width, line.size.height);
        node->setPosition(line.origin);
        addChild(node.get(), 6);
    }
}

void RestingBoardLayer::pressed(Vec2 p, int) { _judge.judge(board(), p); }

// Only the column comes from the touch; row 1 is the current row.
void RestingBoardLayer::wrongTile(Vec2 p) { wrongTapAt(board().cellCorner(board().columnAt(p.x), 1)); }

void RestingBoardLayer::Moved() {
    playNextNote();
    // Scored before the goal tests, because tapsLeft by default subtracts the score from the goal.
    _run.scoreOne();
    if (hasGoal()) {
        if (recycles() && tapsLeft() == 2) bringInFinishPanel();
        if (tapsLeft() <= 0) endRun(Outcome::Goal);
    }
    beginRun();
    advanceBoard();
}

void RestingBoardLayer::advanceBoard() {
    // The row the last advance took below the screen has left it; a mode may bring its
    // tiles back on top before this advance. The walk works on a copy for that.
    std::vector<Tile*> gone;
    for (const auto& t : board().tiles())
        if (board().rowOnScreen(*t) == -1) gone.push_back(t.get());
    for (Tile* t : gone) rowLeftScreen(*t);
    board().advance(_moveDuration, _rules.easedAdvance);
}

// --- the race clock ---

namespace {
engine::Vec2 clockTop(engine::Size win) { return {win.width / 2, win.height - 50}; }
}  // namespace

void RestingBoardLayer::addRunLabels() {
    // A countdown shows where it starts.
    if (_rules.clock != RaceClock::Way::None) _clock.addTo(*this, clockTop(_winSize), _run.timeLeft());
}

void RestingBoardLayer::onFrame() {
    if (_rules.clock == RaceClock::Way::Up) _clock.countUp(clockTop(_winSize));
    else if (_rules.clock == RaceClock::Way::Down) {
        float left = _run.timeLeft();
        _clock.countDown(left, clockTop(_winSize));
        _run.setTimeLeft(left);
    }
}

void RestingBoardLayer::removeClockLabels() {
    if (_rules.clock == RaceClock::Way::None) BoardLayer::removeClockLabels();
    else _clock.remove();
}

void RestingBoardLayer::Win() {
    // Only the labels go; elapsed keeps its value for runResult.
    _clock.remove();
    BoardLayer::Win();
}

float RestingBoardLayer::runResult() const {
    return _rules.clock == RaceClock::Way::Up ? _clock.elapsed : BoardLayer::runResult();
}
