// Amazing played through: the six-column board a seed lays out and brings back, the tighter
// margin that leaves a tap between two tiles to the lower one, the red tile in sixths, and
// the teal panel with dark numbers whose again button starts over at once.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "framework/Random.h"
#include "modes/amazing/Amazing.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr float w = 640.0f / 6, h = 1136.0f / 6;

// The red tile's place, read from the layer itself.
class ProbedAmazing : public Amazing {
public:
    static Ptr<Scene> scene() { return sceneWith<ProbedAmazing>(); }
    Vec2 errorTileAt(Vec2 p) const { return BoxJudge::errorTileAt(board(), p, _errorTile); }
};

class AmazingTest : public ModeFixture {
protected:
    void openWithSeed(long n) {
        seed(n);
        open(Amazing::scene());
        ticks(1);
    }
    // The columns a seed draws for the first `rows` rows, after the song.
    static std::vector<int> columnsOf(long n, int rows) {
        seed(n);
        getRandomNumber(0, 11);
        std::vector<int> columns;
        for (int r = 0; r < rows; ++r) columns.push_back(getRandomNumber(0, 6));
        return columns;
    }
    std::vector<int> darkColumns() const {
        std::vector<int> out;
        for (Node* row : rows())
            if (row->contentSize().width < W) out.push_back(static_cast<int>(std::lround(row->x() / w)));
        return out;
    }
};

TEST_F(AmazingTest, AFreshBoardHasTheStartRowInTheBottomSixthAndEightDarkRowsAbove) {
    const std::vector<int> columns = columnsOf(4, 8);
    openWithSeed(4);
    const std::vector<Node*> board = rows();
    ASSERT_EQ(board.size(), 9u);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        const Node& tile = *board[static_cast<std::size_t>(r)];
        EXPECT_EQ(tile.tag(), 0);
        EXPECT_NEAR(tile.x(), static_cast<float>(columns[static_cast<std::size_t>(r)]) * w, 0.01);
        EXPECT_NEAR(tile.y(), static_cast<float>(r + 1) * h, 0.01);
        EXPECT_NEAR(tile.contentSize().width, w, 0.01);
        EXPECT_NEAR(tile.contentSize().height, h, 0.01);
    }
    // Three rows wait above the top edge.
    EXPECT_GE(board[5]->y(), H - 0.01);
    const Node& start = *board.back();
    EXPECT_EQ(start.tag(), 1);
    EXPECT_EQ(start.position(), Vec2(0, 0));
    EXPECT_EQ(start.contentSize().width, W);
    EXPECT_NEAR(start.contentSize().height, h, 0.01);

    auto* label = static_cast<Label*>(find(layer(), "label", "Start"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize(), 40);
    const Vec2 middle = centreOf(*board.front());
    EXPECT_NEAR(label->x(), middle.x, 0.01);
    EXPECT_NEAR(label->y(), middle.y, 0.01);
    int gridLines = 0;
    for (const auto& child : layer().children()) gridLines += child->zOrder() == 6 && child->contentSize().width == 2;
    EXPECT_EQ(gridLines, 5);
}

TEST_F(AmazingTest, RowsComeBackAboveTheHighestInTheSeedsColumns) {
    const std::vector<int> columns = columnsOf(6, 40);
    openWithSeed(6);
    // A tap every ten ticks keeps ahead of the board: several rows come back.
    for (int tap = 0; tap < 12; ++tap) {
        ASSERT_TRUE(tapLowestDarkTileIfShown()) << "tap " << tap;
        ticks(10);
    }
    // Nine rows always, each new one right above the one before it.
    const std::vector<Node*> board = rows();
    ASSERT_EQ(board.size(), 9u);
    for (std::size_t i = 1; i < board.size(); ++i) EXPECT_NEAR(board[i]->y() - board[i - 1]->y(), h, 0.01);
    // The start row and some dark rows have come back, in the columns the seed drew next.
    const std::vector<int> dark = darkColumns();
    ASSERT_EQ(dark.size(), 9u);
    bool drawn = false;
    for (std::size_t first = 4; first + 9 <= columns.size() && !drawn; ++first)
        drawn = std::vector<int>(columns.begin() + static_cast<long>(first), columns.begin() + static_cast<long>(first) + 9) == dark;
    EXPECT_TRUE(drawn) << ::testing::PrintToString(dark) << " in " << ::testing::PrintToString(columns);
}

// A seed whose first two dark rows sit in neighbouring columns.
TEST_F(AmazingTest, BetweenTwoNeighbouringTilesTheLowerOneIsScored) {
    long n = 1;
    while (n < 200 && std::abs(columnsOf(n, 2)[0] - columnsOf(n, 2)[1]) != 1) ++n;
    const std::vector<int> columns = columnsOf(n, 2);
    ASSERT_EQ(std::abs(columns[0] - columns[1]), 1);
    const float between = static_cast<float>(std::max(columns[0], columns[1])) * w;
    // Both within 70 of each point: up to 60 into the upper tile's row.
    for (float up : {10.f, 60.f}) {
        SCOPED_TRACE("up " + std::to_string(up));
        openWithSeed(n);
        tap(between, 2 * h + up);
        const std::vector<Node*> board = rows();
        EXPECT_EQ(board[0]->tag(), 1) << "the lower tile, tapped";
        EXPECT_EQ(board[1]->tag(), 0) << "the upper one, still dark";
        EXPECT_EQ(errorTile()->isVisible(), false);
    }
}

struct Beside {
    const char* name;
    float gap;
    bool scored;
};
void PrintTo(const Beside& c, std::ostream* os) { *os << c.name; }

class Tolerance : public AmazingTest, public ::testing::WithParamInterface<Beside> {};

TEST_P(Tolerance, ATapBesideTheFirstTileCountsWithin70) {
    const int column = columnsOf(2, 1)[0];
    const float x = column > 0 ? static_cast<float>(column) * w - GetParam().gap
                               : w + GetParam().gap;
    openWithSeed(2);
    tap(x, 1.5f * h);
    EXPECT_EQ(rows()[0]->tag(), GetParam().scored ? 1 : 0);
    EXPECT_EQ(errorTile()->isVisible(), !GetParam().scored);
}

INSTANTIATE_TEST_SUITE_P(Gaps, Tolerance,
                         ::testing::Values(Beside{"within", 65, true}, Beside{"beyond", 75, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WrongSpot {
    const char* name;
    float x;
    float column;  // the red tile's left edge, in sixths
};
void PrintTo(const WrongSpot& c, std::ostream* os) { *os << c.name; }

class ErrorColumn : public AmazingTest, public ::testing::WithParamInterface<WrongSpot> {};

TEST_P(ErrorColumn, TheRedTileTakesTheColumnOfTheTouchInSixths) {
    open(ProbedAmazing::scene());
    ticks(1);
    auto& probe = static_cast<ProbedAmazing&>(layer());
    // In the first dark row's span, and in the start row's.
    EXPECT_EQ(probe.errorTileAt({GetParam().x, 1.5f * h}), Vec2(GetParam().column * w, h));
    EXPECT_EQ(probe.errorTileAt({GetParam().x, h / 2}), Vec2(GetParam().column * w, 0));
}

INSTANTIATE_TEST_SUITE_P(Sixths, ErrorColumn,
                         ::testing::Values(WrongSpot{"leftEdge", 0, 0}, WrongSpot{"onTheFirstLine", w, 0},
                                           WrongSpot{"pastTheFirstLine", w + 1, 1},
                                           WrongSpot{"onTheMiddle", 320, 2}, WrongSpot{"pastTheMiddle", 321, 3},
                                           WrongSpot{"onTheLastLine", 5 * w, 4},
                                           WrongSpot{"rightEdge", 639, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmazingTest, AMissShowsTheTealPanelWithBlackNumbersAndAgainStartsOverAtOnce) {
    watched().writeInt("bestNumMode10", 9);
    openWithSeed(3);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapLowestDarkTileIfShown());
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), (Color3B{69, 184, 183}));
    auto* title = static_cast<Label*>(find(panel, "label", "Amazing Mode"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 70);
    Node* best = find(panel, "label", "best:");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->color(), (Color3B{0, 0, 0}));
    for (const auto& child : panel.children())
        if (std::string(child->kind()) == "atlas") { EXPECT_EQ(child->color(), (Color3B{0, 0, 0})) << child->text(); }
    EXPECT_EQ(store->readInt("bestNumMode10", 0), 9) << "four is no record";

    Scene* ended = Director::instance().runningScene();
    tap(320, 428);  // again
    ticks(1);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_NE(Director::instance().runningScene(), ended);
    EXPECT_EQ(rows().size(), 9u);
}

}  // namespace
