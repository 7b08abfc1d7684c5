// Colorful played through: its grey board of six recycled tiles in four colours, the finish
// panel brought in two taps before the goal, the banded winning panel and its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "framework/Board.h"
#include "framework/Random.h"
#include "modes/colorful/Colorful.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// The order matters: the seeded test picks an expected colour by using a draw as an index here.
// Swapping two entries would break that test, while the membership check in the first test would
// still pass.
constexpr Color3B kFour[] = {{0, 203, 31}, {0, 187, 164}, {255, 41, 77}, {255, 112, 0}};
constexpr Color3B kBlue{0, 112, 238}, kRed{229, 50, 50};

// Adds no behaviour of its own. The using-declarations open the board and the clock to the tests,
// and freshScene() is overridden so that a scene the game makes through it also holds a probe.
class ColorfulProbe : public Colorful {
public:
    static Ptr<Scene> scene() { return sceneWith<ColorfulProbe>(); }
    using Colorful::_board;
    using Colorful::_clock;

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
};

class ColorfulTest : public ModeFixture {
protected:
    // The cast is to a reference, so a layer of another type throws std::bad_cast instead of
    // giving null. The result refers to the layer now on show: take a new one after each start().
    ColorfulProbe& start() {
        show(ColorfulProbe::scene());
        return dynamic_cast<ColorfulProbe&>(layer());
    }
    static const Board& board(const ColorfulProbe& game) { return *game._board; }

    // Keeps the board's own order, which the tests read as bottom row first. The pointers don't
    // own the tiles; one stays usable after its tile is recycled, because the same object is moved
    // to a new row.
    static std::vector<const Tile*> darkTiles(const ColorfulProbe& game) {
        std::vector<const Tile*> out;
        for (const auto& t : board(game).tiles())
            if (t->kind() == TileKind::Dark) out.push_back(t.get());
        return out;
    }
    // Null means that the panel hasn't come in yet, which the tests check for as well as its
    // arrival.
    static const Tile* finishPanel(const ColorfulProbe& game) {
        for (const auto& t : board(game).tiles())
            if (t->kind() == TileKind::Finish) return t.get();
        return nullptr;
    }
    // The current tile, tapped at its centre, and the slide let finish.
    void tapAndSettle() {
        // A failed ASSERT returns from this helper only, so the calling test carries on, without
        // the ticks below.
        ASSERT_TRUE(tapLowestDarkTileIfShown());
        ticks(12);
    }
    // Stops at the first tick that shows a panel and gives up after 200. It throws because ASSERT
    // can't be used in a function that returns a value; this also keeps front() from being called
    // on an empty list.
    Node& panelShown() {
        for (int i = 0; i < 200 && panels().empty(); ++i) ticks(1);
        if (panels().size() != 1) throw std::logic_error("not one panel");
        return *panels().front();
    }
    // Selects by node kind and z-order, since the panel has other children too. Child order is
    // kept, so index 0 is the lowest band.
    static std::vector<Node*> bands(Node& panel) {
        std::vector<Node*> out;
        for (const auto& child : panel.children())
            if (std::string(child->kind()) == "color" && child->zOrder() == 0) out.push_back(child.get());
        return out;
    }
};

TEST_F(ColorfulTest, SixTilesInTheFourColoursOverTheStartRowOnGrey) {
    watched().writeInt("tilesColorNum", 5);  // the player's green: not used here
    // Logging is on only while the board is set up, and the capture must exist before start() or
    // the tiles' lines would be missed.
    log::setEnabled(true);
    CapturedLines log;
    ColorfulProbe& game = start();
    log::setEnabled(false);

    const auto dark = darkTiles(game);
    ASSERT_EQ(dark.size(), 6u);
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < dark.size(); ++i) {
        SCOPED_TRACE(i);
        // Row 0 belongs to the start row, so the first dark tile is in row 1.
        EXPECT_EQ(dark[i]->row(), static_cast<int>(i) + 1);
        EXPECT_EQ(dark[i]->node().tag(), 0);
        // No seed is set here, so only membership of the four colours can be checked, not which
        // one a tile gets.
        EXPECT_NE(std::find(std::begin(kFour), std::end(kFour), dark[i]->node().color()), std::end(kFour));
        columns.push_back("-- " + std::to_string(dark[i]->column()) + " --");
    }
    std::vector<std::string> logged;
    // Comparing the filtered lines as a whole checks their number and order too: one line for each
    // tile, lowest row first.
    std::copy_if(log.lines.begin(), log.lines.end(), std::back_inserter(logged),
                 [](const std::string& l) { return l.starts_with("-- "); });
    EXPECT_EQ(logged, columns);
    EXPECT_EQ(finishPanel(game), nullptr) << "it comes in near the end";

    const Tile& startRow = *board(game).tiles()[6];
    ASSERT_EQ(startRow.kind(), TileKind::StartRow);
    EXPECT_EQ(startRow.node().color(), (Color3B{230, 210, 0}));
    EXPECT_EQ(startRow.node().zOrder(), 2);
    EXPECT_EQ(startRow.node().position(), Vec2(0, 0));
    EXPECT_EQ(startRow.node().contentSize(), Size(W, H / 4));
    EXPECT_EQ(layer().childByTag(22)->position(), centreOf(dark[0]->node()));

    const Image image = shot("colorful-board");
    // A cell of the current row without the tile: the grey ground.
    const int white = dark[0]->column() == 0 ? 600 : 40;
    // Cells are 160 wide and 284 high. x = 600 falls in column 3 and x = 40 in column 0, so the
    // point misses the tile either way; y = 400 is in row 1, and y = 100 below is in the start
    // row.
    EXPECT_EQ(pixelAt(image, white, 400), (Color4B{220, 220, 220, 255}));
    EXPECT_EQ(pixelAt(image, white, 100), (Color4B{230, 210, 0, 255}));

    // The touch log line is not Colorful's.
    log::setEnabled(true);
    // The same capture is still collecting, so the counts below cover the set-up and this one tap.
    tapAndSettle();
    log::setEnabled(false);
    EXPECT_EQ(log.containing("!!! POSX"), 0);
    EXPECT_EQ(log.containing("~~摸到了~~"), 1);
}

TEST_F(ColorfulTest, ASeededBoardFollowsTheDrawsColumnThenColourAndTheStoredColourPlaysNoPart) {
    // What the draws give: the song, then a column and a colour for each of the six rows,
    // then a column and a colour for the first tile recycled (at the third tap).
    system::setSeedOverride(41);
    system::seedFromClock();
    // The song's value isn't needed, but it has to be drawn: without this call every later draw
    // would be off by one.
    getRandomNumber(0, 11);
    std::vector<std::pair<int, Color3B>> drawn;
    for (int i = 0; i < 7; ++i) {
        // Drawn in a statement of its own because C++ doesn't fix the order in which arguments are
        // evaluated; inside one call the colour might be drawn first.
        const int column = getRandomNumber(0, 4);
        drawn.emplace_back(column, kFour[getRandomNumber(0, 4)]);
    }

    for (int colourNumber : {0, 5, 12}) {
        SCOPED_TRACE(colourNumber);
        watched().writeInt("tilesColorNum", colourNumber);
        // Seeding again rewinds the sequence to the same start, so all three passes are held to
        // the one drawn list. It must come before start(), which uses up the draws.
        system::seedFromClock();
        ColorfulProbe& game = start();
        const auto dark = darkTiles(game);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(dark[i]->column(), drawn[i].first) << i;
            EXPECT_EQ(dark[i]->node().color(), drawn[i].second) << i;
        }
        for (int tap = 0; tap < 3; ++tap) tapAndSettle();
        // The first tile has come back on top: six rows up, in the seventh draws' cell and colour.
        EXPECT_EQ(dark[0]->row(), 7);
        // Row 7 less the three rows tapped away is 4, one above the visible rows 0 to 3.
        EXPECT_EQ(board(game).rowOnScreen(*dark[0]), 4);
        EXPECT_EQ(dark[0]->node().tag(), 0);
        EXPECT_EQ(dark[0]->column(), drawn[6].first);
        EXPECT_EQ(dark[0]->node().color(), drawn[6].second);
    }
}

TEST_F(ColorfulTest, SixTilesServeTheWholeRunAndTheFinishPanelComesInAtThe48thTap) {
    ColorfulProbe& game = start();
    tapAndSettle();
    // Counted after the first tap, so that whatever this tap alone changes isn't taken for growth.
    const std::size_t nodes = layer().children().size();
    for (int tap = 2; tap <= 47; ++tap) {
        SCOPED_TRACE(tap);
        tapAndSettle();
        ASSERT_EQ(darkTiles(game).size(), 6u);
        // The six dark tiles and the start row.
        ASSERT_EQ(board(game).tiles().size(), 7u);
        ASSERT_EQ(finishPanel(game), nullptr);
    }
    EXPECT_EQ(layer().children().size(), nodes) << "nothing builds up over the run";

    tapAndSettle();  // the 48th
    const Tile* finish = finishPanel(game);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->node().position(), Vec2(0, 3 * H / 4)) << "the top visible row";
    EXPECT_EQ(finish->node().color(), kBlue);
    EXPECT_EQ(finish->node().contentSize(), Size(W, H / 4));
    const Image image = shot("colorful-48");
    EXPECT_EQ(pixelAt(image, 20, static_cast<int>(3 * H / 4) + 20), (Color4B{0, 112, 238, 255}));

    tapAndSettle();
    tapAndSettle();  // the 50th
    EXPECT_EQ(game.run().score(), 50);
    // Two more taps bring it down two rows, from 3H/4 to H/4.
    EXPECT_EQ(finish->node().position(), Vec2(0, H / 4)) << "it fills the current row";
    EXPECT_FALSE(game.isTouchEnabled());
}

TEST_F(ColorfulTest, TheWinningPanelIsBandedAndTheLowerTimeIsStored) {
    watched().writeFloat("bestTime", 1);  // Classic's record is not Colorful's
    ColorfulProbe& game = start();
    for (int tap = 0; tap < 50; ++tap) tapAndSettle();
    Node& panel = panelShown();
    ticks(30);

    EXPECT_EQ(panel.color(), kBlue);
    const auto faces = bands(panel);
    ASSERT_EQ(faces.size(), 4u);
    const Color3B colours[] = {{210, 108, 235}, {102, 219, 60}, {32, 175, 248}, {255, 154, 13}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(faces[i]->color(), colours[i]) << i;
        EXPECT_EQ(faces[i]->position(), Vec2(0, static_cast<float>(i) * H / 4)) << i;
        EXPECT_EQ(faces[i]->contentSize(), Size(W, H / 4)) << i;
    }
    EXPECT_EQ(panel.children().front().get(), faces[0]) << "under everything else";
    EXPECT_NE(find(panel, "label", "Colorful Mode"), nullptr);
    EXPECT_NE(find(panel, "label", "best:"), nullptr);

    // The fallback of -1 can't be an elapsed time, so a record that was never stored fails here.
    EXPECT_EQ(store->readFloat("bestTimeColorful", -1), game._clock.elapsed);
    EXPECT_EQ(store->readFloat("bestTime", -1), 1);
    ticks(60);  // the new record's shake is over
    const Image image = shot("colorful-win");
    // Ten from the bottom edge lies in the first band, and ten from the top edge in the fourth.
    EXPECT_EQ(pixelAt(image, 10, 10), (Color4B{210, 108, 235, 255}));
    EXPECT_EQ(pixelAt(image, 10, static_cast<int>(H) - 10), (Color4B{255, 154, 13, 255}));
}

TEST_F(ColorfulTest, AWrongTapShowsClassicsRedPanelWithoutBands) {
    ColorfulProbe& game = start();
    // Aims at the centre of column 3 or column 0, whichever is farther from the tile. With the
    // tile in column 1, which ends at 320, x = 560 is 240 clear of it.
    const float white = darkTiles(game)[0]->column() < 2 ? 560 : 80;
    tap(white, 400);
    Node& panel = panelShown();
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_TRUE(bands(panel).empty());
    EXPECT_NE(findImage(panel, "lose.png"), nullptr);
    EXPECT_NE(find(panel, "label", "Colorful Mode"), nullptr);
    // Looks at what was written, not at a stored value, so a losing run must not touch the record
    // at all.
    EXPECT_EQ(watched().written.count("bestTimeColorful"), 0u);
}

TEST_F(ColorfulTest, ChineseTexts) {
    system::setLanguageOverride("zh");
    start();
    Node* help = nullptr;
    for (const auto& child : layer().children())
        if (child->zOrder() == 800) help = child.get();
    ASSERT_NE(help, nullptr);
    // The cast is unchecked and relies on the search being for a label. A failed search stays null
    // through it and is caught by the next assertion.
    auto* line = static_cast<Label*>(find(*help, "label", "用最快速度完成50个彩色块儿."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 35);
    EXPECT_EQ(layer().childByTag(22)->text(), "开始");
    shot("colorful-zh-board");

    for (int tap = 0; tap < 50; ++tap) tapAndSettle();
    Node& panel = panelShown();
    ticks(30);
    auto* title = static_cast<Label*>(find(panel, "label", "多彩模式"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 100);
    EXPECT_NE(find(panel, "label", "最佳:"), nullptr);
    // The bands don't depend on the language: a win in Chinese has the same four.
    EXPECT_EQ(bands(panel).size(), 4u);
    shot("colorful-zh-win");
}

}  // namespace
