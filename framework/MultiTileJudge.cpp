#include "framework/MultiTileJudge.h"

#include "engine/scene/ColorRect.h"

using namespace engine;

Tile& MultiTileJudge::fillRow(Board& board, int row, float along, const std::function<void(Tile&)>& leads) const {
    const std::vector<int> columns = rules_.rowColumns();
    Tile* leader = nullptr;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = columns[i];
        Tile& tile = board.addTileAt(TileKind::Dark, column, row, {board.cellCorner(column, 0).x, along},
                                     board.cellSize(), rules_.tileColours.at(i), i == 0 ? 1 : 0);
        if (i == 0) {
            board.setLeader(tile);
            leads(tile);
            leader = &tile;
        }
    }
    return *leader;
}

bool MultiTileJudge::hasPassed(const Board& board, const Tile& tile) {
    return board.cornerOf(tile).y <= -board.rowHeight();
}

MultiTileJudge::Leaving MultiTileJudge::leaving(const Tile& tile) {
    // After a miss the other dark tiles stay where they are.
    if (tile.isLive()) return Leaving::Missed;
    if (!tile.isTapped()) return Leaving::Stays;
    // The start row brings the first new row, as a leader brings the next.
    if (tile.leadsRow() || tile.kind() == TileKind::StartRow) return Leaving::Returns;
    return Leaving::Gone;
}

bool MultiTileJudge::tapSounds() {
    if (static_cast<double>(sinceNote_) < kNoteGap) return false;
    sinceNote_ = 0;
    return true;
}

void MultiTileJudge::addColourBands(ColorRect& panel, const std::vector<Color4B>& colours) {
    const float third = panel.contentSize().width / static_cast<float>(colours.size());
    // Every band reaches from the left edge, each narrower one on top of the one before.
    for (std::size_t i = 1; i < colours.size(); ++i) {
        Ptr<ColorRect> band =
            ColorRect::create(colours[i], third * static_cast<float>(colours.size() - i), panel.contentSize().height);
        band->setPosition(0, 0);
        panel.addChild(band.get(), 1);
    }
}
