// Which key presses which column, and the screen order of a board's columns whichever way
// its layer is turned or its board laid.
#include "framework/KeyColumns.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "framework/Board.h"

using namespace engine;

namespace {

// An empty column means the key presses nothing on a board of that many columns.
struct KeyCase {
    const char* key;
    int columns;
    std::optional<int> column;
};

TEST(KeyColumns, TheHomeRowAndTheDigitsPressTheColumnsFromTheLeft) {
    // The letters are laid out around the middle of the keyboard, so the same key shifts with the
    // board: D is column 0 of 4 but column 1 of 6, where S takes the left edge. Digits count from
    // 1, so "4" is column 3, and a digit beyond the last column presses nothing. Letter case makes
    // no difference.
    for (const KeyCase& c : {KeyCase{"D", 4, 0}, KeyCase{"f", 4, 1}, KeyCase{"J", 4, 2}, KeyCase{"K", 4, 3},
                             KeyCase{"1", 4, 0}, KeyCase{"4", 4, 3}, KeyCase{"5", 4, std::nullopt},
                             KeyCase{"S", 4, std::nullopt}, KeyCase{"S", 6, 0}, KeyCase{"D", 6, 1},
                             KeyCase{"L", 6, 5}, KeyCase{"6", 6, 5}, KeyCase{"Space", 4, std::nullopt},
                             KeyCase{"3", 3, 2}, KeyCase{"D", 3, std::nullopt}})
        EXPECT_EQ(columnOfKey(Key(c.key), c.columns), c.column) << c.key << " of " << c.columns;
}

struct OrderCase {
    const char* name;
    Travel travel;
    float rotation;
    int firstOnScreen;  // the board column a player sees first: leftmost, or lowest
};

class ScreenOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScreenOrder, FollowsTheScreenNotTheBoard) {
    const OrderCase& c = GetParam();
    Ptr<Node> layer = Node::create();
    layer->setContentSize({640, 1136});
    // With the anchor in the middle the layer turns about its own centre, so a half turn keeps the
    // board over the same area.
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setRotation(c.rotation);
    Board board(*layer, {.area = {0, 0, 640, 1136}, .columns = 4, .rowsOnScreen = 4, .travel = c.travel});
    // One and a half row heights puts every point in the middle of row 1, so the points differ
    // only by column.
    const auto middles = board.columnMiddles(board.rowHeight() * 1.5f);
    const auto ordered = inScreenOrder(*layer, middles);
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered.front(), middles[static_cast<std::size_t>(c.firstOnScreen)]);
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        // The points are in layer coordinates, where a turned layer would look unturned, so they
        // are compared in world space. From one to the next either x rises, for columns side by
        // side, or y, for columns stacked on a sideways board.
        const Vec2 a = layer->convertToWorldSpace(ordered[i - 1]), b = layer->convertToWorldSpace(ordered[i]);
        EXPECT_TRUE(a.x < b.x || a.y < b.y) << i;
    }
}

// A half turn brings column 3 to the left edge. On sideways boards the lowest column comes first,
// which is column 0 travelling left and column 3 travelling right.
INSTANTIATE_TEST_SUITE_P(Boards, ScreenOrder,
                         ::testing::Values(OrderCase{"down", Travel::Down, 0, 0},
                                           OrderCase{"down_turned", Travel::Down, 180, 3},
                                           OrderCase{"left", Travel::Left, 0, 0},
                                           OrderCase{"right", Travel::Right, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
