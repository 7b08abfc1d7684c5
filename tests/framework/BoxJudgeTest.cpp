// The scrolling board's judge on a bare board moving up: a table of taps around a live tile,
// a tapped neighbour beside it and the start row, with the tile under the tap winning and not.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/scene/Node.h"
#include "framework/BoxJudge.h"

using namespace engine;

namespace {

// Columns 100 wide, rows 200 high.
class BoxJudgeTest : public ::testing::Test {
protected:
    BoxJudgeTest() {
        board.setTapped(start, true);
        board.setTapped(tapped, true);
    }

    // What one tap at `p` came to.
    struct Verdict {
        const Tile* hit = nullptr;
        std::optional<Vec2> wrong;
    };
    Verdict judgeOne(bool tileUnderTapWins, Vec2 p) {
        Verdict v;
        BoxJudge judge({.across = 30, .along = 60, .tileUnderTapWins = tileUnderTapWins});
        judge.hit = [&](Tile& t) {
            EXPECT_EQ(v.hit, nullptr) << "one hit a touch";
            v.hit = &t;
        };
        judge.wrong = [&](Vec2 at) { v.wrong = at; };
        judge.judge(board, p);
        return v;
    }

    Ptr<Node> layer = Node::create();
    Board board{*layer, {.area = {0, 0, 400, 800}, .columns = 4, .rowsOnScreen = 4, .travel = Travel::Up}};
    Tile& start = board.addRow(TileKind::StartRow, 0, {255, 255, 0, 255});
    Tile& live = board.addTile(TileKind::Dark, 1, 2, {0, 0, 0, 255});       // x 100..200, y 400..600
    Tile& tapped = board.addTile(TileKind::Dark, 2, 2, {0, 0, 0, 255});     // right beside it
};

enum class Comes { ToTheLiveTile, ToNothing, ToAWrongTap };

struct Tap {
    const char* name;
    Vec2 p;
    Comes firstInOrder;  // the first tile whose box holds the tap takes it
    Comes underTapWins;  // the tile under the tap takes it
};
void PrintTo(const Tap& t, std::ostream* os) { *os << t.name; }

class Taps : public BoxJudgeTest, public ::testing::WithParamInterface<Tap> {};

TEST_P(Taps, GoToTheTileWhoseBoxHoldsThem) {
    for (const bool underWins : {false, true}) {
        SCOPED_TRACE(underWins ? "the tile under the tap wins" : "the first in order wins");
        const Verdict v = judgeOne(underWins, GetParam().p);
        const Comes expected = underWins ? GetParam().underTapWins : GetParam().firstInOrder;
        EXPECT_EQ(v.hit, expected == Comes::ToTheLiveTile ? &live : nullptr);
        EXPECT_EQ(v.wrong.has_value(), expected == Comes::ToAWrongTap);
        if (v.wrong) {
            EXPECT_EQ(*v.wrong, GetParam().p);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheTiles, Taps,
    ::testing::Values(Tap{"inTheLiveTile", {150, 500}, Comes::ToTheLiveTile, Comes::ToTheLiveTile},
                      Tap{"inItsMarginOnWhite", {75, 500}, Comes::ToTheLiveTile, Comes::ToTheLiveTile},
                      Tap{"inItsMarginBelow", {150, 345}, Comes::ToTheLiveTile, Comes::ToTheLiveTile},
                      Tap{"pastItsMarginOnWhite", {65, 500}, Comes::ToAWrongTap, Comes::ToAWrongTap},
                      Tap{"onTheTappedTileInTheLiveOnesMargin", {215, 500}, Comes::ToTheLiveTile, Comes::ToNothing},
                      Tap{"onTheTappedTilePastThatMargin", {280, 500}, Comes::ToNothing, Comes::ToNothing},
                      Tap{"inTheTappedTilesMarginOnWhite", {320, 500}, Comes::ToNothing, Comes::ToNothing},
                      Tap{"onTheStartRowsLeftEnd", {50, 100}, Comes::ToNothing, Comes::ToNothing},
                      Tap{"onTheStartRowsRightEnd", {350, 100}, Comes::ToAWrongTap, Comes::ToAWrongTap}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxJudgeTest, ATouchLeftUnsettledGoesOnToTheNextBoxThatHoldsIt) {
    // A mode whose live tile takes only touches on the tile itself: one in its margin goes on
    // to the next tile in the board's order whose box holds it.
    Tile& left = board.addTile(TileKind::Dark, 0, 2, {0, 0, 0, 255});
    std::string seen;
    BoxJudge judge({.across = 30, .along = 60});
    judge.touched = [&](Tile& t, Vec2 p) {
        seen += &t == &left ? "left " : &t == &live ? "live " : "other ";
        if (&t == &live && !BoxJudge::cellHolds(board, t, p)) return false;
        return judge.hitsLive(t);
    };
    const Tile* hit = nullptr;
    judge.hit = [&](Tile& t) { hit = &t; };
    judge.wrong = [](Vec2) { ADD_FAILURE() << "held"; };

    judge.judge(board, {110, 500});
    EXPECT_EQ(seen, "live ");
    EXPECT_EQ(hit, &live);
    seen.clear();
    judge.judge(board, {95, 500});
    EXPECT_EQ(seen, "live left ");
    EXPECT_EQ(hit, &left);
}

TEST_F(BoxJudgeTest, TheRedTileMarksTheColumnUnderTheTapInTheRowWhoseSpanHoldsIt) {
    // In the live row's span, the column under the tap.
    EXPECT_EQ(BoxJudge::errorTileAt(board, {350, 450}, nullptr), Vec2(300, 400));
    // In no tile's span, where the red tile waits; without one, the current row.
    Ptr<ColorRect> waiting = ColorRect::create({255, 0, 0, 255}, 100, 200);
    waiting->setPosition(board.toLayer(Rect(0, 600, 100, 200)).origin);
    layer->addChild(waiting.get(), 1);
    EXPECT_EQ(BoxJudge::errorTileAt(board, {50, 700}, waiting.get()), Vec2(0, 600));
    EXPECT_EQ(BoxJudge::errorTileAt(board, {50, 700}, nullptr), Vec2(0, 200));
}

}  // namespace
