/*
 * Builds the screen of a tile mode and answers its taps. Wbody resets the run, then creates the
 * board and has the mode lay its tiles, and only then adds what is drawn over or read from that
 * board. Positions are worked out in board units and turned into layer coordinates just before a
 * node is placed, so the same code serves every travel direction. A tap ends in hitTile, which
 * hands on to the mode's Moved, or in wrongTapAt, which ends the run.
 */
#include "framework/BoardLayer.h"

#include "engine/action/Blink.h"
#include "engine/log/Log.h"
#include "framework/KeyColumns.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"
#include "framework/TileColours.h"

using namespace engine;

BoardLayer::BoardLayer(ModeIdentity identity, BoardSetup setup)
    : ModeLayer(std::move(identity)), setup_(std::move(setup)) {}

void BoardLayer::Wbody() {
    _touchTolerance = setup_.touchTolerance;
    _run.setScore(0);
    _isStarted = false;
    _noteCursor = 0;
    _run.setTimeLeft(setup_.timeLimit);
    startValues();

    // The mode's startValues has run by now, so what is built from here on can rely on it.
    openBuild(setup_.effects, setup_.ground);
    buildBoard();
    setTouchEnabled(true);
    if (hasTimeLimit()) watchTheClock();

    addRunLabels();
    addScoreBackdrop();
    // Reads the column count from _board, so it must follow buildBoard.
    addHelpForFirstVisit(columnKeysHint(_board->shape().columns));
}

void BoardLayer::buildBoard() {
    _tilesColorNum = keys::read(store(), keys::tilesColorNum);
    _tilesColor = tileColour(_tilesColorNum);
    BoardShape shape = setup_.shape;
    if (shape.area.size == Size()) shape.area = {0, 0, W(), H()};
    _board = std::make_unique<Board>(*this, shape);
    // Needs _board in place, since tiles are added through board().
    CreateTiles();
}

void BoardLayer::addVerticalGridLines(int z) {
    const Board& b = board();
    const auto columns = static_cast<float>(b.shape().columns);
    for (int i = 1; i < b.shape().columns; ++i) {
        // Only inner boundaries get a line: 4 columns on a width of 640 give 160, 320 and 480.
        const Rect line = b.toLayer(Rect(static_cast<float>(i) * b.width() / columns, 0, 2, 14 * b.height()));
        Ptr<ColorRect> node = ColorRect::create({0, 0, 0, 150}, line.size.width, line.size.height);
        node->setPosition(line.origin);
        addChild(node.get(), z);
    }
}

void BoardLayer::addStartLabel(const Tile& tile) {
    const Size s = tile.node().contentSize();
    ModeLayer::addStartLabel(tile.node().position() + Vec2(s.width / 2, s.height / 2), setup_.startText,
                             setup_.startLabelSize);
}

void BoardLayer::addErrorTile() {
    const Vec2 corner = board().cellCorner(0, 1);
    const Rect cell = board().toLayer(Rect(corner.x, corner.y, board().columnWidth(), board().rowHeight()));
    Ptr<ColorRect> tile = ColorRect::create({229, 50, 50, 255}, cell.size.width, cell.size.height);
    tile->setPosition(cell.origin);
    tile->setVisible(false);
    addChild(tile.get(), 1);
    _errorTile = tile.get();
}

Tile& BoardLayer::fillRow(int row, float along) {
    const int column = getRandomNumber(0, board().shape().columns);
    // Only x comes from the cell; along is used as given, so a row may start between resting rows.
    return board().addTileAt(TileKind::Dark, column, row, {board().cellCorner(column, 0).x, along}, board().cellSize(),
                             newTileColour());
}

std::optional<Vec2> BoardLayer::keyTouchAt(const Key& key) const {
    const std::optional<int> column = columnOfKey(key, board().shape().columns);
    const std::optional<float> row = judgedRowMiddle();
    if (!column || !row) return std::nullopt;
    return inScreenOrder(*this, board().columnMiddles(*row))[static_cast<std::size_t>(*column)];
}

void BoardLayer::hitTile(Tile& tile) {
    log::write("~~摸到了~~");
    // Marked tapped first, so Moved already sees this tile as no longer live.
    board().tap(tile);
    Moved();
}

void BoardLayer::wrongTapAt(Vec2 corner) {
    // When endRun returns false, the labels, sound and red tile are left alone.
    if (!endRun(Outcome::WrongTap)) return;
    removeRunLabels();
    log::write("~~~~Game Over~~~~~");
    playErrorSound();
    if (!_errorTile) return;
    const Rect cell = board().toLayer(Rect(corner.x, corner.y, board().columnWidth(), board().rowHeight()));
    _errorTile->setPosition(cell.origin);
    _errorTile->setVisible(true);
    _errorTile->runAction(Blink::create(1.5f, 5).get());
}
