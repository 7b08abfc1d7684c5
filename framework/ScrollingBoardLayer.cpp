#include "framework/ScrollingBoardLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/action/Blink.h"
#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "framework/TimeText.h"

using namespace engine;

namespace {
// A board of several tiles a row judges a tap on a tile as that tile's, shows its tiles'
// colours on the win panel and sounds its errors from the other piano file.
ScrollingRules prepared(ScrollingRules rules) {
    if (!rules.multiTile) return rules;
    rules.tileUnderTapWins = true;
    rules.mode.panel.decorate = [colours = rules.multiTile->tileColours](ColorRect& panel, bool lost) {
        if (!lost) MultiTileJudge::addColourBands(panel, colours);
    };
    rules.mode.errorSounds = MultiTileJudge::errorSounds();
    return rules;
}
}  // namespace

ScrollingBoardLayer::ScrollingBoardLayer(ScrollingRules rules) : ScrollingBoardLayer(prepared(std::move(rules)), Prepared{}) {}

ScrollingBoardLayer::ScrollingBoardLayer(ScrollingRules rules, Prepared)
    : BoardLayer(rules.mode, {.shape = {.area = rules.area,
                                        .columns = rules.columns,
                                        .rowsOnScreen = rules.rowsOnScreen,
                                        .travel = rules.travel},
                              .touchTolerance = rules.touchTolerance,
                              .startLabelSize = rules.startLabelSize,
                              .timeLimit = rules.timeLimit,
                              .effects = rules.effects}),
      _rules(std::move(rules)) {
    if (_rules.multiTile) multi_.emplace(*_rules.multiTile);
}

HelpText ScrollingBoardLayer::multiTileHelp(Texts rows) {
    return {.line2 = std::move(rows),
            .line2SizeEn = 32,
            .line2SizeZh = 34,
            .line3 = {"Please use two or more fingers", "强烈建议使用双手操作"},
            .line3SizeEn = 40,
            .line3SizeZh = 40,
            .height = 250,
            .line1At = 50,
            .line2At = -15,
            .line3At = -70,
            .openings = 8};
}

// --- building ---

void ScrollingBoardLayer::startValues() {
    _speed = _rules.speed;
    _speedIncrement = _rules.speedIncrement;
    _touchToleranceY = _rules.touchToleranceY.value_or(_rules.touchTolerance);
    if (multi_) multi_->restart();
}

void ScrollingBoardLayer::addRunLabels() {
    Label* label = Label::addTo(*this, hasTimeLimit() ? threeDecimals(_run.timeLeft()) : "0", "Arial-BoldMT", 50, {255, 0, 0},
                            {W() / 2, H() - 50}, runLayers().runLabels);
    (hasTimeLimit() ? _clockLabel : _scoreLabel) = label;
}

void ScrollingBoardLayer::CreateTiles() {
    addVerticalGridLines(_rules.gridZ);
    addBoardRows();
    addStartLabel(*board().tiles().front());
    // Born tapped: it leaves like a tapped tile and comes back as the first new row.
    Tile& startRow = board().addRow(TileKind::StartRow, 0, {255, 255, 0, 255});
    board().setTapped(startRow, true);
    if (_rules.errorTile) addErrorTile();
}

void ScrollingBoardLayer::addBoardRows() {
    for (int r = 1; r <= _rules.darkRows; ++r) log::write("-- %d --", fillRow(r, static_cast<float>(r) * board().rowHeight()).column());
}

Tile& ScrollingBoardLayer::fillRow(int row, float along) {
    // Of a row of several tiles, the leader carries the row line.
    if (multi_) return multi_->fillRow(board(), row, along, [this](Tile& leader) { addRowLine(leader); });
    Tile& tile = BoardLayer::fillRow(row, along);
    addRowLine(tile);
    return tile;
}

void ScrollingBoardLayer::addRowLine(Tile& tile) {
    // Ten window extents long about its middle: it reaches past both edges from any column.
    const Travel travel = board().shape().travel;
    Ptr<ColorRect> line;
    if (travel == Travel::Left || travel == Travel::Right) {
        line = ColorRect::create({0, 0, 0, 150}, 2, H());
        line->setPosition(0, -H());
        line->setScaleY(10);
    } else {
        line = ColorRect::create({0, 0, 0, 150}, W(), 2);
        line->setPosition(-W(), 0);
        line->setScaleX(10);
    }
    tile.node().addChild(line.get(), 1);
}

// --- the run ---

void ScrollingBoardLayer::Moved() {
    if (!multi_) playNextNote();
    _run.scoreOne();
    if (_scoreLabel) _scoreLabel->setString(std::to_string(_run.score()));
    beginRun();
    // Every tile of a row scores, but fingers landing together sound one note.
    if (multi_ && multi_->tapSounds()) playNextNote();
}

void ScrollingBoardLayer::onFrame() {
    AutoMoved();
    if (hasTimeLimit() && !runEnded()) Timed();
    if (multi_) multi_->tick();
}

void ScrollingBoardLayer::AutoMoved() {
    scrollBoard();
    if (_rules.changeSpeed) _rules.changeSpeed();
    else changeSpeed();
    // Recycling adds and removes tiles, so the walk works on the ones found past the line.
    passed_.clear();
    for (const auto& tile : board().tiles())
        if (hasPassedMissLine(*tile)) passed_.push_back(tile.get());
    for (Tile* tile : passed_) rowLeftScreen(*tile);
    passed_.clear();
}

void ScrollingBoardLayer::scrollBoard() {
    const Vec2 step = board().travelBy(_speed);
    for (const auto& tile : board().tiles()) tile->node().setPosition(tile->node().position() + step);
}

void ScrollingBoardLayer::changeSpeed() {
    if (multi_ && !multi_->speedGrows(_speed)) return;
    _speed += _speedIncrement;
    log::write("~~~ %f ~~~", _speed);
}

// Its top edge has left the bottom of the screen (a row of several tiles: it lies a row below).
bool ScrollingBoardLayer::hasPassedMissLine(const Tile& tile) const {
    if (multi_) return MultiTileJudge::hasPassed(board(), tile);
    return board().cornerOf(tile).y <= -board().height() / 4;
}

void ScrollingBoardLayer::rowLeftScreen(Tile& tile) {
    if (!multi_) {
        if (tile.isLive()) tileMissed(tile);
        else if (tile.isTapped()) recycle(tile);
        return;
    }
    switch (MultiTileJudge::leaving(tile)) {
        case MultiTileJudge::Leaving::Missed: tileMissed(tile); break;  // once, however many pass
        case MultiTileJudge::Leaving::Returns: recycle(tile); break;
        case MultiTileJudge::Leaving::Gone: board().remove(tile); break;
        case MultiTileJudge::Leaving::Stays: break;
    }
}

Tile& ScrollingBoardLayer::recycle(Tile& tile) {
    // The board holds its dark rows and one more: the new row lands right above the highest.
    const int rows = _rules.darkRows + 1;
    Tile& fresh =
        fillRow(tile.row() + rows, board().cornerOf(tile).y + static_cast<float>(rows) * board().sizeOf(tile).height);
    board().remove(tile);
    return fresh;
}

void ScrollingBoardLayer::tileMissed(Tile& tile) {
    if (!endRun(Outcome::MissedTile)) return;  // two dark tiles can pass in one step; the run ends once
    const Vec2 back = slideBackFor(tile);
    for (const auto& t : board().tiles()) t->node().runAction(EaseSineOut::create(MoveBy::create(0.15f, back)).get());
    tile.node().runAction(Blink::create(1.2f, 8).get());
    playErrorSound();
}

Vec2 ScrollingBoardLayer::slideBackFor(const Tile& missed) const { return board().travelBy(board().cornerOf(missed).y); }

// --- touch ---

std::optional<float> ScrollingBoardLayer::judgedRowMiddle() const {
    std::optional<float> lowest, middle;
    for (const auto& t : board().tiles()) {
        if (!t->isLive()) continue;
        const float from = board().cornerOf(*t).y, height = board().sizeOf(*t).height;
        if (from + height <= 0 || (lowest && from >= *lowest)) continue;
        lowest = from;
        middle = from + height / 2;
    }
    if (!lowest || *lowest >= board().height()) return std::nullopt;
    return middle;
}

void ScrollingBoardLayer::pressed(Vec2 p, int) { judgeTouch(p); }

void ScrollingBoardLayer::judgeTouch(Vec2 p) {
    // A tap on a tile is that tile's, even one already tapped, however far a neighbour's
    // margin reaches over it.
    if (_rules.tileUnderTapWins)
        for (const auto& t : board().tiles())
            if (cellHolds(*t, p, 0, 0)) {
                touched(*t, p);
                return;
            }
    // On white, the first tile in the board's order whose margin holds the tap.
    bool held = false;
    // By index: a mode's hit may add to the board while the walk goes on.
    for (std::size_t i = 0; i < board().tiles().size(); ++i) {
        Tile& tile = *board().tiles()[i];
        if (!boxHolds(tile, p)) continue;
        held = true;
        if (touched(tile, p)) return;
    }
    if (!held) _rules.wrongTap ? _rules.wrongTap(p) : wrongTap(p);
}

bool ScrollingBoardLayer::boxHolds(const Tile& tile, Vec2 p) const {
    return cellHolds(tile, p, static_cast<float>(_touchTolerance), static_cast<float>(_touchToleranceY));
}

bool ScrollingBoardLayer::cellHolds(const Tile& tile, Vec2 p, float across, float along) const {
    // Tile-sized even for the full-width start row: only its left end shelters a tap.
    const Size s = board().cellSize();
    const Vec2 at = board().cornerOf(tile);
    return at.x - across < p.x && p.x < at.x + s.width + across && at.y - along < p.y && p.y < at.y + s.height + along;
}

bool ScrollingBoardLayer::touchedTile(Tile& tile, Vec2) {
    if (!tile.isLive()) return false;
    hitTile(tile);
    return true;
}

void ScrollingBoardLayer::wrongTap(Vec2 p) { wrongTapAt(errorTileAt(p)); }

Vec2 ScrollingBoardLayer::errorTileAt(Vec2 p) const {
    // Where the red tile waits; without one, the current row.
    float y = _errorTile ? board().cornerOf(*_errorTile).y : board().cellCorner(0, 1).y;
    const float h = board().rowHeight();
    for (const auto& t : board().tiles()) {
        const float ty = board().cornerOf(*t).y;
        if (ty < p.y && p.y < ty + h) y = ty;
    }
    return {board().cellCorner(board().columnAt(p.x), 0).x, y};
}
