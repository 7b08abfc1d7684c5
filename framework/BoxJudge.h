#pragma once
// The judge of a board that scrolls, in board units on any Board: every tile holds a box, its
// cell widened by a margin beside it and below and above it, and a touch goes to the first
// tile in the board's order whose box holds it. A touch that no box holds is a wrong tap.
// Where tiles lie side by side the margins overlap; there a touch on a tile can be made that
// tile's, ahead of any neighbour whose margin reaches over it.
//
// A mode holds one judge a board and says what a hit and a wrong tap do, and, where its
// tiles differ, what a touch in a tile's box does.

#include <functional>

#include "framework/Board.h"

class BoxJudge {
public:
    struct Rules {
        float across = 100;  // how far beside a tile a touch still counts for it
        float along = 100;   // and how far below and above it
        // A touch within reach of several tiles goes to the one under it; on white, and always
        // when false, to the first in the board's order.
        bool tileUnderTapWins = false;
    };

    // A correct touch on a live tile, and a touch that no tile's box holds, at `p`.
    std::function<void(Tile&)> hit;
    std::function<void(engine::Vec2 p)> wrong;
    // What a touch inside a tile's box does: true when that settles the touch (by default
    // hitsLive). Left unsettled, the walk goes on to the next tile whose box holds it.
    std::function<bool(Tile&, engine::Vec2 p)> touched;

    explicit BoxJudge(Rules rules) : rules_(rules) {}
    const Rules& rules() const { return rules_; }

    // The board is not const: a hit may add to it while the walk goes on.
    void judge(Board& board, engine::Vec2 p) const;
    bool boxHolds(const Board& board, const Tile& tile, engine::Vec2 p) const;
    // The tile's cell, widened by `across` beside it and `along` below and above, holds p.
    // Cell-sized even for the full-width start row: only its left end shelters a touch.
    static bool cellHolds(const Board& board, const Tile& tile, engine::Vec2 p, float across = 0, float along = 0);
    // The shared touch in a box: a live tile is hit and settles it; any other lets it go on.
    bool hitsLive(Tile& tile) const;
    // The corner of the cell a wrong tap at `p` marks: the column under it, in the row of the
    // tile whose span holds it, else where the red tile `waiting` stands (without one, the
    // current row).
    static engine::Vec2 errorTileAt(const Board& board, engine::Vec2 p, const engine::Node* waiting);

private:
    bool touch(Tile& tile, engine::Vec2 p) const { return touched ? touched(tile, p) : hitsLive(tile); }

    Rules rules_;
};
