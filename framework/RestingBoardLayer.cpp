#include "framework/RestingBoardLayer.h"

#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/log/Log.h"

using namespace engine;

void RestingBoardLayer::touchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !isTouchEnabled()) return;
    judgeTouch(convertToNodeSpace(touches.front()->location()));
}

void RestingBoardLayer::judgeTouch(Vec2 p) {
    log::write("!!! POSX : %.3f POSY : %.3f !!!", p.x, p.y);
    const float row = H() / 4, col = W() / 4;
    const auto m = static_cast<float>(_touchTolerance), n = static_cast<float>(_innerMargin);
    if (p.y > 3 * H() / 4) return;  // the top band never counts
    auto inWindow = [&](const Node* t) { return t->x() - m < p.x && p.x < t->x() + col + m; };
    // The walks work on a copy: a hit may end the run and the layer with it.
    const auto tiles = _tilesArray;

    // The lower part of the current row and the band below it.
    if (p.y <= row + m) {
        for (const auto& t : tiles) {
            if (t->y() == row && t->tag() == 0 && inWindow(t.get())) {
                hitTile(t.get());
                break;
            }
        }
    }
    if (runEnded()) return;

    // The next row's dark tile counts for the current one in the same column.
    if (p.y > H() / 2 - m) {
        for (const auto& u : tiles) {
            if (u->y() != H() / 2 || u->tag() != 0 || !inWindow(u.get())) continue;
            for (const auto& t : tiles) {
                if (t->x() == u->x() && t->y() == u->y() - row && t->tag() == 0) {
                    hitTile(t.get());
                    break;
                }
            }
            if (runEnded()) return;
        }
    }
    if (runEnded()) return;

    // The current row itself, which also finds a tile still sliding in after a quick tap.
    if (row - m < p.y && p.y < H() / 2 + m) {
        for (const auto& t : tiles) {
            if (t->y() >= H() / 2 || t->tag() != 0) continue;
            if (inWindow(t.get())) {
                hitTile(t.get());
                return;
            }
            if (row + n < p.y && p.y < H() / 2 - n) {
                // One touch ends a run once: nothing more for it after the wrong tile.
                wrongTile(p);
                return;
            }
        }
    }
}

void RestingBoardLayer::wrongTile(Vec2 p) { wrongTapAt({columnOf(p.x), H() / 4}); }

void RestingBoardLayer::Moved() {
    playNextNote();
    _score += 1;
    if (_score >= _tilesGoal) Win();
    if (!_isStarted) {
        _isStarted = true;
        if (!runEnded()) schedule("Timed", [this](float) { Timed(); });
        removeStartLabelAndHelp();
    }
    advanceBoard();
}

void RestingBoardLayer::advanceBoard() {
    for (const auto& node : _tilesArray)
        node->runAction(EaseSineOut::create(MoveBy::create(_moveDuration, {0, -H() / 4})).get());
}
