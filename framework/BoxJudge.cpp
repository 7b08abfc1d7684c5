#include "framework/BoxJudge.h"

using namespace engine;

void BoxJudge::judge(Board& b, Vec2 p) const {
    // A touch on a tile is that tile's, even one already tapped, however far a neighbour's
    // margin reaches over it.
    if (rules_.tileUnderTapWins)
        for (const auto& t : b.tiles())
            if (cellHolds(b, *t, p)) {
                touch(*t, p);
                return;
            }
    bool held = false;
    // By index: a mode's hit may add to the board while the walk goes on.
    for (std::size_t i = 0; i < b.tiles().size(); ++i) {
        Tile& tile = *b.tiles()[i];
        if (!boxHolds(b, tile, p)) continue;
        held = true;
        if (touch(tile, p)) return;
    }
    if (!held) wrong(p);
}

bool BoxJudge::boxHolds(const Board& b, const Tile& tile, Vec2 p) const {
    return cellHolds(b, tile, p, rules_.across, rules_.along);
}

bool BoxJudge::cellHolds(const Board& b, const Tile& tile, Vec2 p, float across, float along) {
    const Size s = b.cellSize();
    const Vec2 at = b.cornerOf(tile);
    return at.x - across < p.x && p.x < at.x + s.width + across && at.y - along < p.y && p.y < at.y + s.height + along;
}

bool BoxJudge::hitsLive(Tile& tile) const {
    if (!tile.isLive()) return false;
    hit(tile);
    return true;
}

Vec2 BoxJudge::errorTileAt(const Board& b, Vec2 p, const Node* waiting) {
    float y = waiting ? b.cornerOf(*waiting).y : b.cellCorner(0, 1).y;
    const float h = b.rowHeight();
    for (const auto& t : b.tiles()) {
        const float ty = b.cornerOf(*t).y;
        if (ty < p.y && p.y < ty + h) y = ty;
    }
    return {b.cellCorner(b.columnAt(p.x), 0).x, y};
}
