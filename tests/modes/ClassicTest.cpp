// Classic played the way a player plays it: taps at design coordinates, ticks of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tests/support/GameFixture.h"
#include "tests/engine/render/Pixels.h"
#include "framework/StoredKeys.h"
#include "engine/files/WritableFolder.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"
#include "menu/StartLayer.h"
#include "framework/Board.h"
#include "modes/classic/Classic.h"

using namespace engine;

namespace {

// Plays Classic runs by tapping at window coordinates and advancing ticks, then reads the board,
// clock, panels, store and sounds. The probe exposes the layer's inner state, and the fixture's
// helpers find the tile to tap, put tiles in chosen cells or play all fifty taps. Columns are
// drawn at random, so a test that judges one particular touch places the tiles first. Results pass
// through the stored best time, which outlives a scene; tests with several runs write it again
// where an earlier run would change the outcome. A lost run needs about two seconds of ticks
// before its panel's buttons are full size.
constexpr float W = 640, H = 1136, ROW = H / 4, COL = W / 4;

// Makes the layer's inner members reachable for the tests. onFrame and wrongTile are among them,
// so the clock and the error tile can be driven without going through a touch.
class ClassicProbe : public Classic {
public:
    using Classic::_errorTile;
    using Classic::_helpPanel;
    using Classic::_clock;
    using Classic::_noteCursor;
    using Classic::_songIndex;
    using Classic::_board;
    using Classic::_tilesColor;
    using Classic::onFrame;
    using Classic::wrongTile;
};

class ClassicTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The main-menu button asks for this scene, so it has to be set before a test can return
        // to the menu.
        ModeLayer::setMenuScene([] { return StartLayer::scene(); });
    }

    // The scene owns the layer, so the returned pointer is good only until the next scene takes
    // over; tests that call start again must use the new pointer.
    ClassicProbe* start() {
        show(ModeLayer::sceneWith<ClassicProbe>());
        return dynamic_cast<ClassicProbe*>(Director::instance().runningScene()->children().front().get());
    }

    // The lowest live dark tile: the one to tap next, resting or still sliding in.
    static Node* currentTile(ClassicProbe* game) {
        // Tag 0 marks a dark tile not yet tapped, and a correct tap sets it to 1. The tiles are
        // kept in the order they were laid out, from the bottom up, so the first match is the
        // lowest. Null means that all fifty are tapped.
        for (auto& t : game->_board->tiles())
            if (t->tag() == 0) return &t->node();
        return nullptr;
    }

    // The i-th node of the board, in the order it was laid out.
    static Node* tile(ClassicProbe* game, std::size_t i) { return &game->_board->tiles()[i]->node(); }
    // Puts the i-th tile in a column of a row on screen (1 is the current row).
    static void place(ClassicProbe* game, std::size_t i, int column, int row) {
        // moveTo takes rows counted from the start of the run. When the board has advanced by one,
        // row 1 on screen is board row 2.
        Board& board = *game->_board;
        board.moveTo(*board.tiles()[i], column, row + board.advanced());
    }

    // The clock labels at the top, while they are on the layer.
    static std::size_t clockLabels(ClassicProbe* game) {
        // The parent test keeps out nodes deeper in the tree that happen to have the same z order.
        return find(game, [&](Node* n) { return n->parent() == game && n->zOrder() == 8; }).size();
    }

    // A tile's position is its lower left corner, so half a column (80) and half a row (142) are
    // added.
    static void tapCentre(Node* tile) { tap(tile->x() + COL / 2, tile->y() + ROW / 2); }

    // The panel at z 10 whose colour is `c`, if the layer shows one.
    static Node* panel(ClassicProbe* game, Color3B c) {
        for (auto& n : game->children())
            if (n->zOrder() == 10 && std::string(n->kind()) == "color" && n->color() == c) return n.get();
        return nullptr;
    }

    // Plays the whole run, one correct tap every `gap` ticks.
    void playToTheEnd(ClassicProbe* game, int gap = 10) {
        // A slide lasts 9 ticks, so the default gap of 10 taps a resting board; a gap of 3 taps
        // while it still moves. The assertion leaves only this helper, not the calling test.
        for (int i = 0; i < 50; ++i) {
            Node* t = currentTile(game);
            ASSERT_NE(t, nullptr) << "tap " << i;
            tapCentre(t);
            ticks(gap);
        }
    }
};

constexpr Color3B kBlue{0, 112, 238}, kRed{229, 50, 50};

TEST_F(ClassicTest, AFreshBoardHasTheStartRowFiftyTilesTheStartLabelAndTheHelp) {
    ClassicProbe* game = start();
    // Fifty dark tiles come first in rows 1 to 50, then the yellow start row at index 50 and the
    // finish at index 51, one row above the last dark tile.
    ASSERT_EQ(game->_board->tiles().size(), 52u);
    for (int r = 0; r < 50; ++r) {
        Node* t = tile(game, r);
        EXPECT_EQ(t->tag(), 0);
        EXPECT_EQ(t->y(), (r + 1) * ROW);
        EXPECT_EQ(std::fmod(t->x(), COL), 0);
    }
    EXPECT_EQ(tile(game, 50)->color(), (Color3B{255, 255, 0}));
    EXPECT_EQ(tile(game, 51)->y(), 51 * ROW);
    Node* label = game->childByTag(22);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Start");
    EXPECT_EQ(label->position(), tile(game, 0)->position() + Vec2(COL / 2, ROW / 2));
    EXPECT_TRUE(game->_helpPanel->isVisible());
    EXPECT_EQ(game->_clock.labels.seconds->text(), "0.000");
}

// The board is rearranged so that the current tile stands in `current` and the next one in
// `next`; then one touch is judged.
struct TouchCase {
    const char* what;
    // These are columns from 0 to 3, for the tile in row 1 and the one in row 2.
    int current, next;
    Vec2 at;
    // Hit scores and marks the tile, Wrong shows the error tile and turns touch off, and Nothing
    // leaves the run as it was.
    enum { Hit, Wrong, Nothing } outcome;
};

TEST_F(ClassicTest, TheBandedHitTest) {
    // The current row reaches from 284 to 568. A tile in column 1 begins at x 160, so 20 is 140
    // away and hits, while 10 is exactly 150 away and loses. Far from the tile, 300 and 550 lie
    // within 30 of the row's edges and are ignored. The next tile in the same column can be hit up
    // to and including 852, the top of its row.
    const TouchCase cases[] = {
        {"on the dark tile", 1, 2, {240, 400}, TouchCase::Hit},
        {"bottom band under the tile", 1, 2, {240, 100}, TouchCase::Hit},
        {"white next to the tile, within 150", 1, 3, {20, 400}, TouchCase::Hit},
        {"white just beyond 150 of the tile", 1, 3, {10, 400}, TouchCase::Wrong},
        {"white two columns away, well inside the row", 0, 2, {500, 400}, TouchCase::Wrong},
        {"white two columns away, within 30 of the row's bottom", 0, 2, {500, 300}, TouchCase::Nothing},
        {"white two columns away, within 30 of the row's top", 0, 2, {500, 550}, TouchCase::Nothing},
        {"the last 10 units of the neighbouring column", 0, 3, {315, 400}, TouchCase::Wrong},
        {"the next tile in the same column", 2, 2, {400, 700}, TouchCase::Hit},
        {"the next tile in the same column at exactly 3H/4", 2, 2, {400, 3 * H / 4}, TouchCase::Hit},
        {"just above 3H/4", 2, 2, {400, 3 * H / 4 + 0.5f}, TouchCase::Nothing},
        {"the next tile in another column", 0, 3, {560, 700}, TouchCase::Nothing},
        {"above the row, inside the current tile's window", 0, 3, {80, 650}, TouchCase::Hit},
        {"white in the next row outside every window", 0, 0, {500, 800}, TouchCase::Nothing},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A hit slides the board and a wrong tap ends the run, so each case needs a new game.
        ClassicProbe* game = start();
        place(game, 0, c.current, 1);
        place(game, 1, c.next, 2);
        tap(c.at.x, c.at.y);
        EXPECT_EQ(game->run().score(), c.outcome == TouchCase::Hit ? 1 : 0);
        EXPECT_EQ(tile(game, 0)->tag(), c.outcome == TouchCase::Hit ? 1 : 0);
        EXPECT_EQ(game->_errorTile->isVisible(), c.outcome == TouchCase::Wrong);
        EXPECT_EQ(game->isTouchEnabled(), c.outcome != TouchCase::Wrong);
    }
}

TEST_F(ClassicTest, ACorrectTapGreysTheTileStartsTheClockAndSlidesTheBoardOneRow) {
    ClassicProbe* game = start();
    Node* first = currentTile(game);
    tapCentre(first);
    EXPECT_EQ(first->color(), (Color3B{150, 150, 150}));
    EXPECT_EQ(game->childByTag(22), nullptr);
    EXPECT_FALSE(game->_helpPanel->isVisible());
    const auto sounds = played();
    ASSERT_EQ(sounds.size(), 1u);
    // In the default sound mode the tap plays a note of the song and not the click.
    EXPECT_NE(sounds[0], "click.mp3");
    ticks(9);  // 0.15 s
    // Each node has come down one row: dark tile i from row i + 1 to row i, the start row from 0
    // to just below the window, and the finish from row 51 to 50.
    for (std::size_t i = 0; i < game->_board->tiles().size(); ++i)
        EXPECT_EQ(tile(game, i)->y(), i < 50 ? static_cast<float>(i) * ROW : (i == 50 ? -ROW : 50 * ROW));
    EXPECT_GT(game->_clock.elapsed, 0);
}

TEST_F(ClassicTest, TwoQuickTapsWhileTheBoardSlidesMoveItTwoRows) {
    ClassicProbe* game = start();
    // Keep the second tile out of the first tile's window so only the sliding test finds it.
    place(game, 0, 0, 1);
    // Columns 0 and 3 are 320 units apart, far beyond the reach of 150.
    place(game, 1, 3, 2);
    tap(80, 400);
    ticks(3);
    Node* next = tile(game, 1);
    // After 3 of the 9 ticks the second tile is between its old row and its new one; these two
    // checks make sure that the tap below really meets a moving board.
    ASSERT_LT(next->y(), 2 * ROW);
    ASSERT_GT(next->y(), ROW);
    tap(3 * COL + 80, next->y() + 10);
    EXPECT_EQ(game->run().score(), 2);
    // Long enough for both slides, so the first tile has gone two rows, from ROW to -ROW, and did
    // not stop after one.
    ticks(15);
    EXPECT_EQ(tile(game, 0)->y(), -ROW);
    EXPECT_EQ(tile(game, 1)->y(), 0);
    EXPECT_EQ(tile(game, 2)->y(), ROW);
}

TEST_F(ClassicTest, TwoFingersOfOneEventOnTheCurrentAndTheNextTileBothCount) {
    ClassicProbe* game = start();
    place(game, 0, 0, 1);
    place(game, 1, 3, 2);
    // No tick passes between the two fingers, so the second is judged while the next tile is still
    // drawn in row 2, at y 668.
    Director::instance().touches().began({{1, {80, 400}}, {2, {3 * COL + 80, 2 * ROW + 100}}});
    EXPECT_EQ(game->run().score(), 2);
    EXPECT_EQ(tile(game, 1)->tag(), 1);
    ticks(15);
    EXPECT_EQ(tile(game, 1)->y(), 0) << "two rows on";
}

TEST_F(ClassicTest, OneTouchEndsTheRunOnceEvenWithTwoTilesBelowTheMiddle) {
    ClassicProbe* game = start();
    // Both tiles below H/2 while the board slides: the row test meets two live tiles.
    place(game, 0, 0, 1);
    place(game, 1, 3, 2);
    tap(80, 400);
    // Stops in the middle of the slide, so the tile in column 3 has not settled when another live
    // tile is put in column 0.
    ticks(4);
    place(game, 2, 0, 1);  // a second live tile in the current row, in column 0
    ticks(1);
    // Drops the note of the first tap, so that the error sound is checked alone.
    played();
    // 330 is 170 from the right edge of column 0 and exactly 150 from the left edge of column 3,
    // and a distance of 150 is already outside the window.
    tap(330, 420);  // white, in neither window
    EXPECT_EQ(game->run().score(), 1) << "no tile is scored after the run was lost";
    EXPECT_EQ(played(), std::vector<std::string>{"error_piano.m4a"});
    ticks(200);
    int panels = 0;
    // Counts the panels: a run ended once for each live tile would leave two of them here.
    for (auto& n : game->children()) panels += n->zOrder() == 10 && std::string(n->kind()) == "color";
    EXPECT_EQ(panels, 1);
}

TEST_F(ClassicTest, AWrongTileBlinksInTheTouchedColumnAndTheRedPanelFollows) {
    // A touch on a border belongs to the column on its left: 160 gives column 0 and 161 the next
    // one. Beyond the window, 900 is held to the last column.
    const std::pair<float, float> columns[] = {{10, 0}, {160, 0}, {161, 160}, {320, 160},
                                               {321, 320}, {480, 320}, {481, 480}, {900, 480}};
    for (auto [x, column] : columns) {
        SCOPED_TRACE(x);
        ClassicProbe* game = start();
        // Called directly, since the hit test would let some of these points count as correct,
        // depending on where the tile was drawn.
        game->wrongTile({x, 400});
        EXPECT_EQ(game->_errorTile->position(), Vec2(column, ROW));
        EXPECT_TRUE(game->_errorTile->isVisible());
        EXPECT_EQ(clockLabels(game), 0u);
        // 95 ticks are one short of the 1.6 s that the error tile blinks, and the 96th brings the
        // panel, still at its starting scale of 0.01.
        ticks(95);
        EXPECT_EQ(panel(game, kRed), nullptr);
        ticks(1);  // 1.6 s
        Node* red = panel(game, kRed);
        ASSERT_NE(red, nullptr);
        EXPECT_FLOAT_EQ(red->scale(), 0.01f);
        ticks(30);
        EXPECT_FLOAT_EQ(red->scale(), 1.0f);
    }
}

TEST_F(ClassicTest, WrongBeforeTheFirstTapKeepsTheClockAtZeroAndWritesNoRecord) {
    ClassicProbe* game = start();
    place(game, 0, 0, 1);
    tap(500, 400);
    ticks(200);
    EXPECT_EQ(game->_clock.elapsed, 0);
    // The key is absent altogether, so a loss before the first tap does not store a time of zero
    // as the best.
    EXPECT_EQ(store->readAsText("bestTime"), std::nullopt);
    EXPECT_FALSE(labelsWithText(game, "Classic Mode").empty());
}

TEST_F(ClassicTest, TheClockCountsFramesInSinglePrecisionAndSwitchesToMinutesAtTick4236) {
    ClassicProbe* game = start();
    // Each frame adds about 0.0141667 s. 4235 frames make 59.996 s and one more makes 60.01, with
    // a little rounding error on top from adding in single precision.
    for (int i = 0; i < 4235; ++i) game->onFrame();
    EXPECT_LT(game->_clock.elapsed, 60);
    EXPECT_FALSE(game->_clock.labels.minutes->isVisible());
    EXPECT_EQ(game->_clock.labels.seconds->position(), Vec2(W / 2, H - 50));
    game->onFrame();
    EXPECT_NEAR(game->_clock.elapsed, 60.011, 0.001);
    EXPECT_TRUE(game->_clock.labels.minutes->isVisible());
    EXPECT_TRUE(game->_clock.labels.colon->isVisible());
    EXPECT_EQ(game->_clock.labels.minutes->text(), "1");
    // Once minutes show, the seconds keep two decimals instead of three and move 25 to the right
    // to make room for the minutes and the colon.
    EXPECT_EQ(game->_clock.labels.seconds->text(), "0.01");
    EXPECT_EQ(game->_clock.labels.seconds->position(), Vec2(W / 2 + 25, H - 50));
    EXPECT_LT(game->_clock.labels.colon->x(), game->_clock.labels.seconds->x());
    EXPECT_LT(game->_clock.labels.minutes->x(), game->_clock.labels.colon->x());
}

TEST_F(ClassicTest, TheFiftiethTapShowsTheBluePanelWithTheTimeAndStoresTheFirstRecord) {
    ClassicProbe* game = start();
    playToTheEnd(game);
    Node* blue = panel(game, kBlue);
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(game->isTouchEnabled());
    EXPECT_EQ(game->run().score(), 50);
    EXPECT_EQ(clockLabels(game), 0u);
    // The time on the panel is the clock at the fiftieth tap.
    char shown[16];
    // Written with three decimals, as the panel shows a time under a minute; this run takes only a
    // few seconds of clock time.
    std::snprintf(shown, sizeof shown, "%.3f", game->_clock.elapsed);
    EXPECT_EQ(labelsWithText(blue, shown).size(), 1u);
    // Compared exactly, because the value stored must be the very float that the clock held.
    EXPECT_EQ(store->readFloat("bestTime", 600), game->_clock.elapsed);
    // The first record drops the badge in after 0.5 s.
    EXPECT_TRUE(labelsWithText(blue, "---").size() == 1);
    // The badge is due half a second after the last tap, and playToTheEnd has already spent 10
    // ticks of that.
    ticks(35);
    auto badges = find(game, [](Node* n) { return n->image() == "newBest.png"; });
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0]->zOrder(), 12);
    // Through the shake the panel's colour reaches the top edge: no black line there.
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        ticks(1);
        moved = moved || game->y() < 0;
        // 1135 is the window's top row of pixels. When the shake moves the layer down, the panel
        // must still cover this row, so it has to reach above the window.
        EXPECT_EQ(pixelAt(frame(), 320, 1135), (Color4B{0, 112, 238, 255})) << "tick " << i << ", y " << game->y();
    }
    EXPECT_TRUE(moved) << "the shake went down";
    auto sounds = played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "cheer.mp3"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "newBest.wav"), sounds.end());
    // A layer left off its place would shift the panel's buttons along with it.
    EXPECT_EQ(game->y(), 0) << "the shake ends where it started";
}

TEST_F(ClassicTest, ARecordMustBeStrictlyBetter) {
    struct Case { float storedBest; bool record; };
    // The run takes about 2 s, so it beats 600 and 1000 and loses to 0.5. A stored 600 is beaten
    // like any other slower time.
    for (Case c : {Case{600, true}, Case{1000, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.storedBest);
        store->writeFloat("bestTime", c.storedBest);
        ClassicProbe* game = start();
        playToTheEnd(game, 3);
        ticks(60);
        const bool badge = !find(game, [](Node* n) { return n->image() == "newBest.png"; }).empty();
        EXPECT_EQ(badge, c.record);
        EXPECT_EQ(store->readFloat("bestTime", -1), c.record ? game->_clock.elapsed : c.storedBest);
    }
}

TEST_F(ClassicTest, AnEqualTimeIsNoRecord) {
    ClassicProbe* game = start();
    playToTheEnd(game, 3);
    const float time = game->_clock.elapsed;
    store->writeFloat("bestTime", time + 1);  // not the first run's record any more
    game = start();
    playToTheEnd(game, 3);
    // The comparison below is worth something only if the same taps at the same ticks give the
    // same time to the last bit, so this is checked first.
    ASSERT_EQ(game->_clock.elapsed, time);
    // The second run has stored its own record; writing the time again states plainly the value
    // that the third run must equal.
    store->writeFloat("bestTime", time);
    game = start();
    playToTheEnd(game, 3);
    ticks(60);
    EXPECT_TRUE(find(game, [](Node* n) { return n->image() == "newBest.png"; }).empty());
    EXPECT_EQ(labelsWithText(panel(game, kBlue), "best:").front()->isVisible(), true);
}

TEST_F(ClassicTest, ABetterTimeThatAnotherCopyStoredDuringTheRunIsKeptAndShown) {
    ClassicProbe* game = start();
    // The run read the store when it opened and found no record, so what it remembers is out of
    // date after the write below.
    ASSERT_TRUE(game->run().record().isNone());
    // A second connection to the same database file stands for another copy of the game. The run's
    // time of about 2 s is slower than 1.5 but would pass as a first record if the store were not
    // asked again at the end.
    SqliteStore::open(data / "settings.sqlite")->writeFloatIfBetter("bestTime", 1.5f, 600, Better::Lower, {});
    playToTheEnd(game, 3);
    ticks(60);
    EXPECT_TRUE(find(game, [](Node* n) { return n->image() == "newBest.png"; }).empty());
    EXPECT_EQ(store->readFloat("bestTime", 600), 1.5f);
    Node* blue = panel(game, kBlue);
    ASSERT_NE(blue, nullptr);
    const auto best = labelsWithText(blue, "1.500");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_TRUE(best[0]->isVisible());
    // The dashes for a missing record must have given way to the time found in the store.
    EXPECT_TRUE(labelsWithText(blue, "---").empty());
}

TEST_F(ClassicTest, TheRecordLineShowsMinutesForAStoredBestOf75AndAHalf) {
    store->writeFloat("bestTime", 75.5f);
    ClassicProbe* game = start();
    playToTheEnd(game, 110);  // slower than the record: 77.9 s
    Node* blue = panel(game, kBlue);
    ASSERT_NE(blue, nullptr);
    // 75.5 s is one minute and 15.50 s, so the seconds are looked for with two decimals and
    // without the minute.
    auto seconds = labelsWithText(blue, "15.50");
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_EQ(static_cast<Label*>(seconds[0])->fontSize(), 60);
    EXPECT_EQ(seconds[0]->position(), Vec2(W / 2 + 90, H / 2 + 40));
    EXPECT_TRUE(seconds[0]->isVisible());
    auto minutes = find(blue, [&](Node* n) { return n->text() == "1" && n->isVisible(); });
    EXPECT_EQ(minutes.size(), 2u) << "the run's minutes and the record's";
}

// The record line's pieces stand at fixed places; in the narrow figures they meet as one line
// would set them, and "best:" keeps a space before the longest record.
TEST_F(ClassicTest, TheRecordLineReadsAsOneLineAfterBest) {
    struct Case { float record; const char* seconds; };
    // The cases stand on both sides of a minute: 59.87 stays in seconds with three decimals, while
    // 599.87 splits into 9 minutes and 59.87.
    for (Case c : {Case{9, "9.000"}, Case{59.87f, "59.870"}, Case{75.87f, "15.87"}, Case{599.87f, "59.87"}}) {
        SCOPED_TRACE(c.record);
        store->writeFloat("bestTime", c.record);
        ClassicProbe* game = start();
        // Stops one tap short of the end, so the clock can be set before the last tap takes its
        // time.
        for (int i = 0; i < 49; ++i) {
            tapCentre(currentTile(game));
            ticks(3);
        }
        game->_clock.elapsed = 700;  // slower than every record: the line stays
        tapCentre(currentTile(game));
        Node* blue = panel(game, kBlue);
        ASSERT_NE(blue, nullptr);
        ASSERT_EQ(labelsWithText(blue, c.seconds).size(), 1u);
        auto line = find(blue, [](Node* n) {
            return n->kind() == std::string("label") && n->isVisible() && n->y() == H / 2 + 40;
        });
        // The children's order says nothing about where they stand, so the pieces are sorted from
        // left to right before neighbours are compared.
        std::sort(line.begin(), line.end(), [](Node* a, Node* b) { return a->x() < b->x(); });
        ASSERT_GE(line.size(), 3u);
        ASSERT_EQ(line[0]->text(), "best:");
        // Labels are placed by their centre, so each edge is half the width away from x.
        auto left = [](Node* n) { return n->x() - n->contentSize().width / 2; };
        auto right = [](Node* n) { return n->x() + n->contentSize().width / 2; };
        EXPECT_GE(left(line[1]) - right(line[0]), 8) << "a space after best:";
        for (std::size_t i = 2; i < line.size(); ++i)
            EXPECT_LE(right(line[i - 1]) - left(line[i]), 1) << line[i - 1]->text() << " runs into " << line[i]->text();
    }
}

// A slow run's big time: ten minutes and more, even hours, stays on the panel and reads in
// order, minutes to mark.
TEST_F(ClassicTest, ALongRunsTimeStaysOnThePanel) {
    // The values lie around the points where the text grows: just under and at ten minutes, just
    // under an hour, and 7384.5 s, which is 123 minutes and 4.5 s.
    for (float time : {59.9f, 599.9f, 600.0f, 754.32f, 3599.99f, 7384.5f}) {
        SCOPED_TRACE(time);
        ClassicProbe* game = start();
        for (int i = 0; i < 49; ++i) {
            tapCentre(currentTile(game));
            ticks(3);
        }
        game->_clock.elapsed = time;
        tapCentre(currentTile(game));
        Node* blue = panel(game, kBlue);
        ASSERT_NE(blue, nullptr);
        // The bounds are measured against the window, which means little until the panel has
        // reached its full scale.
        ticks(30);  // scaled in
        auto big = find(blue, [](Node* n) {
            return n->kind() == std::string("label") && n->isVisible() && n->y() == H / 2 + 140;
        });
        std::sort(big.begin(), big.end(), [](Node* a, Node* b) { return a->x() < b->x(); });
        ASSERT_GE(big.size(), 2u);
        // The outermost pieces are enough for the width: once sorted, the first and the last bound
        // the whole line.
        EXPECT_GE(big.front()->boundingBox().minX(), 0) << big.front()->text();
        EXPECT_LE(big.back()->boundingBox().maxX(), W) << big.back()->text();
        // The mark stands by the seconds as it always has, its box over theirs.
        for (std::size_t i = 1; i + 1 < big.size(); ++i)
            EXPECT_LE(big[i - 1]->boundingBox().maxX() - big[i]->boundingBox().minX(), 1)
                << big[i - 1]->text() << " runs into " << big[i]->text();
    }
}

TEST_F(ClassicTest, TheHelpPanelShowsOnTheFirstVisitOnly) {
    ClassicProbe* game = start();
    EXPECT_TRUE(game->_helpPanel->isVisible());
    place(game, 0, 0, 1);
    tap(500, 400);  // the first visit ends at once
    game = start();
    EXPECT_FALSE(game->_helpPanel->isVisible());
}

TEST_F(ClassicTest, TileColourNumbersOutsideTheTablePaintTheDefault) {
    // 12 and -1 lie outside the table and give the same colour as number 0, while 11 still has its
    // own.
    const std::pair<int, Color4B> cases[] = {
        {0, {30, 30, 30, 255}}, {3, {240, 189, 1, 255}}, {11, {235, 0, 148, 255}}, {12, {30, 30, 30, 255}}, {-1, {30, 30, 30, 255}}};
    for (auto [number, colour] : cases) {
        store->writeInt("tilesColorNum", number);
        ClassicProbe* game = start();
        EXPECT_EQ(game->_tilesColor, colour) << number;
        EXPECT_EQ(tile(game, 0)->color(), colour.rgb()) << number;
    }
}

TEST_F(ClassicTest, SilentSoundModesPlayNothingAllRunLong) {
    for (int mode : {0, 3, 99}) {
        SCOPED_TRACE(mode);
        store->writeInt("soundMode", mode);
        // Written again for each mode so that every run is a record. Otherwise the second would
        // only equal the first one's time, and the badge's sound would not be put to the test.
        store->writeFloat("bestTime", 600);
        ClassicProbe* game = start();
        playToTheEnd(game, 3);
        ticks(120);
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(ClassicTest, ClickModePlaysTheClickButKeepsTheSongPosition) {
    store->writeInt("soundMode", 2);
    ClassicProbe* game = start();
    for (int i = 0; i < 5; ++i) {
        tapCentre(currentTile(game));
        ticks(10);
    }
    // The place in the song moves on with each correct tap, even though only clicks are heard.
    EXPECT_EQ(game->_noteCursor, 5);
    EXPECT_EQ(played(), std::vector<std::string>(5, "click.mp3"));
}

TEST_F(ClassicTest, TheAgainButtonFadesIntoANewRunAndShareWritesTheScreenshot) {
    ClassicProbe* game = start();
    place(game, 0, 0, 1);
    tap(500, 400);
    // 1.6 s of blinking and half a second of scaling make 126 ticks; before that the buttons are
    // not yet at their final places.
    ticks(130);
    played();
    // again at (320, 428), share at (120, 288) on the full-size panel
    tap(120, 288);
    EXPECT_TRUE(std::filesystem::exists(data / "screenshot.png"));
    const auto firstSize = std::filesystem::file_size(data / "screenshot.png");
    // A second share writes over the same file, and the unchanged panel gives a picture of the
    // same size.
    tap(120, 288);
    EXPECT_EQ(std::filesystem::file_size(data / "screenshot.png"), firstSize);
    EXPECT_EQ(played(), (std::vector<std::string>{"camera.wav", "camera.wav"}));
    tap(520, 288);
    EXPECT_EQ(store->readAsText("PingFen_v4_12"), "true");
    Scene* before = Director::instance().runningScene();
    tap(320, 428);
    // One tick is enough for another scene to be running; the 20 after the check let the fade
    // finish, so the new layer is the scene's first child.
    ticks(1);
    EXPECT_NE(Director::instance().runningScene(), before);
    ticks(20);
    auto* fresh = dynamic_cast<Classic*>(Director::instance().runningScene()->children().front().get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isTouchEnabled());
}

// With the sound off nothing else says that share and rate did anything: a short note on the
// panel does, where the picture went for share, and is gone two seconds later.
TEST_F(ClassicTest, ShareAndRateLeaveAShortNoteThatGoesBySoon) {
    struct Case { const char* language; std::string saved; const char* thanks; };
    // The data folder as the home folder: shown as "~".
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", data.path.c_str(), 1);
    for (const Case& c : {Case{"en", "Picture saved to\n~/screenshot.png", "Thanks for rating!"},
                          Case{"zh", "截图已保存到\n~/screenshot.png", "感谢您的评分!"}}) {
        SCOPED_TRACE(c.language);
        system::setLanguageOverride(std::string(c.language));
        // Sound mode 3 is silent, which leaves the note as the only sign that the button worked.
        store->writeInt("soundMode", 3);
        ClassicProbe* game = start();
        place(game, 0, 0, 1);
        tap(500, 400);
        ticks(130);
        tap(120, 288);  // share
        EXPECT_TRUE(played().empty()) << "silent";
        ASSERT_EQ(labelsWithText(game, c.saved).size(), 1u);
        ticks(30);
        tap(520, 288);  // rate: its note takes the place of share's
        // The share note would last two seconds and only half a second has passed, so it is the
        // new note that removes it.
        EXPECT_TRUE(labelsWithText(game, c.saved).empty());
        ASSERT_EQ(labelsWithText(game, c.thanks).size(), 1u);
        const Node* note = labelsWithText(game, c.thanks).front();
        // The position is read from the note's parent, since the label itself is placed relative
        // to that node.
        EXPECT_LT(note->parent()->position().y, 288 - 50) << "under the row of buttons";
        ticks(120);
        EXPECT_TRUE(labelsWithText(game, c.thanks).empty()) << "gone after two seconds";
    }
    setenv("HOME", home.c_str(), 1);
}

// A data folder deep in the disk: the note keeps its size and shows the folder's two ends.
TEST_F(ClassicTest, TheShareNoteElidesALongFolderRatherThanShrinking) {
    std::filesystem::path deep = data.path;
    while (deep.string().size() < 150) deep /= "a-rather-long-folder-name";
    // The folders must exist before the picture can be written there.
    std::filesystem::create_directories(deep);
    struct Case { const char* language; std::string lead; };
    for (const Case& c : {Case{"en", "Picture saved to\n"}, Case{"zh", "截图已保存到\n"}}) {
        SCOPED_TRACE(c.language);
        system::setLanguageOverride(std::string(c.language));
        store->writeInt("soundMode", 3);
        ClassicProbe* game = start();
        files::setWritableFolder(deep);
        place(game, 0, 0, 1);
        tap(500, 400);
        ticks(130);
        tap(120, 288);  // share
        ASSERT_TRUE(std::filesystem::exists(deep / "screenshot.png"));
        const std::vector<Node*> notes = find(game, [&](Node* n) {
            return std::string(n->kind()) == "label" && n->text().rfind(c.lead, 0) == 0;
        });
        ASSERT_EQ(notes.size(), 1u);
        auto* note = static_cast<Label*>(notes.front());
        // A scale of 1 and a width of at most 600 together show that the text was shortened to
        // fit, not made smaller.
        EXPECT_EQ(note->scale(), 1) << note->text();
        EXPECT_LE(note->contentSize().width, W - 40);
        EXPECT_NE(note->text().find("\u2026"), std::string::npos);
        // The first eight characters of the path must survive in front of the gap, and the last
        // folder's ending with the file name after it.
        EXPECT_TRUE(note->text().starts_with(c.lead + data.path.string().substr(0, 8))) << note->text();
        EXPECT_TRUE(note->text().ends_with("-folder-name/screenshot.png")) << note->text();
        ticks(120);
    }
}

TEST_F(ClassicTest, TwoPressesInOneTickBuildOneScene) {
    struct Case { const char* what; Vec2 first, second; };
    const Case cases[] = {{"again twice", {320, 428}, {320, 428}},
                          {"again, then main menu", {320, 428}, {320, 288}},
                          {"main menu, then again", {320, 288}, {320, 428}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassicProbe* game = start();
        place(game, 0, 0, 1);
        tap(500, 400);
        ticks(130);
        std::vector<std::string> lines;
        log::setEnabled(true);
        // The sink holds a reference to lines, so it is taken away again before that vector goes
        // out of scope.
        log::setSink([&](std::string_view line) { lines.emplace_back(line); });
        // The two touches have different ids and no tick between them, so the second arrives
        // before the first button's scene change has run its course.
        tap(c.first.x, c.first.y, 1);
        tap(c.second.x, c.second.y, 2);
        log::setSink(nullptr);
        log::setEnabled(false);
        // Building a scene logs one of these lines, so the count tells how many were built, even
        // one that was never shown.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("!!numMusic") != std::string::npos ||
                                                                  l.find("NUM:") != std::string::npos; }),
                  1);
        // Lets the transition end before the next case puts up its own scene.
        ticks(25);
    }
}

TEST_F(ClassicTest, TheMainMenuButtonHandsOverToTheMenu) {
    ClassicProbe* game = start();
    place(game, 0, 0, 1);
    tap(500, 400);
    ticks(130);
    tap(320, 288);
    ticks(25);
    // The menu took the hand-over (and reset it): it opens on the mode grid, one window
    // width to the left.
    auto* menu = dynamic_cast<StartLayer*>(Director::instance().runningScene()->children().front().get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x(), -W);
    EXPECT_EQ(store->readAsText("pageNum"), "1");
    EXPECT_EQ(store->readAsText("isLogoOn"), "true");
}

TEST_F(ClassicTest, BackgroundKeepsTheClockWhereItWas) {
    ClassicProbe* game = start();
    tapCentre(currentTile(game));
    ticks(30);
    const float before = game->_clock.elapsed;
    // While the director is stopped its ticks do not reach the clock.
    Director::instance().stopAnimation();
    ticks(300);
    EXPECT_EQ(game->_clock.elapsed, before);
    Director::instance().startAnimation();
    ticks(1);
    // The first tick after the return adds a single frame's step; the 300 ticks spent in the
    // background are not made up for.
    EXPECT_FLOAT_EQ(game->_clock.elapsed, before + 0.014166667f);
}

TEST_F(ClassicTest, TheChineseBoardUsesTheChineseTexts) {
    system::setLanguageOverride(std::string("zh"));
    ClassicProbe* game = start();
    EXPECT_EQ(game->childByTag(22)->text(), "开始");
    EXPECT_EQ(labelsWithText(game->_helpPanel, "不要踩到白块儿噢!").size(), 1u);
    place(game, 0, 0, 1);
    tap(500, 400);
    ticks(130);
    EXPECT_EQ(labelsWithText(game, "经典模式").size(), 1u);
    // The pictures that contain words have Chinese versions too, so both labels and image names
    // are checked.
    EXPECT_FALSE(find(game, [](Node* n) { return n->image() == "loseCN.png"; }).empty());
    EXPECT_FALSE(find(game, [](Node* n) { return n->image() == "button_againCN.png"; }).empty());
}

}  // namespace
