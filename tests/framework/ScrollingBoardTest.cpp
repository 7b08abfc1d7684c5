// The scrolling board as every scrolling mode shares it, played on Arcade (the template) and on
// two small boards made only for these tests: one with a time limit, one with six columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "framework/ScrollingBoardLayer.h"
#include "modes/arcade/Arcade.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr Color3B kDark{30, 30, 30}, kGrey{150, 150, 150}, kYellow{255, 255, 0};

// A scrolling board made only for tests, playing by `rules`.
template <const ScrollingRules& rules>
class TestBoard : public ScrollingBoardLayer {
public:
    // The class name here means this very instantiation, so a TimedBoard opens a TimedBoard and a
    // FineBoard a FineBoard, each with its own rules.
    static Ptr<Scene> scene() { return sceneWith<TestBoard>(); }
    TestBoard() : ScrollingBoardLayer(rules) {}

protected:
    Ptr<Scene> freshScene() const override { return scene(); }
};

// Ten seconds from the first tap on a board that creeps, so that only the clock can end it.
const ScrollingRules kTimed{.mode = {.number = 90,
                                     .title = {"Timed", "计时"},
                                     .record = RecordKey::count(keys::bestNumMode(90)),
                                     .winColour = {0, 112, 238, 255}},
                            .speed = 0.5f,
                            .speedIncrement = 0,
                            .timeLimit = 10};
using TimedBoard = TestBoard<kTimed>;

// Six columns and rows of H/6, eight dark rows above the start row.
const ScrollingRules kFine{.mode = {.number = 91,
                                    .title = {"Fine", "细"},
                                    .record = RecordKey::count(keys::bestNumMode(91)),
                                    .winColour = {69, 184, 183, 255}},
                           .touchTolerance = 70,
                           .columns = 6,
                           .rowsOnScreen = 6,
                           .darkRows = 8,
                           .startLabelSize = 40};
using FineBoard = TestBoard<kFine>;

class ScrollingBoard : public ModeFixture {
protected:
    // Found by kind and layer order, since its text changes during a run. The result is null once
    // the board has taken the label away, as after a wrong tap.
    Label* scoreLabel() const {
        for (const auto& child : layer().children())
            if (std::string(child->kind()) == "label" && child->zOrder() == 8) return static_cast<Label*>(child.get());
        return nullptr;
    }
    bool scrolling() const { return layer().isScheduled("runStep"); }
    // Makes the first correct tap, which by itself schedules the scroll, and discards its sound so
    // that a later takePlayed holds only what followed. A failed assertion leaves this helper, not
    // the calling test.
    void startRun() {
        ASSERT_TRUE(tapLowestDarkTileIfShown());
        ASSERT_TRUE(scrolling());
        audio.takePlayed();
    }
    // Ticks until the run has ended, at most `limit` of them; the ticks it took.
    int ticksUntilTouchOff(int limit) {
        int n = 0;
        while (layer().isTouchEnabled() && n < limit) ticks(1), ++n;
        return n;
    }
};

// The dark rows come first in rows(), from the bottom up at H/4 to 6H/4, and the start row last. A
// dark tile's column is left open: its x need only be a multiple of W/4.
TEST_F(ScrollingBoard, AFreshBoardIsTheStartRowUnderSixDarkRowsAndWaitsForTheFirstTap) {
    open(Arcade::scene());
    const std::vector<Node*> board = rows();
    ASSERT_EQ(board.size(), 7u);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const Node& tile = *board[r];
        EXPECT_EQ(tile.tag(), 0);
        EXPECT_EQ(tile.y(), (r + 1) * H / 4);
        EXPECT_EQ(std::fmod(tile.x(), W / 4), 0);
        EXPECT_EQ(tile.contentSize(), Size(W / 4, H / 4));
        EXPECT_EQ(tile.color(), kDark);
        ASSERT_EQ(tile.children().size(), 1u);
        const Node& line = *tile.children().front();  // spans the board along the tile's bottom edge
        EXPECT_EQ(line.contentSize(), Size(W, 2));
        // As a child the line scrolls with its tile. Starting W to the left makes it reach the
        // board's left edge from the last column too: 480 - 640 = -160.
        EXPECT_EQ(line.position(), Vec2(-W, 0));
        EXPECT_EQ(line.scaleX(), 10);
    }
    const Node& startRow = *board[6];
    EXPECT_EQ(startRow.tag(), 1);
    EXPECT_EQ(startRow.position(), Vec2(0, 0));
    EXPECT_EQ(startRow.contentSize(), Size(W, H / 4));
    EXPECT_EQ(startRow.color(), kYellow);
    EXPECT_TRUE(startRow.children().empty());

    Node* start = layer().childByTag(22);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), "Start");
    EXPECT_EQ(start->position(), centreOf(*board[0]));

    ticks(600);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(rows()[r]->y(), r < 6 ? (r + 1) * H / 4 : 0);
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_TRUE(audio.takePlayed().empty());
}

// The first step uses the opening speed of 15 and only then does the speed gain 0.005, so the tile
// goes from H/4 to H/4 - 15 and then to H/4 - 30.005.
TEST_F(ScrollingBoard, TheFirstCorrectTapStartsTheScrollWithoutMovingTheBoard) {
    open(Arcade::scene());
    Node* first = lowestDarkTile();
    tap(centreOf(*first));
    EXPECT_EQ(first->color(), kGrey);
    EXPECT_EQ(first->tag(), 1);
    EXPECT_EQ(scoreLabel()->text(), "1");
    EXPECT_EQ(layer().childByTag(22), nullptr);
    EXPECT_EQ(first->y(), H / 4);  // the scroll step moves tiles; a tap never does

    ticks(1);
    EXPECT_EQ(first->y(), H / 4 - 15);
    ticks(1);
    EXPECT_FLOAT_EQ(first->y(), H / 4 - 15 - 15.005f);
}

// Each step logs its speed behind the mark "~~~ ", so 600 steps must give 600 lines, the last one
// after 600 increases. The margin of 0.00005 is narrow enough to tell the float sum, 17.9997, from
// the exact 18.
TEST_F(ScrollingBoard, TheSpeedGainsItsIncrementInSinglePrecision) {
    const bool wasLogging = log::isEnabled();
    log::setEnabled(true);
    CapturedLines log;
    open(Arcade::scene());
    playFor(600);
    // Put back before the first assertion, since a failing one ends the test and would leave
    // logging changed for those that follow.
    log::setEnabled(wasLogging);

    ASSERT_TRUE(layer().isTouchEnabled()) << "the scripted player missed a tile";
    std::vector<std::string> speeds;
    for (const std::string& line : log.lines)
        if (line.starts_with("~~~ ")) speeds.push_back(line);
    ASSERT_EQ(speeds.size(), 600u);
    // 15 + 600 x 0.005 is 18 exactly; added up in floats it falls short.
    const double speed = std::atof(speeds.back().c_str() + 4);
    EXPECT_NEAR(speed, 17.9997, 0.00005);
}

struct MissCase {
    float beyondLine;  // how far below the miss line the tile ends the step
    bool missed;
};

class MissLine : public ScrollingBoard, public ::testing::WithParamInterface<MissCase> {};

// The line itself counts as missed. In the 0.5 case the tile is put at -H/4 + 14.5 and ends at
// -H/4 - 0.5; in the -0.5 case it stops half a unit above the line and the run goes on. This must
// be the run's first step, because later ones are longer than 15.
TEST_P(MissLine, ADarkTileReachingTheLineIsMissed) {
    open(Arcade::scene());
    startRun();
    Node* tile = lowestDarkTile();
    // Where the first step (15) lands it exactly on the line, or half a unit either side.
    tile->setPosition(tile->x(), -H / 4 + 15 - GetParam().beyondLine);
    ticks(1);
    ASSERT_EQ(tile->y(), -H / 4 - GetParam().beyondLine);

    EXPECT_EQ(!layer().isTouchEnabled(), GetParam().missed);
    EXPECT_EQ(!scrolling(), GetParam().missed);
    EXPECT_EQ(audio.takePlayed(), GetParam().missed ? std::vector<std::string>{"error_piano.m4a"}
                                                     : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Edge, MissLine,
                         ::testing::Values(MissCase{0, true}, MissCase{-0.5f, false}, MissCase{0.5f, true}),
                         [](const auto& info) {
                             const float beyond = info.param.beyondLine;
                             return std::string(beyond == 0 ? "onTheLine" : beyond < 0 ? "halfAUnitShort" : "halfAUnitPast");
                         });

// The row stands near -270.8 after 18 steps and near -285.9 after 19, with -H/4 in between. Its
// replacement is placed seven rows above the row's own height, not at a fixed one, so the
// overshoot is kept and the spacing stays H/4.
TEST_F(ScrollingBoard, TheStartRowComesBackAsADarkTileSevenRowsUp) {
    open(Arcade::scene());
    startRun();
    // Held by a Ptr so that the row can still be asked for its parent and height after the board
    // has dropped it.
    Ptr<Node> startRow = rows().back();
    ticks(18);
    ASSERT_NE(startRow->parent(), nullptr);
    ticks(1);  // 19 steps take it past -H/4

    EXPECT_EQ(startRow->parent(), nullptr);
    const std::vector<Node*> board = rows();
    ASSERT_EQ(board.size(), 7u);
    for (Node* row : board) EXPECT_NE(row->color(), kYellow);
    const Node& fresh = *board.back();
    EXPECT_EQ(fresh.tag(), 0);
    EXPECT_EQ(fresh.color(), kDark);
    EXPECT_EQ(fresh.contentSize(), Size(W / 4, H / 4));
    EXPECT_EQ(std::fmod(fresh.x(), W / 4), 0);
    EXPECT_FLOAT_EQ(fresh.y(), startRow->y() + 7 * H / 4);
    EXPECT_EQ(fresh.children().size(), 1u);
    EXPECT_TRUE(layer().isTouchEnabled());
}

struct TapCase {
    const char* where;
    float dx, dy;  // from the tile's lower-left corner
    bool scores;
};

class TapNearTile : public ScrollingBoard, public ::testing::WithParamInterface<TapCase> {};

// A tap 99 away still scores; one 101 away is wrong, ends the run and shows the red tile. The
// right-hand cases add the tile's width of 160. With the tile in an outer column the tap can fall
// off the board, and it is judged the same way.
TEST_P(TapNearTile, WithinTheToleranceOfTheLowestDarkTileScoresIt) {
    open(Arcade::scene());
    Node* tile = lowestDarkTile();
    tap(tile->position() + Vec2(GetParam().dx, GetParam().dy));

    EXPECT_EQ(tile->tag() == 1, GetParam().scores);
    EXPECT_EQ(layer().isTouchEnabled(), GetParam().scores);
    EXPECT_EQ(errorTile()->isVisible(), !GetParam().scores);
    if (GetParam().scores) {
        EXPECT_EQ(tile->color(), kGrey);
        EXPECT_EQ(scoreLabel()->text(), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tolerance, TapNearTile,
    ::testing::Values(TapCase{"inside", 80, 142, true}, TapCase{"99 left", -99, 142, true},
                      TapCase{"99 right", 160 + 99, 142, true}, TapCase{"99 below", 80, -99, true},
                      TapCase{"101 left", -101, 142, false}, TapCase{"101 right", 160 + 101, 142, false}),
    [](const auto& info) {
        std::string name = info.param.where;
        for (char& c : name)
            if (c == ' ') c = '_';
        return "at_" + name;
    });

TEST_F(ScrollingBoard, ATapOnAGreyTileDoesNothingAtAll) {
    open(Arcade::scene());
    Node* tile = lowestDarkTile();
    tap(centreOf(*tile));
    audio.takePlayed();
    ticks(3);

    // Three steps have moved the tile by 15 + 15.005 + 15.01, about 45 units, so its centre is
    // asked for again.
    tap(centreOf(*tile));
    EXPECT_EQ(scoreLabel()->text(), "1");
    EXPECT_TRUE(audio.takePlayed().empty());
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_FALSE(errorTile()->isVisible());
    EXPECT_TRUE(scrolling());
}

struct StartRowCase {
    Vec2 at;
    bool wrong;
    float errorX;  // the column the red tile shows in
};

class StartRowBox : public ScrollingBoard, public ::testing::WithParamInterface<StartRowCase> {};

// The start row shelters taps as if it were one column wide: 160 plus a tolerance of about 100
// puts the edge between the cases 255 and 270. A sheltered tap does not start the run either. The
// cases stay low enough to be out of the first dark tile's reach.
TEST_P(StartRowBox, BeforeTheFirstTapOnlyItsLeftEndShelters) {
    open(Arcade::scene());
    tap(GetParam().at);
    EXPECT_EQ(!layer().isTouchEnabled(), GetParam().wrong);
    EXPECT_EQ(errorTile()->isVisible(), GetParam().wrong);
    EXPECT_FALSE(scrolling());
    if (GetParam().wrong) EXPECT_EQ(errorTile()->position(), Vec2(GetParam().errorX, 0));
    else EXPECT_TRUE(audio.takePlayed().empty());
}

// A tap on the border of two columns belongs to the left one: 320 shows the red tile at 160, 321
// shows it at 320.
INSTANTIATE_TEST_SUITE_P(Positions, StartRowBox,
                         ::testing::Values(StartRowCase{{100, 100}, false, 0}, StartRowCase{{255, 50}, false, 0},
                                           StartRowCase{{100, -50}, false, 0}, StartRowCase{{270, 100}, true, 160},
                                           StartRowCase{{320, 100}, true, 160}, StartRowCase{{321, 100}, true, 320},
                                           StartRowCase{{630, 100}, true, 480}),
                         [](const auto& info) {
                             auto n = [](float v) { return (v < 0 ? "minus" : "") + std::to_string(static_cast<int>(std::abs(v))); };
                             return "at_" + n(info.param.at.x) + "_" + n(info.param.at.y);
                         });

// Touch, scroll and score go with the tap itself, while the panel waits for the blink and comes 10
// + 85 + 1 = 96 ticks later. Until then the tiles stand still.
TEST_F(ScrollingBoard, AWrongTapStopsTheBoardAndShowsTheLosingPanelAfterItsBlink) {
    open(Arcade::scene());
    startRun();
    playFor(40);
    Node* tile = lowestDarkTile();
    // White, more than 100 from every tile: the row's far side from its dark tile.
    const float x = tile->x() < W / 2 ? W - 20 : 20;
    audio.takePlayed();
    tap(x, centreOf(*tile).y);

    EXPECT_FALSE(layer().isTouchEnabled());
    EXPECT_FALSE(scrolling());
    EXPECT_EQ(scoreLabel(), nullptr);
    EXPECT_EQ(findImage(layer(), "numBg.png"), nullptr);
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"error_piano.m4a"});
    // The tap at 620 falls in the last column, which starts at 480, and the one at 20 in the
    // first. The red tile takes the tapped row's height, wherever the scroll has left it.
    EXPECT_EQ(errorTile()->position(), Vec2(x < W / 2 ? 0 : 3 * W / 4, tile->y()));
    ticks(10);
    shot("arcade-wrong-tap");

    const float y = tile->y();
    ticks(85);
    EXPECT_EQ(tile->y(), y);
    EXPECT_TRUE(panels().empty());
    ticks(1);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), (Color3B{229, 50, 50}));
}

class MissSound : public ScrollingBoard, public ::testing::WithParamInterface<std::pair<int, std::vector<std::string>>> {};

// With no tap after the first, the second dark tile falls three row heights at a little over 15 a
// step. That takes fewer than 60 ticks, so the limit of 200 is reached only if no miss happens.
// The sounds are read just once, at the end, so a repeated one would show there.
TEST_P(MissSound, AMissPlaysOnceSlidesTheBoardBackAndShowsOnePanel) {
    watched().writeInt("soundMode", GetParam().first);
    watched().writeInt("bestNumMode2", 50);  // no record, so the miss is all there is to hear
    open(Arcade::scene());
    startRun();
    ticksUntilTouchOff(200);
    ASSERT_FALSE(layer().isTouchEnabled());
    Node* missed = lowestDarkTile();
    ASSERT_LE(missed->y(), -H / 4);

    // A blink is counted where visible turns to hidden, so a tile hidden for several ticks counts
    // once. The check for no panel stands before each tick and so covers the first 71; the panel
    // has to come with the 72nd.
    int blinks = 0;
    bool wasVisible = true;
    for (int i = 0; i < 72; ++i) {
        EXPECT_TRUE(panels().empty());
        ticks(1);
        blinks += wasVisible && !missed->isVisible();
        wasVisible = missed->isVisible();
        if (i == 14 && GetParam().first == 1) shot("arcade-missed");
    }
    EXPECT_EQ(blinks, 8);
    EXPECT_TRUE(missed->isVisible());
    EXPECT_EQ(missed->y(), 0);  // it rests on the bottom edge it crossed
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), (Color3B{135, 40, 175}));

    std::vector<float> ys;
    for (Node* row : rows()) ys.push_back(row->y());
    ticks(120);
    std::vector<float> later;
    for (Node* row : rows()) later.push_back(row->y());
    EXPECT_EQ(later, ys);
    EXPECT_EQ(panels().size(), 1u);
    EXPECT_EQ(audio.takePlayed(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(SoundModes, MissSound,
                         ::testing::Values(std::pair{1, std::vector<std::string>{"error_piano.m4a"}},
                                           std::pair{2, std::vector<std::string>{"over.mp3"}},
                                           std::pair{3, std::vector<std::string>{}}),
                         [](const auto& info) { return "soundMode" + std::to_string(info.param.first); });

// Over 1500 steps the speed climbs from 15 to 22.5 and about a hundred rows leave the bottom. Each
// must be replaced within the same tick, or the count would drop below seven.
TEST_F(ScrollingBoard, ARunOfAnyLengthKeepsSevenRows) {
    open(Arcade::scene());
    for (int i = 0; i < 1500; ++i) {
        tapLowestDarkTileIfShown();
        ticks(1);
        ASSERT_EQ(rows().size(), 7u) << "tick " << i;
        // The ground, three grid lines, the red tile, the score, its backdrop and the help: nothing piles up.
        ASSERT_EQ(layer().children().size(), rows().size() + 8) << "tick " << i;
    }
    EXPECT_TRUE(layer().isTouchEnabled());
}

// --- the time limit ---

class TimeLimit : public ScrollingBoard {
protected:
    void SetUp() override {
        ScrollingBoard::SetUp();
        open(TimedBoard::scene());
    }
};

// The clock counts frames, 60 to the second: 900 waiting ticks cost nothing, then 300 take 5
// seconds off the 10. On this board the label holds the time left, not a score.
TEST_F(TimeLimit, TheClockWaitsForTheFirstTapThenCountsDownByFrames) {
    ticks(900);
    EXPECT_EQ(scoreLabel()->text(), "10.000");
    startRun();
    ticks(300);
    EXPECT_EQ(scoreLabel()->text(), "5.000");
    EXPECT_EQ(scoreLabel()->position(), Vec2(W / 2, H - 50));
}

// At 0.5 a step the board moves only 300 units in ten seconds, too little for an untapped tile to
// reach the miss line. The panel follows the time-out by 72 ticks, as it does a miss.
TEST_F(TimeLimit, TimeOutStopsTheRunAndShowsTheWinningPanel) {
    startRun();
    ticks(600);  // ten seconds of frames leave the clock a hair below zero
    ASSERT_TRUE(layer().isTouchEnabled());
    ticks(1);  // and the watch sees it on the next

    EXPECT_FALSE(layer().isTouchEnabled());
    for (const char* call : {"runStep", "gameLogic"}) EXPECT_FALSE(layer().isScheduled(call)) << call;
    Node* banner = find(layer(), "label", "Time Out!!");
    ASSERT_NE(banner, nullptr);
    Node* backdrop = findImage(layer(), "numBg.png");
    EXPECT_EQ(backdrop->position(), Vec2(W / 2, H - 70));
    EXPECT_FLOAT_EQ(backdrop->scale(), 1.2f);
    EXPECT_EQ(banner->position(), backdrop->position());
    EXPECT_EQ(find(layer(), "label", "-0.000"), nullptr);
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"error_piano.m4a"});

    const float y = rows().front()->y();
    ticks(71);
    EXPECT_TRUE(panels().empty());
    ticks(1);
    ASSERT_EQ(panels().size(), 1u);
    // The rules' winColour without its alpha.
    EXPECT_EQ(panels().front()->color(), (Color3B{0, 112, 238}));
    EXPECT_EQ(rows().front()->y(), y);
}

// After 60 ticks nine seconds are left, or 540 ticks, and 900 go well past them. A clock still
// running would show itself by its banner.
TEST_F(TimeLimit, AWrongTapStopsTheClockAndNoTimeOutFollows) {
    startRun();
    ticks(60);
    tap(W - 10, 10);
    ticks(900);
    EXPECT_EQ(find(layer(), "label", "Time Out!!"), nullptr);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), (Color3B{229, 50, 50}));
}

// --- six columns ---

TEST_F(ScrollingBoard, ASixColumnBoardKeepsItsRowsAndColumns) {
    open(FineBoard::scene());
    std::vector<Node*> board = rows();
    ASSERT_EQ(board.size(), 9u);
    for (int r = 0; r < 8; ++r) {
        EXPECT_FLOAT_EQ(board[r]->y(), (r + 1) * H / 6);
        EXPECT_EQ(board[r]->contentSize(), Size(W / 6, H / 6));
    }
    EXPECT_EQ(board[8]->contentSize(), Size(W, H / 6));
    // Six columns need five lines between them; layer order 6 picks these out of the layer's
    // children.
    std::vector<float> lines;
    for (const auto& child : layer().children())
        if (child->zOrder() == 6) lines.push_back(child->x());
    EXPECT_EQ(lines, (std::vector<float>{W / 6, 2 * W / 6, 3 * W / 6, 4 * W / 6, 5 * W / 6}));
    auto* start = static_cast<Label*>(layer().childByTag(22));
    EXPECT_EQ(start->fontSize(), 40);
    EXPECT_EQ(start->position(), centreOf(*board[0]));

    // The start row leaves at a quarter of the screen below the edge here too, though rows are
    // only H/6 high. Ticking one step at a time stops at the first step past that line, so the
    // overshoot stays under 16.
    startRun();
    Ptr<Node> startRow = board[8];
    while (startRow->parent()) ticks(1);  // passes -H/4, not -H/6
    EXPECT_LE(startRow->y(), -H / 4);
    EXPECT_GT(startRow->y(), -H / 4 - 16);
    EXPECT_FLOAT_EQ(rows().back()->y(), startRow->y() + 9 * H / 6);
    EXPECT_EQ(rows().size(), 9u);
}

// W/2 is exactly the border of the third and fourth columns and again goes to the left one, so x
// is W/3, about 213.3. The start row's box ends near 107 + 70 = 177, so a tap at 320 is wrong.
TEST_F(ScrollingBoard, OnASixColumnBoardTheRedTileTakesTheSixthOfTheTap) {
    open(FineBoard::scene());
    tap(W / 2, 50);  // in the start row, beyond its box and every tile's
    ASSERT_TRUE(errorTile()->isVisible());
    EXPECT_FLOAT_EQ(errorTile()->x(), W / 3);
    EXPECT_EQ(errorTile()->contentSize(), Size(W / 6, H / 6));
}

}  // namespace
