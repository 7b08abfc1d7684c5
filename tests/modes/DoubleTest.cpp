// Double played through: two tiles a row never side by side, two fingers in one event, one
// note for taps close together, a run that ends once, and its two panels.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "modes/double/Double.h"
#include "tests/modes/MultiTileFixture.h"

using namespace engine;

namespace {

constexpr Color3B kLeader{151, 189, 104}, kPartner{144, 114, 78}, kRed{229, 50, 50};
// A quarter of the 640 by 1136 window each way: a tile is 160 wide and 284 high, and columns run
// from 0 to 3.
constexpr float kTile = 640.f / 4, kRow = 1136.f / 4;

class DoubleTest : public MultiTileFixture {
protected:
    // The row at y 284, one tile height up. Tests index the result, taking [0] as the leader and
    // [1] as the partner; the colour checks in the two-finger test pin that order down.
    std::vector<Node*> firstRow() const { return liveRowAt(kRow); }
    // Rounds instead of truncating, so a tile at x 319.99 still counts as column 2 and not as 1.
    static int column(const Node& tile) { return static_cast<int>(std::lround(tile.x() / kTile)); }
};

// The set holds every column allowed for the leader. It is compared for equality, so a forbidden
// column fails the case and so does an allowed one that never turns up.
struct PairCase {
    const char* name;
    int leader;
    std::set<int> partners;
};
// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of its raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class DoublePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(DoublePairs, ThePartnerIsNeverBesideTheLeader) {
    std::set<int> seen;
    // The set drops repeats, so 200 draws shrink to the distinct columns. If two partners are
    // equally likely, missing one of them in 200 draws is practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(Double::partnerColumn(GetParam().leader));
    EXPECT_EQ(seen, GetParam().partners);
}

// A partner needs a distance of two or more: leader 1 rules out 0, 1 and 2 and leaves 3, while
// leader 0 leaves 2 and 3.
INSTANTIATE_TEST_SUITE_P(Columns, DoublePairs,
                         ::testing::Values(PairCase{"leftEdge", 0, {2, 3}}, PairCase{"second", 1, {3}},
                                           PairCase{"third", 2, {0}}, PairCase{"rightEdge", 3, {0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleTest, EveryRowOfALongRunHoldsALeaderAndAPartnerApart) {
    openSeeded<Double>(7);
    int rowsChecked = 0;
    // Stops early if the run ends, so the assertion after the loop tells a miss from a full 1500
    // ticks.
    for (int tick = 0; tick < 1500 && running(); ++tick) {
        tapLowestRowIfShown();
        ticks(1);
    }
    ASSERT_TRUE(running()) << "the two-finger player missed";
    // Every row on the board now came back from the bottom: one leader, one partner, apart.
    std::vector<Node*> leaders, partners;
    for (const auto& child : layer().children()) {
        // The layer holds other nodes too. A tile is a colour node, tagged 0 before its tap or 1
        // after it, and exactly one column wide.
        if (std::string(child->kind()) != "color" || (child->tag() != 0 && child->tag() != 1)) continue;
        if (child->contentSize().width != kTile) continue;
        (child->zOrder() == 1 ? leaders : partners).push_back(child.get());
    }
    // Equal totals alone would not prove the pairing; the loops below match the tiles by y and
    // want exactly one partner for each leader.
    ASSERT_EQ(leaders.size(), partners.size());
    for (Node* leader : leaders) {
        int sameRow = 0;
        for (Node* partner : partners) {
            if (partner->y() != leader->y()) continue;
            ++sameRow;
            EXPECT_GE(std::abs(column(*leader) - column(*partner)), 2) << "row at " << leader->y();
            // A tapped tile has turned grey, so the partner's own colour can be checked just while
            // its tag is still 0.
            if (partner->tag() == 0) {
                EXPECT_EQ(partner->color(), kPartner);
            }
        }
        EXPECT_EQ(sameRow, 1);
        ++rowsChecked;
    }
    // With no leaders found the loop above would pass without checking anything.
    EXPECT_GT(rowsChecked, 0);
}

TEST_F(DoubleTest, TwoFingersOnBothTilesOfARowScoreTwoAndPlayOneNote) {
    open(Double::scene());
    const std::vector<Node*> row = firstRow();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->color(), kLeader);
    EXPECT_EQ(row[1]->color(), kPartner);
    pressAll(row);
    EXPECT_EQ(runLabel()->text(), "2");
    EXPECT_EQ(played().size(), 1u) << "one note for both";
    for (Node* t : row) EXPECT_EQ(t->tag(), 1);
    EXPECT_TRUE(running());
}

TEST_F(DoubleTest, TapsFewerThanThreeFramesApartSoundOneNote) {
    open(Double::scene());
    const std::vector<Node*> row = firstRow();
    tap(centreOf(*row[0]));
    // Reading the sounds also empties the list, so the first tap's note is not counted below.
    played();
    ticks(2);
    tap(centreOf(*row[1]));
    EXPECT_TRUE(played().empty()) << "two frames after the first note";
    // Five frames after the first note and three after the silent tap, so a note is due whichever
    // of the two the wait is measured from.
    ticks(3);
    tapLowestRowIfShown();
    EXPECT_EQ(played().size(), 1u) << "three frames after";
}

TEST_F(DoubleTest, ATapOnOrBesideAGreyTileDoesNothing) {
    open(Double::scene());
    Node& leader = *firstRow()[0];
    tap(centreOf(leader));
    played();
    // 50 into the next column: inside the grey tile's margin, and too far from the partner's,
    // which is two columns away at least.
    const float beside = column(leader) < 3 ? leader.x() + kTile + 50 : leader.x() - 50;
    // A leader in column 0 puts the second tap at x 210, and the nearest partner starts at 320,
    // 110 away. A leader in column 3 puts it at 430, and the partner ends at 320 or before.
    for (const Vec2 p : std::vector<Vec2>{centreOf(leader), Vec2(beside, leader.y() + kRow / 2)}) tap(p);
    EXPECT_EQ(runLabel()->text(), "1");
    EXPECT_TRUE(running());
    EXPECT_TRUE(played().empty());
}

TEST_F(DoubleTest, AWrongPointEndsTheRunAndTheRestOfItsEventIsNotJudged) {
    open(Double::scene());
    const std::vector<Node*> row = firstRow();
    const Vec2 white = whiteSpot({kTile, kRow}, 60);
    // On white, on a tile, and on white again, all in one event.
    press({white, centreOf(*row[0]), white});
    EXPECT_FALSE(running());
    EXPECT_EQ(row[0]->tag(), 0) << "not scored after the loss";
    // The third point is on white as well, so judging it would have played the error sound a
    // second time.
    EXPECT_EQ(count(played(), "error_piano.caf"), 1);
    Node& panel = onlyPanel();
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_EQ(panelNumber(panel, 1.3f)->text(), "0");
}

TEST_F(DoubleTest, TwoTilesCrossingTheMissLineInOneStepEndTheRunOnce) {
    // The stored best of 1 is there to be beaten: the first row scores 2, which the last check
    // expects in its place.
    watched().writeInt("bestNumMode11", 1);
    open(Double::scene());
    pressAll(firstRow());  // row 2's two tiles are the next to leave, side by side in one step
    int t = 0;
    while (running() && t++ < 300) ticks(1);
    ASSERT_FALSE(running());
    EXPECT_EQ(count(played(), "error_piano.caf"), 1);
    Node& panel = onlyPanel();
    // Gives a second ending, if the other tile caused one, time to bring up its own panel.
    ticks(30);
    EXPECT_EQ(panels().size(), 1u);
    EXPECT_EQ(panel.color(), kLeader);
    // The partner's colour on the left half, over the leader's.
    Node* half = nullptr;
    for (const auto& child : panel.children())
        if (std::string(child->kind()) == "color" && child->color() == kPartner) half = child.get();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->contentSize(), Size(W / 2, H));
    EXPECT_EQ(half->position(), Vec2(0, 0));
    EXPECT_EQ(panelNumber(panel, 1.3f)->text(), "2");
    EXPECT_EQ(store->readAsText("bestNumMode11"), "2");
}

struct OpeningCase {
    const char* name;
    int storedCount;
    bool shown;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

// DoubleTest already derives from a GoogleTest test class, so the parameter comes in through the
// interface alone; TestWithParam would add a second test base.
class DoubleOpenings : public DoubleTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DoubleOpenings, TheHelpShowsForTheFirstEightOpenings) {
    // The count is written before the scene opens, because opening reads it and adds one. A stored
    // 7 is the eighth opening and shows the help; a stored 8 is the ninth and does not.
    watched().writeInt("playNumberMode11_v4_12", GetParam().storedCount);
    open(Double::scene());
    EXPECT_EQ(store->readInt("playNumberMode11_v4_12", -1), GetParam().storedCount + 1);
    EXPECT_EQ(store->readAsText("beginnerMode11_v4_12"), "false");
    EXPECT_EQ(helpPanel().isVisible(), GetParam().shown);
    // Holds in the hidden case too: the panel is built on every one of these openings and just its
    // visibility changes.
    EXPECT_NE(find(helpPanel(), "label", "Please use two or more fingers"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counter, DoubleOpenings,
                         ::testing::Values(OpeningCase{"first", 0, true}, OpeningCase{"eighth", 7, true},
                                           OpeningCase{"ninth", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
