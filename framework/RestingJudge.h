#pragma once
// The judge of a board that rests between taps, in board units on any Board: the current row
// is the second from the exit edge, and a touch is read in three bands. Its lower part and
// the band below it take the current row's dark tile; a touch in the next row's dark tile
// counts for the current one in the same column; the current row itself also finds a tile
// still sliding in after a quick tap, and a touch on white well inside it is a wrong tap.
//
// A mode holds one judge a board (two players, two judges) and says what a hit and a wrong
// tap do.

#include <functional>

#include "framework/Board.h"

class RestingJudge {
public:
    struct Rules {
        float tolerance = 150;    // how far beside a tile (and around the row bands) a touch counts
        float innerMargin = 30;   // how far inside the current row a touch on white must be to lose
        bool logTouches = true;   // "!!! POSX : %.3f POSY : %.3f !!!" for every touch judged
    };

    // A correct touch on a tile, and a touch on white at `p` (board units).
    std::function<void(Tile&)> hit;
    std::function<void(engine::Vec2 p)> wrong;
    // True once a hit or a wrong tap has ended the run: the rest of the touch is not judged.
    std::function<bool()> ended;
    // Which tiles the current row's test looks at (by default the live ones), and what a
    // touch in the window of one does: true when that settles the touch (by default a hit).
    std::function<bool(const Tile&)> rowTest;
    std::function<bool(Tile&)> touchedInRow;

    explicit RestingJudge(Rules rules) : rules_(rules) {}
    const Rules& rules() const { return rules_; }

    void judge(const Board& board, engine::Vec2 p) const;

private:
    Rules rules_;
};
