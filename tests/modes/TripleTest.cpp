// Triple played through: three tiles in three columns of six, the speed that stops at ten,
// the miss line a sixth of the screen down, three fingers in one event, and its panels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "modes/triple/Triple.h"
#include "tests/modes/MultiTileFixture.h"

using namespace engine;

namespace {

constexpr Color3B kLeader{117, 149, 40}, kSecond{235, 187, 76}, kThird{195, 134, 116}, kBlack{0, 0, 0};
// Six columns share the 640 and six rows the 1136, so a tile is about 106.67 wide and 189.33 high.
// Tests compare sizes with these for equality, so a rounded literal would match no tile.
constexpr float kTile = 640.f / 6, kRow = 1136.f / 6;

// The base fixture supplies taps and ticks, and the tests read the result from the node tree. A
// long run has to tap a row before the ticks that carry it past the miss line, or the run ends and
// the loop measures nothing more.
class TripleTest : public MultiTileFixture {
protected:
    std::vector<Node*> firstRow() const { return liveRowAt(kRow); }
    // The board's tiles of one tile's width, tapped or not, by the row they lie in.
    std::map<float, std::vector<Node*>> rowsByY() const {
        // The key is the exact height. A tile even slightly out of line gets an entry of its own,
        // and the caller's check for three tiles then fails.
        std::map<float, std::vector<Node*>> rows;
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "color" && child->zOrder() <= 1 && (child->tag() == 0 || child->tag() == 1) &&
                child->contentSize().width == kTile)
                rows[child->y()].push_back(child.get());
        return rows;
    }
    // The distance a live tile moves in the next tick.
    float nextStep() {
        // The call plays one tick itself, so callers add none for the same step. One node is read
        // before and after, and a positive result means downwards.
        Node* t = liveTiles().back();
        const float before = t->y();
        ticks(1);
        return before - t->y();
    }
};

TEST_F(TripleTest, NoRowEverHasTwoTilesInOneColumn) {
    for (const long seed : {1L, 2L, 3L}) {
        openSeeded<Triple>(seed);
        // Every row on the board, every tick: each one that came back is seen on its way down.
        for (int tick = 0; tick < 1200 && running(); ++tick) {
            for (const auto& [y, row] : rowsByY()) {
                ASSERT_EQ(row.size(), 3u) << "seed " << seed << ", row at " << y;
                std::set<long> columns;
                // Rounding to the nearest column absorbs float error: 533.33 / 106.67 gives 5 even
                // if it comes out as 4.9999. The set drops duplicates, so two tiles in one column
                // leave fewer than three entries.
                for (Node* t : row) columns.insert(std::lround(t->x() / kTile));
                EXPECT_EQ(columns.size(), 3u) << "seed " << seed << ", row at " << y;
            }
            tapLowestRowIfShown();
            ticks(1);
        }
        // The loop also stops when the run ends. Without this check an early miss would pass with
        // only a few rows looked at.
        ASSERT_TRUE(running()) << "the three-finger player missed, seed " << seed;
        EXPECT_GT(std::stoi(runLabel()->text()), 3 * 40) << "forty rows and more came back";
    }
}

TEST_F(TripleTest, ARowHasALeaderOnTopAndTwoPartnersInTheirColours) {
    open(Triple::scene());
    const std::vector<Node*> row = firstRow();
    ASSERT_EQ(row.size(), 3u);
    std::multiset<int> z;
    std::set<std::string> colours;
    for (Node* t : row) {
        EXPECT_EQ(t->contentSize(), Size(kTile, kRow));
        z.insert(t->zOrder());
        const Color3B c = t->color();
        // A leader at any other z than 1 becomes "leader below", which the expected set lacks.
        // With three tiles and three names wanted, a repeated colour fails too.
        colours.insert(c == kLeader ? (t->zOrder() == 1 ? "leader" : "leader below") : c == kSecond ? "second"
                                                                                 : c == kThird  ? "third"
                                                                                                : "other");
    }
    EXPECT_EQ(z, (std::multiset<int>{0, 0, 1}));
    EXPECT_EQ(colours, (std::set<std::string>{"leader", "second", "third"}));
}

TEST_F(TripleTest, ThreeFingersOnARowScoreThreeAndPlayOneNote) {
    open(Triple::scene());
    pressAll(firstRow());
    EXPECT_EQ(runLabel()->text(), "3");
    EXPECT_EQ(played().size(), 1u);
    EXPECT_TRUE(running());
}

TEST_F(TripleTest, TheSpeedRisesFromEightToJustAboveTenAndStays) {
    openSeeded<Triple>(4);
    tapLowestRowIfShown();
    EXPECT_NEAR(nextStep(), 8, 0.001f);
    float step = 0;
    for (int tick = 0; tick < 900; ++tick) {
        tapLowestRowIfShown();
        step = nextStep();
        // Still under ten here and at ten or more after the loop: the climb has to be gradual, not
        // a jump.
        if (tick == 600) { EXPECT_LT(step, 10); }
    }
    ASSERT_TRUE(running());
    EXPECT_GE(step, 10);
    // The speed may pass ten by the last small increase, but by no more than 0.0031.
    EXPECT_LE(step, 10.0031f);
    tapLowestRowIfShown();
    EXPECT_EQ(nextStep(), step) << "it stays";
}

TEST_F(TripleTest, ATileIsMissedOnceItsTopIsASixthOfTheScreenDown) {
    open(Triple::scene());
    const std::vector<Node*> row = firstRow();
    tap(centreOf(*row[0]));  // the two partners stay behind
    Node& left = *row[1];
    float lastY = left.y();
    while (running()) {
        lastY = left.y();
        ticks(1);
    }
    // lastY is the height with which the run entered its final tick. The top, lastY + kRow, was
    // still above 0 then; a lower value would mean that the miss came at least a tick late.
    EXPECT_GT(lastY, -kRow) << "still in play a tick before";
    // Two partners fall together, yet the error sounds once.
    EXPECT_EQ(count(played(), "error_piano.caf"), 1);
}

TEST_F(TripleTest, AWrongTapInTheRightmostSixthPutsTheRedTileThere) {
    open(Triple::scene());
    // The start row shelters its left end only: its right end is white on every board.
    const Vec2 right{630, 60};
    tap(right);
    EXPECT_FALSE(running());
    ASSERT_NE(errorTile(), nullptr);
    // The finger's 630 / 106.67 is 5.9, so column 5: the red tile starts at 533.33 and at the foot
    // of the row, not where the finger was.
    EXPECT_EQ(errorTile()->position(), Vec2(5 * W / 6, 0));
    EXPECT_EQ(errorTile()->contentSize(), Size(kTile, kRow));
}

TEST_F(TripleTest, TheWinPanelShowsTheThreeColoursInThirdsWithDarkNumbers) {
    open(Triple::scene());
    pressAll(firstRow());
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), kLeader);
    std::vector<std::pair<Color3B, float>> bands;
    for (const auto& child : panel.children())
        if (std::string(child->kind()) == "color" && child->contentSize().height == H && child->x() == 0)
            bands.push_back({child->color(), child->contentSize().width});
    // The leader's colour fills the whole panel. The second colour covers 0 to 426.67 and the
    // third 0 to 213.33 over it, so each shows in one third. Swapping the order would hide the
    // third colour.
    ASSERT_EQ(bands.size(), 2u) << "drawn in this order, the narrower on top";
    EXPECT_EQ(bands[0].first, kSecond);
    EXPECT_EQ(bands[0].second, 2 * W / 3);
    EXPECT_EQ(bands[1].first, kThird);
    EXPECT_EQ(bands[1].second, W / 3);
    EXPECT_EQ(panelNumber(panel, 1.3f)->text(), "3");
    EXPECT_EQ(panelNumber(panel, 1.3f)->color(), kBlack);
    EXPECT_EQ(store->readAsText("bestNumMode14"), "3");
}

}  // namespace
