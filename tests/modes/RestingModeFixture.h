#pragma once
// A resting-board mode played by its tiles: the live tile lowest on the board is the one to
// tap, and white two columns away from it, well inside the current row, loses.

#include <string>

#include "engine/nodes/Label.h"
#include "framework/Board.h"
#include "framework/ModeLayer.h"
#include "tests/modes/ModeFixture.h"

// `Probe` is the mode with its board and score (`_board`) made visible to the test; its score is read
// through run().
template <class Probe>
class RestingModeFixture : public ModeFixture {
protected:
    static constexpr float ROW = H / 4, COL = W / 4;

    Probe& start() {
        open(ModeLayer::sceneWith<Probe>());
        return dynamic_cast<Probe&>(layer());
    }

    // Resting or still sliding in.
    static Tile* current(Probe& game) {
        Tile* lowest = nullptr;
        for (const auto& t : game._board->tiles())
            if (t->isLive() && (!lowest || t->row() < lowest->row())) lowest = t.get();
        return lowest;
    }
    // A correct tap on the current tile; the tile it tapped.
    Tile* tapCurrent(Probe& game) {
        Tile* tile = current(game);
        if (tile) tap(centreOf(tile->node()));
        return tile;
    }
    // `n` correct taps, `gap` ticks after each (too quick a player taps a tile still in the
    // top band, which does not count).
    void play(Probe& game, int n, int gap) {
        for (int i = 0; i < n; ++i) {
            const int before = game.run().score();
            tapCurrent(game);
            EXPECT_EQ(game.run().score(), before + 1) << "tap " << i + 1;
            ticks(gap);
        }
    }
    void tapWhite(Probe& game) {
        const int column = current(game)->column();
        tap(static_cast<float>(column < 2 ? 3 : 0) * COL + COL / 2, ROW + ROW / 2);
    }
    // Ticks until touch goes off (at most `limit`); how many it took.
    int ticksUntilTheRunEnds(Probe& game, int limit) {
        int n = 0;
        while (game.isTouchEnabled() && n < limit) {
            ticks(1);
            ++n;
        }
        return n;
    }

    // In Chinese: one tap, then the clock left to run out into "时间到!!" and the panel with
    // the mode's title; the frames are kept as `shots`-zh-time-out and -zh-win.
    void timesOutInChinese(Probe& game, const std::string& title, const std::string& shots) {
        tapCurrent(game);
        ticksUntilTheRunEnds(game, 3000);
        EXPECT_NE(find(game, "label", "时间到!!"), nullptr);
        shot(shots + "-zh-time-out");
        ticks(72 + 90);  // the panel in, the badge landed
        ASSERT_EQ(panels().size(), 1u);
        engine::Node& panel = *panels().front();
        auto* label = static_cast<engine::Label*>(find(panel, "label", title));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontSize(), 100);
        EXPECT_NE(find(panel, "label", "最佳:"), nullptr);
        EXPECT_NE(findImage(panel, "button_againCN.png"), nullptr);
        shot(shots + "-zh-win");
    }

    // A score panel's numbers: the score is the large one, the best the small one.
    static engine::Node* number(engine::Node& panel, float scale) {
        for (const auto& child : panel.children())
            if (std::string(child->kind()) == "atlas" && child->scale() == scale) return child.get();
        return nullptr;
    }
};
