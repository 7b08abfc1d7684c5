// Zen played through: thirty seconds counted down from the first tap on a board of six
// recycled tiles, the time-out into the green panel, and the count as the record, which a
// run lost by a wrong tap can set too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "modes/zen/Zen.h"
#include "tests/modes/RestingModeFixture.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

constexpr Color3B kGreen{9, 142, 72}, kRed{229, 50, 50}, kBlack{0, 0, 0};

// The using declarations make inherited members public for the tests. The probe adds no state and
// overrides nothing, so what runs is Zen itself.
class ZenProbe : public Zen {
public:
    using Zen::_board;
    using Zen::_clock;
    using Zen::_helpPanel;
    using Zen::_scoreBg;
    using Zen::_tilesColor;
};

// The fixture is built on the probe, so start() hands out a game whose board, clock and panels can
// be read directly.
class ZenTest : public RestingModeFixture<ZenProbe> {};

TEST_F(ZenTest, AFreshBoardHasSixDarkTilesOverTheStartRowAndWaitsAtThirtySeconds) {
    // Created before the game starts, because the column lines are written while the board is
    // built.
    LogLines log;
    ZenProbe& game = start();
    const auto& tiles = game._board->tiles();
    ASSERT_EQ(tiles.size(), 7u) << "six dark tiles and the start row, no finish panel";
    std::vector<std::string> columns;
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(tiles[r]->kind(), TileKind::Dark);
        // The start row takes the lowest place, so the first dark tile stands one row up and the
        // sixth at 6 * ROW.
        EXPECT_EQ(tiles[r]->node().y(), (r + 1) * ROW);
        columns.push_back("-- " + std::to_string(tiles[r]->column()) + " --");
    }
    EXPECT_EQ(tiles[6]->kind(), TileKind::StartRow);
    EXPECT_EQ(tiles[6]->node().color(), (Color3B{255, 255, 0}));
    // The expected lines follow the order of the tiles, so the log has to match in order as well
    // as in number.
    EXPECT_EQ(log.starting("-- "), columns) << "each column drawn is logged";

    EXPECT_EQ(game._clock.labels.seconds->text(), "30.000");
    EXPECT_FALSE(game._clock.labels.minutes->isVisible());
    EXPECT_FALSE(game._clock.labels.colon->isVisible());
    EXPECT_EQ(game.childByTag(22)->text(), "Start");
    auto* line2 = static_cast<Label*>(find(*game._helpPanel, "label", "Get black tiles as many as you can in 30 seconds."));
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->fontSize(), 29);
    shot("zen-board");

    // More frames than the 2118 a whole countdown takes, so a clock that ran without a tap would
    // have timed out by now.
    ticks(3000);
    EXPECT_EQ(game._clock.labels.seconds->text(), "30.000") << "no tap, no countdown";
    EXPECT_TRUE(game.isTouchEnabled());
    EXPECT_TRUE(panels().empty());
}

TEST_F(ZenTest, TheSeventhTapTapsTheFirstRecycledTileAndTheBoardNeverRunsOut) {
    ZenProbe& game = start();
    Node* first = &game._board->tiles().front()->node();
    // Sixty taps with ten ticks each use 600 frames, well inside the countdown, so a time-out
    // cannot end the run.
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE(n);
        Tile* tapped = tapCurrent(game);
        ASSERT_NE(tapped, nullptr);
        ASSERT_EQ(game.run().score(), n);
        // The first tile comes back three taps after its own and is tapped again at the seventh.
        EXPECT_EQ(&tapped->node() == first, n % 6 == 1) << "six tiles go round";
        ticks(10);  // at rest
        ASSERT_EQ(game._board->tiles().size(), 7u);
        // The board opens with dark tiles at rows 1 to 6 and moves down one row a tap. After the
        // first tap five are still live, at rows 1 to 5; the set of four below holds from the
        // second tap on.
        if (n < 2) continue;
        // The current row, the two above it and the row just above the window wait dark.
        std::multiset<float> live;
        for (const auto& t : game._board->tiles())
            if (t->isLive()) {
                live.insert(t->node().y());
                EXPECT_EQ(t->node().color(), game._tilesColor.rgb());
            }
        // Exact float heights are compared, which works only at rest; the ten ticks above outlast
        // the slide of nine.
        EXPECT_EQ(live, (std::multiset<float>{ROW, 2 * ROW, 3 * ROW, 4 * ROW}));
    }
    EXPECT_TRUE(game.isTouchEnabled());
    shot("zen-running");
}

TEST_F(ZenTest, TheRowAdvanceIsEvenAndATouchWritesNoPositionLine) {
    LogLines log;
    ZenProbe& game = start();
    Node& tile = game._board->tiles()[1]->node();  // the next row: not tapped, slides along
    tapCurrent(game);
    ticks(4);
    // Even: a third of the way after a third of the time (sine-out would be well past half).
    EXPECT_NEAR(tile.y(), 2 * ROW - ROW * 4 / 9, 1);
    EXPECT_TRUE(log.starting("!!! POSX").empty());
    EXPECT_EQ(log.count("~~摸到了~~"), 1);
    EXPECT_EQ(log.count("~~ 0.016667 ~~"), 4) << "one a frame";
}

TEST_F(ZenTest, TheCountdownTimesOutIntoTheGreenPanelWithTheCount) {
    ZenProbe& game = start();
    play(game, 15, 5);
    // Called for its side effect: reading the sounds empties the list, so the check further down
    // sees only what came after the fifteen notes.
    played();
    // Kept from before the time-out, which moves the backdrop down by 20.
    const Vec2 backdrop = game._scoreBg->position();
    // 30 s at 0.014166667 a frame: the 2118th frame takes the clock below zero, and the
    // watch sees it on the next.
    EXPECT_EQ(ticksUntilTheRunEnds(game, 3000), 2118 - 15 * 5 + 1);
    EXPECT_LE(game.run().timeLeft(), 0);
    // The clock stops less than one frame's worth below zero, so it was not counted down again
    // after it crossed.
    EXPECT_GT(game.run().timeLeft(), -0.014166667f);

    Node* banner = find(game, "label", "Time Out!!");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->color(), (Color3B{255, 0, 0}));
    EXPECT_EQ(static_cast<Label*>(banner)->fontSize(), 50);
    EXPECT_EQ(banner->position(), backdrop + Vec2(0, -20));
    EXPECT_EQ(game._scoreBg->position(), backdrop + Vec2(0, -20));
    EXPECT_FLOAT_EQ(game._scoreBg->scale(), 1.2f);
    // The pointer is cleared along with the label, so nothing is left pointing at a removed node.
    EXPECT_EQ(game._clock.labels.seconds, nullptr);
    EXPECT_TRUE(labelsWithText(&game, "\"").empty()) << "the whole clock goes";
    EXPECT_EQ(played(), std::vector<std::string>{"error_piano.m4a"});
    shot("zen-time-out");

    // 71 ticks without a panel and one with it pin the delay to exactly 72 frames, 1.2 seconds at
    // sixty a second.
    ticks(71);
    EXPECT_TRUE(panels().empty());
    ticks(1);  // 1.2 s
    ASSERT_EQ(panels().size(), 1u);
    Node& panel = *panels().front();
    EXPECT_EQ(panel.color(), kGreen);
    Node* count = number(panel, 1.3f);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "15");
    EXPECT_EQ(count->color(), colors::white);
    EXPECT_NE(find(panel, "label", "Zen Mode"), nullptr);
    // The default of -1 tells a missing key from a stored score.
    EXPECT_EQ(store->readInt("bestNumMode3", -1), 15);
    ticks(60);
    EXPECT_NE(findImage(layer(), "newBest.png"), nullptr);
    shot("zen-win");
}

// The run always ends with 12 taps; storedBest lies below, at or above that. Only a higher count
// is a record, so the tie at 12 is none.
struct LostCase {
    const char* name;
    int storedBest;
    bool isRecord;
};

class ZenLost : public ZenTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(ZenLost, AWrongTapAfterTwelveTapsShowsTheRedPanelWithTheCountAndMaySetTheRecord) {
    watched().writeInt("bestNumMode3", GetParam().storedBest);
    // Drops the test's own write of the best, so that the count further down covers only what the
    // game writes.
    watched().written.clear();
    ZenProbe& game = start();
    play(game, 12, 10);
    played();
    tapWhite(game);
    EXPECT_FALSE(game.isTouchEnabled());
    EXPECT_EQ(game._clock.labels.seconds, nullptr);
    // Here the score backdrop goes as well, whereas after a time-out it stays behind the banner.
    EXPECT_EQ(game._scoreBg, nullptr);
    EXPECT_EQ(played(), std::vector<std::string>{"error_piano.m4a"});
    // Read straight after the wrong tap and compared for equality 3096 ticks later; a single
    // further countdown step would show.
    const float stoppedAt = game.run().timeLeft();

    ticks(96);  // 1.6 s
    ASSERT_EQ(panels().size(), 1u);
    Node& panel = *panels().front();
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_EQ(number(panel, 1.3f)->text(), "12");
    EXPECT_EQ(number(panel, 1.3f)->color(), kBlack);
    EXPECT_EQ(findImage(panel, "lose.png"), nullptr);
    // Without a record the key must not be written at all, not even with its old value; reading
    // the store alone could not tell.
    EXPECT_EQ(watched().written.count("bestNumMode3"), GetParam().isRecord ? 1u : 0u);
    EXPECT_EQ(store->readInt("bestNumMode3", -1), std::max(12, GetParam().storedBest));
    // A record hides the old best, both its caption and its number.
    EXPECT_EQ(find(panel, "label", "best:")->isVisible(), !GetParam().isRecord);
    EXPECT_EQ(number(panel, 0.45f)->isVisible(), !GetParam().isRecord);

    ticks(3000);
    EXPECT_EQ(game.run().timeLeft(), stoppedAt) << "the clock stopped with the wrong tap";
    EXPECT_EQ(find(game, "label", "Time Out!!"), nullptr) << "and no time-out follows";
    EXPECT_EQ(panels().size(), 1u);
    EXPECT_EQ(findImage(layer(), "newBest.png") != nullptr, GetParam().isRecord);
    if (GetParam().isRecord) shot("zen-lost-new-best");
}

INSTANTIATE_TEST_SUITE_P(Best, ZenLost,
                         ::testing::Values(LostCase{"beaten", 5, true}, LostCase{"tie", 12, false},
                                           LostCase{"higher", 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZenTest, ChineseTextsThroughout) {
    // Comes before start(), which builds the labels looked up below.
    system::setLanguageOverride("zh");
    ZenProbe& game = start();
    EXPECT_EQ(game.childByTag(22)->text(), "开始");
    EXPECT_NE(find(*game._helpPanel, "label", "不要踩到白块儿噢!"), nullptr);
    auto* line2 = static_cast<Label*>(find(*game._helpPanel, "label", "30秒内尽可能拿到更多的黑块儿."));
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->fontSize(), 35);
    shot("zen-zh-board");

    timesOutInChinese(game, "禅模式", "zen");
}

}  // namespace
