// The rule of rows of several tiles, on a bare board moving up: the rule works in board
// units, so the board's direction must not matter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "framework/MultiTileJudge.h"

using namespace engine;

namespace {

// Checks how a row is filled from a drawn list of columns, when a row or tile is finished with,
// how tap notes are spaced out and where speed stops growing. The row tests lay tiles through
// fillRow and then question the judge or the board about them; the note and speed tests need no
// tiles. The note test depends on its order of calls, since tapSounds, tick and restart work on
// state kept in the judge.
constexpr Color4B kLeader{1, 2, 3, 255}, kSecond{4, 5, 6, 255}, kThird{7, 8, 9, 255};

class MultiTileJudgeTest : public ::testing::Test {
protected:
    Ptr<Node> layer = Node::create();
    Board board{*layer, {.area = {0, 0, 600, 1200}, .columns = 6, .rowsOnScreen = 6, .travel = Travel::Up}};
    // A fixed draw lets the tests name columns. Column 4 comes first, so the leader is known by
    // draw order and not by standing leftmost.
    MultiTileJudge judge{{.tileColours = {kLeader, kSecond, kThird}, .rowColumns = [] { return std::vector<int>{4, 0, 2}; }}};
};

TEST_F(MultiTileJudgeTest, LaysTheDrawnColumnsLeaderFirstAndDressesOnlyTheLeaderAsItIsMade) {
    // Holds the board's tile count at each dressing. Dressing every tile would give 1, 2, 3 and
    // dressing after the whole row was laid would give 3, so a single 1 proves both halves of the
    // rule.
    std::vector<std::size_t> tilesWhenDressed;
    Tile& leader = judge.fillRow(board, 3, 150, [&](Tile& t) {
        EXPECT_TRUE(t.leadsRow());
        tilesWhenDressed.push_back(board.tiles().size());
    });

    ASSERT_EQ(board.tiles().size(), 3u);
    EXPECT_EQ(&leader, board.tiles()[0].get());
    EXPECT_EQ(tilesWhenDressed, std::vector<std::size_t>{1}) << "before its partners";
    const std::vector<int> columns{4, 0, 2};
    const std::vector<Color4B> colours{kLeader, kSecond, kThird};
    for (std::size_t i = 0; i < 3; ++i) {
        const Tile& t = *board.tiles()[i];
        EXPECT_EQ(t.column(), columns[i]);
        EXPECT_EQ(t.row(), 3);
        EXPECT_EQ(board.cornerOf(t), Vec2(board.cellCorner(columns[i], 0).x, 150));
        EXPECT_EQ(t.node().color(), colours[i].rgb());
        EXPECT_EQ(t.leadsRow(), i == 0);
        // Drawn above its partners.
        EXPECT_EQ(t.node().zOrder(), i == 0 ? 1 : 0);
    }
}

TEST_F(MultiTileJudgeTest, ARowHasGoneOnceItLiesAWholeRowPastTheExitEdge) {
    // Rows are 1200 / 6 = 200 high: a leader at -199 has not passed yet, one at exactly -200 has.
    Tile& leader = judge.fillRow(board, 1, -board.rowHeight() + 1, [](Tile&) {});
    EXPECT_FALSE(MultiTileJudge::hasPassed(board, leader));
    Tile& lower = judge.fillRow(board, 0, -board.rowHeight(), [](Tile&) {});
    EXPECT_TRUE(MultiTileJudge::hasPassed(board, lower));
}

TEST_F(MultiTileJudgeTest, WhatATilePastTheMissLineDoes) {
    using Leaving = MultiTileJudge::Leaving;
    Tile& leader = judge.fillRow(board, 1, 0, [](Tile&) {});
    // Tiles are held in draw order, so indexes 1 and 2 are the partners in columns 0 and 2. Once
    // tapped, leader and partner differ only in leadership, which decides between Returns and
    // Gone.
    Tile& partner = *board.tiles()[1];
    Tile& untapped = *board.tiles()[2];
    Tile& start = board.addRow(TileKind::StartRow, 0, {255, 255, 0, 255});
    board.setTapped(start, true);
    Tile& finish = board.addRow(TileKind::Finish, 2, {0, 0, 255, 255});
    board.tap(leader);
    board.tap(partner);

    EXPECT_EQ(MultiTileJudge::leaving(untapped), Leaving::Missed);
    EXPECT_EQ(MultiTileJudge::leaving(leader), Leaving::Returns) << "with the next row";
    EXPECT_EQ(MultiTileJudge::leaving(start), Leaving::Returns) << "with the first new row";
    EXPECT_EQ(MultiTileJudge::leaving(partner), Leaving::Gone);
    EXPECT_EQ(MultiTileJudge::leaving(finish), Leaving::Stays);
}

TEST_F(MultiTileJudgeTest, FingersLandingTogetherSoundOneNote) {
    EXPECT_TRUE(judge.tapSounds());
    EXPECT_FALSE(judge.tapSounds()) << "the same frame";
    judge.tick();
    judge.tick();
    EXPECT_FALSE(judge.tapSounds()) << "two frames on";
    for (int i = 0; i < 4; ++i) judge.tick();
    EXPECT_TRUE(judge.tapSounds()) << "four frames after the last note";
    // The tap just above sounded in this same frame, so without the restart the next one would be
    // refused like the second tap of the test.
    judge.restart();
    EXPECT_TRUE(judge.tapSounds()) << "a fresh run's first tap";
}

TEST_F(MultiTileJudgeTest, TheSpeedGrowsUpToItsLimitOnly) {
    EXPECT_TRUE(judge.speedGrows(1000)) << "without a limit";
    // The limit itself is excluded: at 9.99 the speed may still grow, at 10 it may not.
    const MultiTileJudge limited{{.tileColours = {kLeader}, .rowColumns = [] { return std::vector<int>{0}; }, .speedLimit = 10}};
    EXPECT_TRUE(limited.speedGrows(9.99f));
    EXPECT_FALSE(limited.speedGrows(10));
}

}  // namespace
