// Up&Down played through: the speed that swings between its bounds with a caption at each
// turn, the hit box that reaches further above and below a tile, the help of the first eight
// openings and the purple panel with its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/system/Language.h"
#include "modes/updown/UpDown.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// The end panel is purple after a missed tile and red after a wrong tap; grey is a tapped tile.
constexpr Color3B kPurple{135, 40, 175}, kRed{229, 50, 50}, kGrey{150, 150, 150};

// The speed is never read from the mode: the tests take it from how far rows move in a tick, and
// the captions from their opacity. Tick counts start at the first tap, so tests tap once before
// they count.
class UpDownTest : public ModeFixture {
protected:
    // A text that is not found comes back as null through the cast, so a test checks the pointer
    // before its first use.
    Label* caption(const std::string& text) const { return static_cast<Label*>(find(layer(), "label", text)); }

    // How far the board moves in each of `n` ticks, a player tapping every dark tile as soon
    // as it shows. The highest tile is the one to measure: a step never takes it away.
    std::vector<float> stepsOfThePlayer(int n) {
        std::vector<float> steps;
        for (int i = 0; i < n; ++i) {
            // The tap comes before the tick, so that no dark tile is left to fall out while the
            // steps are measured.
            tapLowestDarkTileIfShown();
            Node* top = nullptr;
            for (Node* row : rows())
                if (!top || row->y() > top->y()) top = row;
            // The board must hold at least one row, or there is no highest one to read. The same
            // node is read again after the tick, and the difference is positive for a downward
            // move.
            const float y = top->y();
            ticks(1);
            // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
            // After a miss the loop therefore goes on and reports each later tick too.
            EXPECT_TRUE(layer().isTouchEnabled()) << "a tile was missed at tick " << i;
            steps.push_back(y - top->y());
        }
        return steps;
    }
};

TEST_F(UpDownTest, TheSpeedClimbsFromTenToItsTopThenSwingsBetweenItsBoundsEveryHalfSwingOf302Steps) {
    open(UpDown::scene());
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    const std::vector<float> steps = stepsOfThePlayer(402 + 2000);

    // The first step found 10 under the lower bound and turned upwards.
    EXPECT_EQ(steps[0], 10);
    // A step is the difference of two float heights and carries their rounding. The tolerance of
    // 0.001 is a fiftieth of the 0.05 by which the speed changes.
    EXPECT_NEAR(steps[1], 10.05, 1e-3);
    for (int i = 1; i < 402; ++i) ASSERT_GT(steps[i], steps[i - 1]) << "climbing at step " << i + 1;
    // Step 402 moves at the top speed and turns.
    EXPECT_NEAR(steps[401], 30.05, 1e-3);
    EXPECT_NEAR(steps[402], 30.0, 1e-3);

    std::vector<int> turns;  // the steps at the top or the bottom of a swing
    for (int i = 402; i < static_cast<int>(steps.size()); ++i) {
        ASSERT_GE(steps[i], 14.95 - 1e-3) << "step " << i + 1;
        ASSERT_LE(steps[i], 30.05 + 1e-3) << "step " << i + 1;
        ASSERT_NEAR(std::abs(steps[i] - steps[i - 1]), 0.05, 1e-3) << "step " << i + 1;
        // Two neighbouring changes of opposite sign have a negative product, which marks a turn.
        // The last step has no successor and is left out. The turn at index 401 lies before the
        // loop's start and is not in the list.
        if (i + 1 < static_cast<int>(steps.size()) && (steps[i] - steps[i - 1]) * (steps[i + 1] - steps[i]) < 0)
            turns.push_back(i);
    }
    ASSERT_GE(turns.size(), 6u);
    // From 30.05 down to 14.95 is 15.1, or 302 steps of 0.05. The first bottom is at index 703,
    // and six turns fit into the 2402 steps, the last at 2213.
    EXPECT_EQ(turns[0], 401 + 302);
    for (std::size_t t = 1; t < turns.size(); ++t) EXPECT_EQ(turns[t] - turns[t - 1], 302) << "half-swing " << t;
    // The list starts with a bottom, so even entries are bottoms and odd ones tops. Both lie one
    // change of 0.05 beyond the bounds 15 and 30.
    for (std::size_t t = 0; t < turns.size(); ++t)
        EXPECT_NEAR(steps[turns[t]], t % 2 == 0 ? 14.95 : 30.05, 1e-3) << "turn " << t;
}

TEST_F(UpDownTest, SpeedUpShowsASecondAfterTheFirstTapAndAtEveryLaterTurnUpSlowDownAtEveryTurnDown) {
    open(UpDown::scene());
    Label* up = caption("Speed Up!");
    Label* down = caption("Slow Down...");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    for (Label* c : {up, down}) {
        EXPECT_EQ(c->opacity(), 0);
        // Compared exactly, so 0.8 * H is rounded to float in one go, as a position holds it.
        EXPECT_EQ(c->position(), Vec2(W / 2, static_cast<float>(0.8 * H)));
        EXPECT_EQ(c->zOrder(), 9);
        EXPECT_EQ(c->fontName(), "Arial-BoldMT");
        EXPECT_EQ(c->fontSize(), 70);
    }
    EXPECT_EQ(up->color(), (Color3B{0, 255, 0}));
    EXPECT_EQ(down->color(), (Color3B{255, 0, 0}));

    ASSERT_TRUE(tapLowestDarkTileIfShown());
    // Both captions watched over the same ticks: the fall and the rise after the first climb.
    std::vector<int> upLit, downLit;
    int upBefore = 0, downBefore = 0;
    for (int i = 1; i <= 1100; ++i) {
        ticks(1);
        tapLowestDarkTileIfShown();
        // Opacity only rises when a caption is lit and falls while it fades, so a rise marks the
        // tick of each showing.
        if (up->opacity() > upBefore) upLit.push_back(i);
        if (down->opacity() > downBefore) downLit.push_back(i);
        upBefore = up->opacity();
        downBefore = down->opacity();
        // Half of the half-second rise has passed at tick 75, so the caption is visible and above
        // its starting height.
        if (i == 60 + 15) {
            shot("updown-speed-up");
            EXPECT_GT(up->y(), 0.8f * H);
        }
    }
    // Tick 60 is one second after the first tap. The rest are turns: the top at 402, the bottom at
    // 402 + 302 = 704 and the next top at 1006. Another would come at 1308, after the loop.
    EXPECT_EQ(upLit, (std::vector<int>{60, 704}));
    EXPECT_EQ(downLit, (std::vector<int>{402, 1006}));
}

TEST_F(UpDownTest, ACaptionRisesOrDropsAndFadesInHalfASecond) {
    open(UpDown::scene());
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    // "Slow Down..." is lit at tick 402 and needs 30 more to finish. "Speed Up!" ended at tick 90
    // and is not lit again before 704, so both are read at rest.
    for (int i = 0; i < 402 + 30; ++i) {
        ticks(1);
        tapLowestDarkTileIfShown();
    }
    Label* up = caption("Speed Up!");
    Label* down = caption("Slow Down...");
    EXPECT_EQ(up->opacity(), 0);
    EXPECT_FLOAT_EQ(up->y(), static_cast<float>(0.8 * H) + 80);
    EXPECT_EQ(down->opacity(), 0);
    EXPECT_FLOAT_EQ(down->y(), static_cast<float>(0.8 * H) - 240);
    EXPECT_EQ(down->x(), W / 2);
}

TEST_F(UpDownTest, ARunThatEndsWithinASecondOfItsFirstTapAnnouncesNoClimb) {
    open(UpDown::scene());
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    ticks(30);
    // The margins are those of the hit box, 100 beside and 150 above and below. A point nearer to
    // a dark tile could score instead of ending the run.
    tap(farFromEveryTile(100, 150));
    ASSERT_FALSE(layer().isTouchEnabled());
    int brightest = 0;
    // The run ended at tick 30. Ninety more go well past tick 60, when the caption would have been
    // lit.
    for (int i = 0; i < 90; ++i) {
        ticks(1);
        brightest = std::max<int>(brightest, caption("Speed Up!")->opacity());
    }
    EXPECT_EQ(brightest, 0);
    EXPECT_EQ(onlyPanel().color(), kRed);
}

struct BoxCase {
    const char* name;
    float dx, dy;  // from the tile's lower-left corner
    bool scores;
};

class HitBox : public UpDownTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    // The lowest dark tile alone in the right column, every other row on the left: no other
    // box reaches the points tried around it.
    Node& aloneOnTheRight() {
        open(UpDown::scene());
        std::vector<Node*> board = rows();
        // Only x changes. A box on the left ends at 160 + 100 = 260, while the leftmost point
        // tried is 480 - 101 = 379, so a hit can come only from the tile returned.
        for (Node* row : board) row->setPosition(row == board.front() ? 3 * W / 4 : 0, row->y());
        return *board.front();
    }
};

TEST_P(HitBox, ReachesOneHundredAndFiftyAboveAndBelowATileAndOneHundredBesideIt) {
    Node& tile = aloneOnTheRight();
    tap(tile.position() + Vec2(GetParam().dx, GetParam().dy));
    // A point in the box marks the tile and play goes on. Outside it, the same tap counts as a
    // wrong one: touch goes off and the red tile shows.
    EXPECT_EQ(tile.tag() == 1, GetParam().scores);
    EXPECT_EQ(layer().isTouchEnabled(), GetParam().scores);
    EXPECT_EQ(errorTile()->isVisible(), !GetParam().scores);
    if (GetParam().scores) {
        EXPECT_EQ(tile.color(), kGrey);
    }
}

// Each pair lies one unit to either side of a limit: 284 + 149 = 433 above the tile's foot still
// scores, 435 does not. The case names become part of the test names, where gtest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Margins, HitBox,
                         ::testing::Values(BoxCase{"inside", 80, 142, true}, BoxCase{"149below", 80, -149, true},
                                           BoxCase{"151below", 80, -151, false},
                                           BoxCase{"149above", 80, 284 + 149, true},
                                           BoxCase{"151above", 80, 284 + 151, false},
                                           BoxCase{"99left", -99, 142, true}, BoxCase{"101left", -101, 142, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpDownTest, TheHelpShowsForTheFirstEightOpenings) {
    // The openings share one store, so the count carries over from one to the next; the ninth is
    // the first without help.
    for (int opening = 1; opening <= 9; ++opening) {
        SCOPED_TRACE(opening);
        open(UpDown::scene());
        ticks(1);
        EXPECT_EQ(store->readInt("playNumberMode20_v4_12", 0), opening);
        EXPECT_EQ(helpPanel().isVisible(), opening <= 8);
        EXPECT_EQ(store->readAsText("beginnerMode20_v4_12"), "false");
    }
    // Looked up after the ninth opening: the panel is hidden then, but its labels are still built.
    auto* line = static_cast<Label*>(find(helpPanel(), "label", "Tiles Speed Up and Slow Down, Don't miss one."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 30);
}

TEST_F(UpDownTest, AMissShowsThePurplePanelWithItsPictureAndStoresTheScore) {
    // Written before the mode opens, so that the score of 3 beats a stored best of 2 and the
    // record badge is due.
    watched().writeInt("bestNumMode20", 2);
    open(UpDown::scene());
    // Three tiles are tapped without a tick between them. Nothing is tapped after that, so the run
    // ends by a miss.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapLowestDarkTileIfShown());
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), kPurple);
    Node* picture = findImage(panel, "feicheBg.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->position(), Vec2(W / 2, H / 2));
    // Both scales come to 2, which stretches a picture of 320 by 568 over the full 640 by 1136.
    EXPECT_EQ(picture->scaleX(), W / 320);
    EXPECT_EQ(picture->scaleY(), H / 568);
    EXPECT_EQ(picture->zOrder(), 1);
    EXPECT_EQ(static_cast<Label*>(find(panel, "label", "Up&Down Mode"))->fontSize(), 70);
    EXPECT_EQ(store->readInt("bestNumMode20", 0), 3);
    ticks(30);
    EXPECT_NE(findImage(layer(), "newBest.png"), nullptr);
    shot("updown-win");
}

TEST_F(UpDownTest, AWrongTapShowsTheRedPanelWithoutThePicture) {
    open(UpDown::scene());
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    playFor(90);
    ASSERT_TRUE(layer().isTouchEnabled());
    tap(farFromEveryTile(100, 150));
    ASSERT_FALSE(layer().isTouchEnabled());
    Node& panel = onlyPanel();
    ticks(30);
    EXPECT_EQ(panel.color(), kRed);
    EXPECT_EQ(findImage(panel, "feicheBg.png"), nullptr);
    EXPECT_NE(find(panel, "label", "Up&Down Mode"), nullptr);
    ticks(30);  // the new-record badge has landed
    shot("updown-gameover");
}

TEST_F(UpDownTest, ChineseTextsThroughout) {
    // Set before the mode opens, as its labels are looked up in Chinese straight afterwards.
    system::setLanguageOverride("zh");
    open(UpDown::scene());
    auto* line = static_cast<Label*>(find(helpPanel(), "label", "速度如过山车般快慢交替，当心哦."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize(), 36);
    for (const char* text : {"开始加速!", "要减速了..."}) {
        Label* c = caption(text);
        ASSERT_NE(c, nullptr) << text;
        EXPECT_EQ(c->fontName(), "STHeitiTC-Medium");
        EXPECT_EQ(c->fontSize(), 60);
    }
    ASSERT_TRUE(tapLowestDarkTileIfShown());
    // Seventy ticks take the picture ten ticks after the caption was lit at 60, while it is still
    // rising.
    for (int i = 0; i < 70; ++i) {
        tapLowestDarkTileIfShown();
        ticks(1);
    }
    shot("updown-zh-speed-up");
    tap(farFromEveryTile(100, 150));
    Node& panel = onlyPanel();
    ticks(30);
    auto* title = static_cast<Label*>(find(panel, "label", "过山车模式"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 100);
    shot("updown-zh-gameover");
}

}  // namespace
