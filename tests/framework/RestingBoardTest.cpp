// The resting board on boards of other shapes than Classic's: more rows on screen, and two
// boards side by side on one layer taking one touch each from the same event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Board.h"
#include "framework/RestingBoardLayer.h"
#include "modes/classic/Classic.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// A short Classic run on a board of `Rows` rows on screen.
template <int Rows>
class RowsBoard : public RestingBoardLayer {
public:
    static Ptr<Scene> scene() { return sceneWith<RowsBoard>(); }
    RowsBoard()
        : RestingBoardLayer({.mode = {.number = 93,
                               .title = {"Rows", "行"},
                               .record = RecordKey::time(keys::FloatKey{"bestTimeRows", 600}),
                               .winColour = {0, 112, 238, 255}},
                      .goal = 12,
                      .rowsOnScreen = Rows,
                      .clock = RaceClock::Way::Up}) {}
    using RestingBoardLayer::_board;

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
};

class RestingBoard : public ModeFixture {
protected:
    // Plays a whole run, `gap` ticks between taps, each in the current tile's column at
    // `rows` row heights plus `offset` from the bottom.
    template <class Layer>
    void playTheRun(Layer& game, float rows, float offset, int gap) {
        Board& board = *game._board;
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const Tile* current = nullptr;
            for (const auto& t : board.tiles())
                if (t->isLive()) {
                    current = t.get();
                    break;
                }
            ASSERT_NE(current, nullptr);
            const float x = board.cellCorner(current->column(), 0).x + board.columnWidth() / 2;
            tap(x, rows * board.rowHeight() + offset);
            ASSERT_EQ(game.run().score(), i + 1);
            ticks(gap);
        }
    }
};

struct RowsCase {
    const char* name;
    float rows, offset;  // where the taps land: rows * row height + offset
    int gap;             // ticks between taps: 12 lets every slide finish, 3 does not
};

class RestingRows : public RestingBoard, public ::testing::WithParamInterface<RowsCase> {
protected:
    template <int Rows>
    void play() {
        SCOPED_TRACE(Rows);
        show(RowsBoard<Rows>::scene());
        auto& game = dynamic_cast<RowsBoard<Rows>&>(layer());
        playTheRun(game, GetParam().rows, GetParam().offset, GetParam().gap);
        EXPECT_FALSE(errorTile()->isVisible());
        EXPECT_FALSE(game.isTouchEnabled());
        ticks(20);
        EXPECT_EQ(panels().size(), 1u);
        EXPECT_NE(watched().written.count("bestTimeRows"), 0u);
        // At rest every tile stands on its row again, the finish panel in the current row.
        const Board& board = *game._board;
        for (const auto& t : board.tiles())
            EXPECT_NEAR(t->node().y(), static_cast<float>(board.rowOnScreen(*t)) * board.rowHeight(), 0.01f);
        EXPECT_EQ(board.rowOnScreen(*board.tiles().back()), 1);
    }
};

TEST_P(RestingRows, FiveSixAndSevenRowsOnScreenPlayLikeFour) {
    play<4>();
    play<5>();
    play<6>();
    play<7>();
}

INSTANTIATE_TEST_SUITE_P(
    Taps, RestingRows,
    ::testing::Values(
        // Low in the band below, where only a tile resting in the current row counts.
        RowsCase{"inTheBandBelowAtRest", 0, 5, 12},
        RowsCase{"inTheCurrentRowAtRest", 1, 40, 12},
        // Quick taps meet the next tile still sliding in.
        RowsCase{"inTheCurrentRowWhileSliding", 1, 40, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Classic, noting the row hooks as the board calls them.
class HookedClassic : public Classic {
public:
    static Ptr<Scene> scene() { return sceneWith<HookedClassic>(); }
    using Classic::_board;
    std::vector<std::string> calls;

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
    void Moved() override {
        calls.push_back("tapped");
        Classic::Moved();
    }
    void rowLeftScreen(Tile& t) override { calls.push_back("left " + std::to_string(t.row())); }
};

TEST_F(RestingBoard, ATapCallsTheRowHooksInTheOrderThingsHappen) {
    open(HookedClassic::scene());
    auto& game = dynamic_cast<HookedClassic&>(layer());
    for (int i = 0; i < 3; ++i) {
        tapLowestDarkTileIfShown();
        ticks(12);
    }
    // A row has left the screen once an advance has taken it below: the start row by the
    // second tap, the first dark row by the third.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"tapped", "tapped", "left 0", "tapped", "left 1"}));
}

// Two boards side by side, each taking the taps that land in its half: the shape of a
// two-player screen.
class TwoBoards : public ModeLayer {
public:
    static Ptr<Scene> scene() { return sceneWith<TwoBoards>(); }
    TwoBoards() : ModeLayer({.number = 94, .title = {"Two", "二"}}) {}

    std::unique_ptr<Board> left, right;
    int hitsLeft = 0, hitsRight = 0;

protected:
    void Wbody() override {
        openBuild({});
        left = std::make_unique<Board>(*this, BoardShape{.area = {0, 0, W() / 2, H()}, .columns = 2});
        right = std::make_unique<Board>(*this, BoardShape{.area = {W() / 2, 0, W() / 2, H()}, .columns = 2});
        left->addTile(TileKind::Dark, 0, 1, {30, 30, 30, 255});
        right->addTile(TileKind::Dark, 1, 1, {30, 30, 30, 255});
        addHelpForFirstVisit(columnKeysHint(4));
        setTouchEnabled(true);
    }
    Ptr<Scene> freshScene() const override { return scene(); }

    void pressed(Vec2 at, int) override {
        for (Board* board : {left.get(), right.get()}) {
            if (!board->holds(at)) continue;
            const Vec2 p = board->toBoard(at);
            for (const auto& t : board->tiles())
                if (t->isLive() && board->columnAt(p.x) == t->column() &&
                    static_cast<int>(p.y / board->rowHeight()) == board->rowOnScreen(*t)) {
                    board->tap(*t);
                    ++(board == left.get() ? hitsLeft : hitsRight);
                }
        }
    }
};

TEST_F(RestingBoard, TwoBoardsSideBySideEachTakeATouchOfTheSameEvent) {
    open(TwoBoards::scene());
    auto& game = dynamic_cast<TwoBoards&>(layer());
    // Each board's dark tile, as the layer shows it.
    const Node& a = game.left->tiles().front()->node();
    const Node& b = game.right->tiles().front()->node();
    EXPECT_EQ(a.position(), Vec2(0, 284));
    EXPECT_EQ(b.position(), Vec2(W / 2 + W / 4, 284));

    // Two fingers come down in the same event, one on each board.
    Director::instance().touches().began({{1, centreOf(a)}, {2, centreOf(b)}});
    EXPECT_EQ(game.hitsLeft, 1);
    EXPECT_EQ(game.hitsRight, 1);
    EXPECT_EQ(a.tag(), 1);
    EXPECT_EQ(b.tag(), 1);
}

}  // namespace
