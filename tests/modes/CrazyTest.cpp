// Crazy played through: the red tiles as a seed lays them out and brings them back, a tap
// inside one and beside one, a red tile let through, and the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/system/Random.h"
#include "framework/Random.h"
#include "modes/crazy/Crazy.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr Color3B kRed{255, 0, 0}, kDark{30, 30, 30}, kTeal{38, 147, 140}, kLosingRed{229, 50, 50};
constexpr int kRedTag = 9, kRowLineTag = 11;
// A seed whose board has its red tile in the second row, straight above the Start tile.
constexpr long kRedAboveStart = 25;

class CrazyTest : public ModeFixture {
protected:
    static void seed(long n) {
        system::setSeedOverride(n);
        system::seedFromClock();
    }
    void openWithSeed(long n) {
        seed(n);
        open(Crazy::scene());
        ticks(1);  // the director switches to it
    }

    // Every tile of the board, red ones included, in the order they came.
    std::vector<Node*> boardTiles() const { return tilesTagged({0, 1, kRedTag}); }
    Node& onlyRedTile() const {
        const std::vector<Node*> red = tilesTagged({kRedTag});
        if (red.size() != 1) throw std::logic_error("not one red tile");
        return *red.front();
    }
};

TEST_F(CrazyTest, AFreshBoardHasOneRedTileInTheSecondOrThirdRowDrawnBeforeTheColumns) {
    std::set<int> redRows;
    for (long n = 1; n <= 12; ++n) {
        SCOPED_TRACE("seed " + std::to_string(n));
        // The draws a seed gives, in the order the board makes them: the song, the red row,
        // the six columns.
        seed(n);
        getRandomNumber(0, 11);
        const int redRow = 1 + getRandomNumber(0, 2);
        std::vector<int> columns;
        for (int r = 0; r < 6; ++r) columns.push_back(getRandomNumber(0, 4));

        openWithSeed(n);
        const std::vector<Node*> board = boardTiles();
        ASSERT_EQ(board.size(), 7u);
        for (int r = 0; r < 6; ++r) {
            const Node& tile = *board[r];
            EXPECT_EQ(tile.x(), columns[r] * W / 4) << "row " << r;
            EXPECT_EQ(tile.tag(), r == redRow ? kRedTag : 0) << "row " << r;
            EXPECT_EQ(tile.color(), r == redRow ? kRed : kDark) << "row " << r;
            ASSERT_EQ(tile.children().size(), 1u);
            EXPECT_EQ(tile.children().front()->tag(), kRowLineTag);
        }
        EXPECT_EQ(layer().childByTag(22)->position(), centreOf(*board[0]));
        redRows.insert(redRow);
    }
    EXPECT_EQ(redRows, (std::set<int>{1, 2})) << "the seeds try both rows";
}

TEST_F(CrazyTest, ARedTileTappedBeforeTheFirstCorrectTapLosesWithScoreZero) {
    open(Crazy::scene());
    ASSERT_TRUE(helpPanel().isVisible());
    watched().written.clear();
    Node& red = onlyRedTile();
    const float y = red.y();
    tap(centreOf(red));

    EXPECT_FALSE(layer().isTouchEnabled());
    EXPECT_FALSE(layer().isScheduled("runStep"));
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"error_piano.m4a"});
    // Hidden, not taken off: the losing panel will cover them.
    ASSERT_NE(runLabel(), nullptr);
    EXPECT_FALSE(runLabel()->isVisible());
    Node* backdrop = findImage(layer(), "numBg.png");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_FALSE(errorTile()->isVisible());
    // Its own row line is gone; a fixed border stays at its lower edge while it blinks.
    EXPECT_TRUE(red.children().empty());
    const Node* border = nullptr;
    for (const auto& child : layer().children())
        if (child->contentSize() == Size(W, 1)) border = child.get();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->position(), Vec2(-W, y));
    EXPECT_EQ(border->scaleX(), 10);
    EXPECT_EQ(border->zOrder(), 1);
    EXPECT_EQ(border->color(), (Color3B{0, 0, 0}));
    EXPECT_EQ(border->opacity(), 255);

    int blinks = 0;
    bool wasVisible = true;
    for (int i = 0; i < 72; ++i) {
        ticks(1);
        blinks += wasVisible && !red.isVisible();
        wasVisible = red.isVisible();
        if (i == 4) shot("crazy-red-tapped");
    }
    EXPECT_EQ(blinks, 8);
    EXPECT_EQ(red.y(), y);
    ticks(23);
    EXPECT_TRUE(panels().empty());
    ticks(1);  // 1.6 s after the tap
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), kLosingRed);
    EXPECT_EQ(panelNumber(panel, 1.3f)->text(), "0");
    EXPECT_EQ(panelNumber(panel, 1.3f)->color(), (Color3B{0, 0, 0}));
    EXPECT_NE(find(panel, "label", "Crazy Mode"), nullptr);
    EXPECT_FALSE(helpPanel().isVisible());
    EXPECT_EQ(watched().written.count("bestNumMode5"), 0u);
    shot("crazy-gameover");
}

struct NearRedCase {
    const char* name;
    float dx, dy;  // from the red tile's lower-left corner
    bool fails;
};

class TapNearRedTile : public CrazyTest, public ::testing::WithParamInterface<NearRedCase> {};

TEST_P(TapNearRedTile, OnlyATapInsideItEndsTheRun) {
    openWithSeed(kRedAboveStart);
    Node& red = onlyRedTile();
    tap(red.position() + Vec2(GetParam().dx, GetParam().dy));

    EXPECT_EQ(!layer().isTouchEnabled(), GetParam().fails);
    EXPECT_EQ(red.children().empty(), GetParam().fails);
    // Its margin holds the tap, so it is never a tap on white either.
    EXPECT_FALSE(errorTile()->isVisible());
    EXPECT_EQ(red.tag(), kRedTag);
}

INSTANTIATE_TEST_SUITE_P(
    Margin, TapNearRedTile,
    ::testing::Values(NearRedCase{"inside", 80, 142, true}, NearRedCase{"justInsideItsRightEdge", 159, 200, true},
                      NearRedCase{"99Left", -99, 200, false}, NearRedCase{"1Left", -1, 200, false},
                      NearRedCase{"99Right", 160 + 99, 200, false}, NearRedCase{"1Above", 80, 285, false},
                      NearRedCase{"99Above", 80, 284 + 99, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrazyTest, ALiveTileBelowWhoseMarginHoldsTheTapIsHitBeforeTheRedTile) {
    // The Start tile's margin reaches 100 into the red tile above it.
    openWithSeed(kRedAboveStart);
    Node& red = onlyRedTile();
    Node* below = boardTiles()[0];
    ASSERT_EQ(below->x(), red.x());
    ASSERT_EQ(below->y() + H / 4, red.y());

    tap(red.position() + Vec2(80, 50));
    EXPECT_EQ(below->tag(), 1);
    EXPECT_EQ(runLabel()->text(), "1");
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_FALSE(red.children().empty());

    tap(red.position() + Vec2(80, 50));  // the Start tile is grey now: the red one's turn
    EXPECT_FALSE(layer().isTouchEnabled());
    EXPECT_TRUE(red.children().empty());
}

TEST_F(CrazyTest, ARedTileLetThroughComesBackLikeATappedOneWithNoPenalty) {
    open(Crazy::scene());
    Ptr<Node> red = &onlyRedTile();
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    int t = 0;
    while (red->parent() && t++ < 200) {
        tapLowestDarkTileIfShown();
        ticks(1);
    }
    ASSERT_EQ(red->parent(), nullptr) << "the red tile has left and been taken off";
    EXPECT_LE(red->y(), -H / 4);
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_TRUE(layer().isScheduled("runStep"));
    EXPECT_EQ(boardTiles().size(), 7u);
    EXPECT_FLOAT_EQ(boardTiles().back()->y(), red->y() + 7 * H / 4);
}

TEST_F(CrazyTest, EveryTileThatComesBackDrawsItsColumnThenWhetherItIsRed) {
    // The set-up's draws (the song, the red row, six columns), then two for every tile that
    // comes back.
    seed(3);
    getRandomNumber(0, 11);
    getRandomNumber(0, 2);
    for (int r = 0; r < 6; ++r) getRandomNumber(0, 4);
    struct Draw {
        int column;
        bool red;
    };
    std::vector<Draw> expected;
    for (int i = 0; i < 160; ++i) {
        const int column = getRandomNumber(0, 4);
        expected.push_back({column, getRandomNumber(0, 10) == 9});
    }

    openWithSeed(3);
    // Held, so that no new tile can take the place of one that has gone.
    const std::vector<Node*> fresh = boardTiles();
    std::vector<Ptr<Node>> first(fresh.begin(), fresh.end());
    std::set<Node*> seen(fresh.begin(), fresh.end());
    std::vector<Ptr<Node>> comeBack;
    for (int i = 0; i < 3000 && comeBack.size() < expected.size(); ++i) {
        tapLowestDarkTileIfShown();
        ticks(1);
        ASSERT_TRUE(layer().isTouchEnabled()) << "tick " << i;
        const std::vector<Node*> board = boardTiles();
        ASSERT_EQ(board.size(), 7u) << "tick " << i;
        for (Node* t : board)
            if (seen.insert(t).second) comeBack.emplace_back(t);
    }
    ASSERT_EQ(comeBack.size(), expected.size());
    int red = 0;
    for (std::size_t i = 0; i < comeBack.size(); ++i) {
        const Node& tile = *comeBack[i];
        EXPECT_EQ(tile.x(), expected[i].column * W / 4) << "tile " << i;
        // The player taps only dark tiles: a red one keeps its tag after it has gone.
        EXPECT_EQ(tile.tag() == kRedTag, expected[i].red) << "tile " << i;
        if (expected[i].red) { EXPECT_EQ(tile.color(), kRed) << "tile " << i; }
        ASSERT_FALSE(tile.children().empty());
        EXPECT_EQ(tile.children().front()->tag(), kRowLineTag);
        red += expected[i].red;
    }
    EXPECT_GT(red, 5) << "about one in ten";
    EXPECT_LT(red, 40);
}

TEST_F(CrazyTest, AMissedDarkTileShowsTheTealPanelAndStoresTheRecord) {
    open(Crazy::scene());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(tapLowestDarkTileIfShown());
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), kTeal);
    EXPECT_EQ(panelNumber(panel, 1.3f)->text(), "2");
    auto* title = static_cast<Label*>(find(panel, "label", "Crazy Mode"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 70);
    EXPECT_EQ(store->readInt("bestNumMode5", 0), 2);
    // The score stays on screen after a miss, as on every scrolling board.
    EXPECT_TRUE(runLabel()->isVisible());
    ticks(30);  // the new-record badge has landed
    shot("crazy-win");
}

TEST_F(CrazyTest, ChineseTextsThroughout) {
    system::setLanguageOverride("zh");
    open(Crazy::scene());
    EXPECT_EQ(store->readAsText("beginnerMode5_v4_12"), "false");
    EXPECT_EQ(layer().childByTag(22)->text(), "开始");
    EXPECT_NE(find(helpPanel(), "label", "不要踩到白块儿噢!"), nullptr);
    auto* line = static_cast<Label*>(find(helpPanel(), "label", "不要漏掉任何一个黑块，小心危险的红块儿."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 34);
    shot("crazy-zh-board");

    tap(centreOf(onlyRedTile()));
    Node& panel = onlyPanel();
    ticks(30);
    auto* title = static_cast<Label*>(find(panel, "label", "惊险模式"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 100);
    EXPECT_NE(findImage(panel, "button_againCN.png"), nullptr);
    shot("crazy-zh-gameover");
}

TEST_F(CrazyTest, EnglishHelpOnTheFirstVisitOnly) {
    open(Crazy::scene());
    auto* line = static_cast<Label*>(find(helpPanel(), "label", "Do not miss a black tile, watch out for the red one."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 29);
    EXPECT_TRUE(helpPanel().isVisible());
    open(Crazy::scene());
    ticks(1);
    EXPECT_FALSE(helpPanel().isVisible());
}

}  // namespace
