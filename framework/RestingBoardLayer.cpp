#include "framework/RestingBoardLayer.h"

#include "engine/log/Log.h"
#include "framework/Random.h"

using namespace engine;

RestingBoardLayer::RestingBoardLayer(RestingRules rules)
    : BoardLayer(rules.mode, {.shape = {.area = {}, .columns = rules.columns, .rowsOnScreen = rules.rowsOnScreen},
                              .touchTolerance = rules.touchTolerance,
                              .startLabelSize = rules.startLabelSize,
                              .timeLimit = rules.timeLimit,
                              .effects = rules.effects,
                              .ground = rules.ground,
                              .startText = rules.startText}),
      _rules(std::move(rules)) {}

void RestingBoardLayer::startValues() {
    _moveDuration = _rules.moveDuration;
    _innerMargin = _rules.innerMargin;
    _tilesGoal = _rules.goal;
}

void RestingBoardLayer::CreateTiles() {
    addVerticalGridLines();
    addHorizontalGridLines();
    layRows();
    addErrorTile();
}

void RestingBoardLayer::layRows() {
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
    board().addRow(TileKind::Finish, board().advanced() + _rules.rowsOnScreen, _rules.finishColour);
}

void RestingBoardLayer::rowLeftScreen(Tile& tile) {
    if (recycles() && tile.kind() == TileKind::Dark && tile.isTapped() && (!hasGoal() || tapsLeft() > 2)) recycle(tile);
}

void RestingBoardLayer::recycle(Tile& tile) {
    const int column = getRandomNumber(0, _rules.columns);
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

void RestingBoardLayer::pressed(Vec2 p, int) { judgeTouch(p); }

void RestingBoardLayer::judgeTouch(Vec2 p) {
    if (_rules.logTouches) log::write("!!! POSX : %.3f POSY : %.3f !!!", p.x, p.y);
    const Board& b = board();
    const float row = b.rowHeight(), col = b.columnWidth();
    const float current = row, next = 2 * row;  // the current row's lower and upper edges
    const auto m = static_cast<float>(_touchTolerance), n = static_cast<float>(_innerMargin);
    if (p.y > static_cast<float>(_rules.rowsOnScreen - 1) * row) return;  // the top band never counts
    auto inWindow = [&](const Tile& t) {
        const float x = b.cellCorner(t.column(), 0).x;
        return x - m < p.x && p.x < x + col + m;
    };
    // Rows by their index, as they stood when the touch came: a tile this touch has just
    // brought into the current row is still on its way there, and not for this touch.
    const int advancedBefore = b.advanced();
    auto rowOf = [&](const Tile& t) { return t.row() - advancedBefore; };
    // "Resting" is a tile that has finished its slide.
    auto restsIn = [&](const Tile& t, int r) { return rowOf(t) == r && Board::isAtRest(t); };
    // The walks work on a copy: a hit may end the run.
    std::vector<Tile*> tiles;
    tiles.reserve(b.tiles().size());
    for (const auto& t : b.tiles()) tiles.push_back(t.get());

    // The lower part of the current row and the band below it.
    if (p.y <= current + m) {
        for (Tile* t : tiles) {
            if (restsIn(*t, 1) && t->isLive() && inWindow(*t)) {
                hitTile(*t);
                break;
            }
        }
    }
    if (runEnded()) return;

    // The next row's dark tile counts for the current one in the same column.
    if (p.y > next - m) {
        for (Tile* u : tiles) {
            if (!restsIn(*u, 2) || !u->isLive() || !inWindow(*u)) continue;
            for (Tile* t : tiles) {
                if (t->column() == u->column() && restsIn(*t, 1) && t->isLive()) {
                    hitTile(*t);
                    break;
                }
            }
            if (runEnded()) return;
        }
    }
    if (runEnded()) return;

    // The current row itself, which also finds a tile still sliding in after a quick tap.
    if (current - m < p.y && p.y < next + m) {
        for (Tile* t : tiles) {
            if (rowOf(*t) > 1 || !inRowTest(*t)) continue;
            if (inWindow(*t)) {
                if (touchedInRow(*t)) return;
                continue;
            }
            if (current + n < p.y && p.y < next - n) {
                // One touch ends a run once: nothing more for it after the wrong tile.
                wrongTile(p);
                return;
            }
        }
    }
}

bool RestingBoardLayer::touchedInRow(Tile& tile) {
    hitTile(tile);
    return true;
}

void RestingBoardLayer::wrongTile(Vec2 p) { wrongTapAt(board().cellCorner(board().columnAt(p.x), 1)); }

void RestingBoardLayer::Moved() {
    playNextNote();
    _score += 1;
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
