// Relay played through: legs of taps filling the bar along the top, the tap after a full leg
// putting ten seconds back on the clock, the clock's colour as it runs down, the time-out into
// the grey panel, the wrong tap into the red one, and the again button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "modes/relay/Relay.h"
#include "tests/modes/RestingModeFixture.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

constexpr Color3B kGrey{140, 140, 140}, kRed{229, 50, 50}, kBlack{0, 0, 0}, kGreen{0, 255, 0};

// Adds no behaviour: the using-declarations only make Relay's inherited members public for the
// tests. `_board` has to stay in the list even if no test here names it, because the fixture's
// current() reads it to find the tile to tap.
class RelayProbe : public Relay {
public:
    using Relay::_barScale;
    using Relay::_board;
    using Relay::_bonusLabel;
    using Relay::_clockLabel;
    using Relay::_helpPanel;
    using Relay::_legCount;
    using Relay::_progressBar;
    using Relay::_scoreBg;
    using Relay::_secondMarkLabel;
};

class RelayTest : public RestingModeFixture<RelayProbe> {
protected:
    // The mark stands right of the seconds, 10 apart.
    static void expectMarkBesideTheSeconds(RelayProbe& game) {
        const Node& seconds = *game._clockLabel;
        // Worked out from the label's present width, so it holds for any text the clock shows:
        // half the width reaches the right edge of the digits, and 10 more is the gap.
        EXPECT_EQ(game._secondMarkLabel->position(),
                  seconds.position() + Vec2(seconds.contentSize().width / 2 + 10, 0));
    }
};

TEST_F(RelayTest, AFreshBoardWaitsWithTheGreenClockAnEmptyBarAndTheThreeLineHelp) {
    RelayProbe& game = start();
    const auto& tiles = game._board->tiles();
    // An ASSERT, since the next line indexes the seventh tile.
    ASSERT_EQ(tiles.size(), 7u) << "six dark tiles and the start row, no finish panel";
    EXPECT_EQ(tiles[6]->kind(), TileKind::StartRow);

    auto* clock = static_cast<Label*>(game._clockLabel);
    EXPECT_EQ(clock->text(), "10.000");
    EXPECT_EQ(clock->fontName(), "Arial-BoldMT");
    EXPECT_EQ(clock->position(), Vec2(W / 2, H - 50));
    EXPECT_EQ(clock->color(), kGreen);
    EXPECT_EQ(game._secondMarkLabel->text(), "\"");
    EXPECT_EQ(game._secondMarkLabel->color(), kGreen);
    expectMarkBesideTheSeconds(game);
    EXPECT_TRUE(find(game, "label", ":") == nullptr) << "no minutes in this clock";

    ColorRect& bar = *game._progressBar;
    // Six high at H - 6, the bar touches the top edge. It is already as wide as the screen and
    // fills through scaleX alone; the anchor at its left corner makes it grow rightwards.
    EXPECT_EQ(bar.position(), Vec2(0, H - 6));
    EXPECT_EQ(bar.contentSize(), Size(W, 6));
    EXPECT_EQ(bar.anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(bar.scaleX(), 0);
    EXPECT_EQ(bar.color(), (Color3B{255, 0, 0}));
    EXPECT_EQ(bar.zOrder(), 9);
    ASSERT_EQ(bar.children().size(), 1u);
    const Node& shadow = *bar.children().front();
    EXPECT_EQ(shadow.position(), Vec2(0, -3));
    EXPECT_EQ(shadow.zOrder(), -1);
    EXPECT_EQ(shadow.color(), (Color3B{120, 120, 120}));
    EXPECT_EQ(shadow.opacity(), 120);

    auto* bonus = static_cast<Label*>(game._bonusLabel);
    EXPECT_EQ(bonus->text(), "10\"");
    EXPECT_EQ(bonus->fontSize(), 110);
    EXPECT_EQ(bonus->opacity(), 0);
    // 0.8 * H is computed as a double, and the cast narrows it to the float a position holds, so
    // the exact comparison can succeed.
    EXPECT_EQ(bonus->position(), Vec2(W / 2, static_cast<float>(0.8 * H)));

    Node& help = *game._helpPanel;
    EXPECT_EQ(help.contentSize(), Size(W, 250));
    EXPECT_EQ(help.position(), Vec2(0, 3 * H / 4 - 125));
    // Heights are measured from the bottom of the 250-high panel, whose middle is 125: the lines
    // stand at 175, 110 and 55.
    const std::pair<const char*, float> lines[] = {{"Don't touch any white tile!", 125 + 50},
                                                   {"Get 50 black tiles in 10\", then you will", 125 - 15},
                                                   {"get more 10\" for another 50 tiles...", 125 - 70}};
    for (auto [text, y] : lines) {
        auto* line = static_cast<Label*>(find(help, "label", text));
        // The cast above keeps a null pointer null, so a missing line is caught here before it is
        // dereferenced.
        ASSERT_NE(line, nullptr) << text;
        EXPECT_EQ(line->position(), Vec2(W / 2, y)) << text;
    }
    EXPECT_EQ(static_cast<Label*>(find(help, "label", lines[2].first))->fontSize(), 36);
    shot("relay-board");

    // 50 s at 60 ticks a second, five times what the clock holds.
    ticks(3000);
    EXPECT_EQ(game._clockLabel->text(), "10.000") << "no tap, no countdown";
    EXPECT_TRUE(game.isTouchEnabled());
}

// The bar after the n-th tap of a run, once its 0.2 s fill is over.
struct BarCase {
    // Counted over the whole run, not within a leg: 52 is the first tap of the second leg.
    int tap;
    // Taps of the leg over 50, so tap 25 gives 0.5 and tap 51 overshoots to 1.02.
    float scale;
    // Green climbs by 10 a tap up to 250 at tap 25, then red falls by 10 a tap from 245 at tap 26
    // to 5 at tap 50. Tap 51 keeps the colour of tap 50.
    Color3B colour;
};

TEST_F(RelayTest, ALegIsFiftyOneTapsAndTheNextTapRefillsTheClock) {
    LogLines log;
    RelayProbe& game = start();
    const BarCase checks[] = {{1, 0.02f, {255, 10, 0}},  {25, 0.5f, {255, 250, 0}}, {26, 0.52f, {245, 255, 0}},
                              {50, 1.0f, {5, 255, 0}},   {51, 1.02f, {5, 255, 0}},  {52, 0.02f, {255, 10, 0}},
                              {53, 0.04f, {255, 20, 0}}};
    int taps = 0;
    for (const BarCase& c : checks) {
        SCOPED_TRACE(c.tap);
        // Stops one short, so that the tap under test is made below with the clock read on either
        // side of it. The pace keeps the first leg inside its ten seconds: 46 taps of 5 ticks and
        // 5 checked ones of 12 make 290 ticks, about 4.8 s, before tap 52.
        while (taps < c.tap - 1) {
            tapCurrent(game);
            ++taps;
            ticks(5);
        }
        const float before = game.run().timeLeft();
        tapCurrent(game);
        ++taps;
        EXPECT_EQ(game.run().score(), taps) << "every tap of every leg counts";
        if (c.tap == 52) {
            // Exact, because no tick passes between the tap and this reading.
            EXPECT_EQ(game.run().timeLeft(), 10) << "the first tap of a new leg refills the clock";
            EXPECT_EQ(game._progressBar->scaleX(), 0) << "and empties the bar at once";
            EXPECT_EQ(game._bonusLabel->opacity(), 255);
            EXPECT_EQ(game._bonusLabel->position(), Vec2(W / 2, static_cast<float>(0.8 * H)));
        } else {
            EXPECT_EQ(game.run().timeLeft(), before);
        }
        ticks(12);
        EXPECT_NEAR(game._progressBar->scaleX(), c.scale, 1e-5);
        EXPECT_EQ(game._progressBar->scaleY(), 1);
        EXPECT_EQ(game._progressBar->color(), c.colour);
        if (c.tap == 51) {
            EXPECT_EQ(game._bonusLabel->opacity(), 0) << "no bonus before the next leg";
        }
        if (c.tap == 52) {
            // The 12 ticks above already ran, so 36 have passed: the bonus has faded out and risen
            // by 60.
            ticks(24);  // 0.6 s from the tap
            EXPECT_EQ(game._bonusLabel->opacity(), 0);
            EXPECT_EQ(game._bonusLabel->position(), Vec2(W / 2, static_cast<float>(0.8 * H) + 60));
        }
    }
    // The line carries the count before the tap is added: tap 1 logs 0, tap 51 logs 50 and tap 52
    // logs 51. Tap 53 then logs 1, not 0, as the refilling tap itself belongs to the new leg.
    EXPECT_EQ(log.count("~~~ 数量: 50 ~~~~"), 1);
    EXPECT_EQ(log.count("~~~ 数量: 51 ~~~~"), 1) << "counted before the refill";
    EXPECT_EQ(log.count("~~~ 数量: 0 ~~~~"), 1) << "the first tap of the run; the new leg counts from 1";
    EXPECT_EQ(log.count("~~c1: 5~~~"), 1);
    EXPECT_EQ(log.count("~~c2: 250~~~"), 1);
    shot("relay-second-leg");
}

struct ClockCase {
    const char* name;
    // Run after the first tap, which starts the clock; `left` is 10 minus these over 60, so 270
    // ticks leave 5.5.
    int ticks;
    float left;
    Color3B colour;
};

class RelayClock : public RelayTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RelayClock, TheClockTurnsFromGreenThroughYellowToRed) {
    RelayProbe& game = start();
    tapCurrent(game);
    ticks(GetParam().ticks);
    EXPECT_NEAR(game.run().timeLeft(), GetParam().left, 1e-4);
    EXPECT_EQ(game._clockLabel->color(), GetParam().colour);
    EXPECT_EQ(game._secondMarkLabel->color(), GetParam().colour);
    EXPECT_EQ(game._clockLabel->position(), Vec2(W / 2, H - 50));
    expectMarkBesideTheSeconds(game);
}

// The colours fit red rising over the first five seconds and green falling over the last five,
// fractions dropped: at 5.5 left red is 255 * 4.5 / 5 = 229.5, so 229, and at 2.5 left green is
// 255 * 2.5 / 5 = 127.5, so 127.
INSTANTIATE_TEST_SUITE_P(Left, RelayClock,
                         ::testing::Values(ClockCase{"justStarted", 1, 10 - 1.0f / 60, {0, 255, 0}},
                                           ClockCase{"fiveAndAHalf", 270, 5.5f, {229, 255, 0}},
                                           ClockCase{"twoAndAHalf", 450, 2.5f, {255, 127, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimeOutCase {
    const char* name;
    int storedBest;
    bool isRecord;
};

class RelayTimeOut : public RelayTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(RelayTimeOut, TheTimeOutShowsTheBannerThenTheGreyPanelWithDarkNumbers) {
    watched().writeInt("bestNumMode9", GetParam().storedBest);
    // Forgets the write made just above, so that the count checked at the end holds only what the
    // run itself saved.
    watched().written.clear();
    RelayProbe& game = start();
    play(game, 3, 5);
    // Drops the sounds of the three taps; the later call must see the time-out's sound alone.
    played();
    const Vec2 backdrop = game._scoreBg->position();
    const int ticksLeft = ticksUntilTheRunEnds(game, 2000);
    // The three taps used 15 ticks of the clock, so 586 remain to be counted.
    EXPECT_EQ(ticksLeft + 3 * 5, 600 + 1) << "ten seconds at 1/60 a frame, seen by the watch a frame later";

    EXPECT_NE(find(game, "label", "Time Out!!"), nullptr);
    EXPECT_EQ(game._scoreBg->position(), backdrop + Vec2(0, -20));
    EXPECT_FLOAT_EQ(game._scoreBg->scale(), 1.2f);
    EXPECT_EQ(game._clockLabel, nullptr);
    EXPECT_EQ(game._secondMarkLabel, nullptr);
    // The null pointers alone would not show that the mark has left the screen, so the tree is
    // searched too.
    EXPECT_TRUE(labelsWithText(&game, "\"").empty());
    EXPECT_NE(game._progressBar->parent(), nullptr) << "the bar stays";
    EXPECT_EQ(played(), std::vector<std::string>{"error_piano.m4a"});

    ticks(72);  // 1.2 s
    ASSERT_EQ(panels().size(), 1u);
    Node& panel = *panels().front();
    EXPECT_EQ(panel.color(), kGrey);
    // number() compares scales with ==, so 1.3f for the score and 0.45f for the best must match
    // the panel's own values exactly.
    EXPECT_EQ(number(panel, 1.3f)->text(), "3");
    EXPECT_EQ(number(panel, 1.3f)->color(), kBlack);
    EXPECT_EQ(number(panel, 0.45f)->color(), kBlack);
    EXPECT_EQ(find(panel, "label", "best:")->color(), kBlack);
    EXPECT_EQ(find(panel, "label", "best:")->isVisible(), !GetParam().isRecord);
    EXPECT_NE(find(panel, "label", "Relay Mode"), nullptr);
    // On a tie the stored value is 3 whether or not it is written again; only this count tells the
    // two apart.
    EXPECT_EQ(watched().written.count("bestNumMode9"), GetParam().isRecord ? 1u : 0u);
    EXPECT_EQ(store->readInt("bestNumMode9", -1), GetParam().isRecord ? 3 : GetParam().storedBest);
    ticks(60);
    shot(std::string("relay-win-") + GetParam().name);
}

// The run always scores 3, so the stored bests 10, 2 and 3 lie above, below and level with it. A
// tie is no record.
INSTANTIATE_TEST_SUITE_P(Best, RelayTimeOut,
                         ::testing::Values(TimeOutCase{"belowTheBest", 10, false}, TimeOutCase{"aboveTheBest", 2, true},
                                           TimeOutCase{"tie", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelayTest, AWrongTapStopsTheClockWhereItStandsAndNoTimeOutFollows) {
    RelayProbe& game = start();
    play(game, 5, 10);
    played();
    tapWhite(game);
    const float stoppedAt = game.run().timeLeft();
    EXPECT_FALSE(game.isTouchEnabled());
    EXPECT_EQ(game._clockLabel, nullptr);
    EXPECT_EQ(game._secondMarkLabel, nullptr);
    // Unlike the time-out, which keeps the backdrop and moves it, a wrong tap drops it.
    EXPECT_EQ(game._scoreBg, nullptr);
    EXPECT_EQ(played(), std::vector<std::string>{"error_piano.m4a"});

    ticks(96);  // 1.6 s
    ASSERT_EQ(panels().size(), 1u);
    Node& panel = *panels().front();
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_EQ(number(panel, 1.3f)->text(), "5");
    EXPECT_EQ(number(panel, 1.3f)->color(), kBlack);
    // The best is white on the red panel, where the grey one has it black.
    EXPECT_EQ(number(panel, 0.45f)->color(), colors::white);
    // A lost run saves its best as well; -1 would mean nothing was stored.
    EXPECT_EQ(store->readInt("bestNumMode9", -1), 5);
    ticks(60);  // the panel in, the badge landed
    shot("relay-lost");

    // Over 16 s, more than a full clock, so a countdown still running would have ended by now.
    ticks(1000);
    EXPECT_EQ(game.run().timeLeft(), stoppedAt);
    EXPECT_EQ(find(game, "label", "Time Out!!"), nullptr);
    EXPECT_EQ(panels().size(), 1u);
}

TEST_F(RelayTest, TheAgainButtonReplacesTheSceneAtOnce) {
    RelayProbe& game = start();
    tapWhite(game);
    ticks(96 + 30);
    Scene* before = Director::instance().runningScene();
    tap(320, 428);
    ticks(1);
    EXPECT_NE(Director::instance().runningScene(), before);
    EXPECT_FALSE(Director::instance().isInTransition()) << "no fade";
    // Looked up afresh and cast to Relay, not RelayProbe, since the button's scene need not hold
    // the probe. That is why the clock is then found by its text and not through `_clockLabel`.
    auto* fresh = dynamic_cast<Relay*>(&layer());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isTouchEnabled());
    EXPECT_EQ(find(*fresh, "label", "10.000")->color(), kGreen);
}

TEST_F(RelayTest, ChineseTextsThroughout) {
    // Set before start(), so that the board is built with the Chinese texts.
    system::setLanguageOverride("zh");
    RelayProbe& game = start();
    EXPECT_EQ(game.childByTag(22)->text(), "开始");
    for (const char* text : {"10秒内完成50块儿，然后会有多", "10秒去完成新的50块儿"}) {
        auto* line = static_cast<Label*>(find(*game._helpPanel, "label", text));
        ASSERT_NE(line, nullptr) << text;
        EXPECT_EQ(line->fontSize(), 40);
    }
    shot("relay-zh-board");

    // Goes on with the same untouched board: its single tap starts the clock, which then runs out.
    timesOutInChinese(game, "接力模式", "relay");
}

}  // namespace
