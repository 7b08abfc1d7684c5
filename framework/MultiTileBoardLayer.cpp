#include "framework/MultiTileBoardLayer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"

using namespace engine;

namespace {
ScrollingRules sideBySide(MultiTileRules multi) {
    ScrollingRules rules = std::move(multi.scrolling);
    rules.tileUnderTapWins = true;
    // The win panel shows the tiles' colours side by side, the leader's on the right.
    rules.mode.panel.decorate = [colours = multi.tileColours](ColorRect& panel, bool lost) {
        if (lost) return;
        const float third = panel.contentSize().width / static_cast<float>(colours.size());
        // Every band reaches from the left edge, each narrower one on top of the one before.
        for (std::size_t i = 1; i < colours.size(); ++i) {
            Ptr<ColorRect> band =
                ColorRect::create(colours[i], third * static_cast<float>(colours.size() - i), panel.contentSize().height);
            band->setPosition(0, 0);
            panel.addChild(band.get(), 1);
        }
    };
    return rules;
}
}  // namespace

MultiTileBoardLayer::MultiTileBoardLayer(MultiTileRules rules)
    : ScrollingBoardLayer(sideBySide(rules)), multi_(std::move(rules)) {}

HelpText MultiTileBoardLayer::helpWith(Texts rows) {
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

void MultiTileBoardLayer::startValues() {
    ScrollingBoardLayer::startValues();
    _noteGap = 1;
}

Tile& MultiTileBoardLayer::fillRow(int row, float along) {
    const std::vector<int> columns = rowColumns();
    Tile* leader = nullptr;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = columns[i];
        Tile& tile = board().addTileAt(TileKind::Dark, column, row, {board().cellCorner(column, 0).x, along},
                                       board().cellSize(), multi_.tileColours.at(i), i == 0 ? 1 : 0);
        if (i == 0) {
            board().setLeader(tile);
            addRowLine(tile);
            leader = &tile;
        }
    }
    return *leader;
}

void MultiTileBoardLayer::Moved() {
    _score += 1;
    if (_scoreLabel) _scoreLabel->setString(std::to_string(_score));
    beginRun();
    // A silent tap returns before the reset, so the gap runs from the last note played and the
    // song keeps its place. Two frames after a note the gap is about 0.033 and the tap is silent;
    // after three it sounds.
    if (static_cast<double>(_noteGap) < kNoteGap) return;
    _noteGap = 0;
    playNextNote();
}

void MultiTileBoardLayer::onFrame() {
    ScrollingBoardLayer::onFrame();
    _noteGap += 1.0f / 60;
}

void MultiTileBoardLayer::changeSpeed() {
    if (multi_.speedLimit && _speed >= *multi_.speedLimit) return;
    ScrollingBoardLayer::changeSpeed();
}

bool MultiTileBoardLayer::hasPassedMissLine(const Tile& tile) const {
    return board().cornerOf(tile).y <= -board().rowHeight();
}

void MultiTileBoardLayer::rowLeftScreen(Tile& tile) {
    // After a miss the other dark tiles stay where they are; tileMissed ends the run once.
    if (tile.isLive()) tileMissed(tile);
    else if (!tile.isTapped()) return;
    // The start row brings the first new row, as a leader brings the next.
    else if (tile.leadsRow() || tile.kind() == TileKind::StartRow) recycle(tile);
    else board().remove(tile);
}
