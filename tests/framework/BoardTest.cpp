// The board's geometry in every direction of travel: where a cell lands in the layer, how a
// touch maps back, which way an advance goes.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "framework/Board.h"

using namespace engine;

namespace {

struct DirectionCase {
    const char* name;
    Travel travel;
    Rect cellInLayer;  // column 1 of row 2 on a board of 3 columns and 4 rows over the area
    Vec2 advance;      // where one row's advance moves a tile
};

// An area of 300 x 600 at (100, 200): across a board moving down or up it is 300 wide, with
// columns of 100 and rows of 150; across one moving sideways it is 600, columns of 200 and
// rows of 75.
const Rect kArea{100, 200, 300, 600};

class BoardDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(BoardDirection, PlacesCellsMapsTouchesBackAndAdvancesTowardsTheExit) {
    const DirectionCase& c = GetParam();
    Ptr<Node> layer = Node::create();
    Board board(*layer, {.area = kArea, .columns = 3, .rowsOnScreen = 4, .travel = c.travel});

    Tile& tile = board.addTile(TileKind::Dark, 1, 2, {30, 30, 30, 255});
    EXPECT_EQ(tile.node().position(), c.cellInLayer.origin);
    EXPECT_EQ(tile.node().contentSize(), c.cellInLayer.size);
    EXPECT_EQ(tile.node().parent(), layer.get());
    EXPECT_EQ(board.cornerOf(tile), board.cellCorner(1, 2));
    EXPECT_EQ(board.sizeOf(tile), board.cellSize());

    // The middle of the cell in the layer is the middle of the cell on the board.
    const Vec2 middle{c.cellInLayer.midX(), c.cellInLayer.midY()};
    const Vec2 onBoard = board.toBoard(middle);
    EXPECT_EQ(board.columnAt(onBoard.x), 1);
    EXPECT_EQ(static_cast<int>(onBoard.y / board.rowHeight()), 2);
    EXPECT_EQ(board.toLayer(onBoard), middle);

    EXPECT_EQ(board.travelBy(board.rowHeight()), c.advance);
}

INSTANTIATE_TEST_SUITE_P(
    Travel, BoardDirection,
    ::testing::Values(DirectionCase{"down", Travel::Down, {200, 500, 100, 150}, {0, -150}},
                      DirectionCase{"up", Travel::Up, {200, 350, 100, 150}, {0, 150}},
                      DirectionCase{"left", Travel::Left, {250, 400, 75, 200}, {-75, 0}},
                      DirectionCase{"right", Travel::Right, {175, 400, 75, 200}, {75, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, TagsMirrorWhatATileIs) {
    Ptr<Node> layer = Node::create();
    Board board(*layer, {.area = {0, 0, 640, 1136}});
    Tile& dark = board.addTile(TileKind::Dark, 0, 1, {30, 30, 30, 255});
    Tile& special = board.addTile(TileKind::Special, 1, 2, {229, 50, 50, 255});
    Tile& marker = board.addTile(TileKind::Marker, 2, 3, {0, 0, 0, 255});
    Tile& start = board.addRow(TileKind::StartRow, 0, {255, 255, 0, 255});
    Tile& finish = board.addRow(TileKind::Finish, 4, {0, 112, 238, 255});
    EXPECT_EQ(dark.node().tag(), 0);
    EXPECT_EQ(special.node().tag(), 9);
    EXPECT_EQ(marker.node().tag(), 3);
    EXPECT_EQ(start.node().tag(), Node::kNoTag);
    EXPECT_EQ(finish.node().tag(), Node::kNoTag);
    EXPECT_EQ(start.node().contentSize(), Size(640, 284));

    board.tap(dark);
    EXPECT_TRUE(dark.isTapped());
    EXPECT_FALSE(dark.isLive());
    EXPECT_EQ(dark.node().tag(), 1);
    EXPECT_EQ(dark.node().color(), (Color3B{150, 150, 150}));
    EXPECT_FALSE(special.isLive()) << "a special tile has rules of its own";

    board.setTapped(start, true);
    EXPECT_EQ(start.node().tag(), 1);
    EXPECT_EQ(start.node().color(), (Color3B{255, 255, 0})) << "it keeps its colour";

    board.remove(marker);
    EXPECT_EQ(board.tiles().size(), 4u);
    EXPECT_EQ(layer->children().size(), 4u);
}

TEST(Board, ColumnsOutsideTheBoardFallInTheEdgeColumns) {
    Ptr<Node> layer = Node::create();
    Board board(*layer, {.area = {0, 0, 640, 1136}});
    const std::pair<float, int> cases[] = {{-50, 0}, {0, 0}, {160, 0}, {160.5f, 1}, {480, 2}, {481, 3}, {900, 3}};
    for (auto [x, column] : cases) EXPECT_EQ(board.columnAt(x), column) << x;
}

}  // namespace
