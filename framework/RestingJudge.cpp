#include "framework/RestingJudge.h"

#include <vector>

#include "engine/log/Log.h"

using namespace engine;

void RestingJudge::judge(const Board& b, Vec2 p) const {
    if (rules_.logTouches) log::write("!!! POSX : %.3f POSY : %.3f !!!", p.x, p.y);
    const float row = b.rowHeight(), col = b.columnWidth();
    const float current = row, next = 2 * row;  // the current row's lower and upper edges
    const float m = rules_.tolerance, n = rules_.innerMargin;
    if (p.y > static_cast<float>(b.shape().rowsOnScreen - 1) * row) return;  // the top band never counts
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
    auto inRow = [&](const Tile& t) { return rowTest ? rowTest(t) : t.isLive(); };
    // The walks work on a copy: a hit may end the run.
    std::vector<Tile*> tiles;
    tiles.reserve(b.tiles().size());
    for (const auto& t : b.tiles()) tiles.push_back(t.get());

    // The lower part of the current row and the band below it.
    if (p.y <= current + m) {
        for (Tile* t : tiles) {
            if (restsIn(*t, 1) && t->isLive() && inWindow(*t)) {
                hit(*t);
                break;
            }
        }
    }
    if (ended()) return;

    // The next row's dark tile counts for the current one in the same column.
    if (p.y > next - m) {
        for (Tile* u : tiles) {
            if (!restsIn(*u, 2) || !u->isLive() || !inWindow(*u)) continue;
            for (Tile* t : tiles) {
                if (t->column() == u->column() && restsIn(*t, 1) && t->isLive()) {
                    hit(*t);
                    break;
                }
            }
            if (ended()) return;
        }
    }
    if (ended()) return;

    // The current row itself, which also finds a tile still sliding in after a quick tap.
    if (current - m < p.y && p.y < next + m) {
        for (Tile* t : tiles) {
            if (rowOf(*t) > 1 || !inRow(*t)) continue;
            if (inWindow(*t)) {
                if (touchedInRow ? touchedInRow(*t) : (hit(*t), true)) return;
                continue;
            }
            if (current + n < p.y && p.y < next - n) {
                // One touch ends a run once: nothing more for it after the wrong tile.
                wrong(p);
                return;
            }
        }
    }
}
