// Heartbeat played through: the hearts a tap earns and a slip costs, the marks and pop-ups a
// slip leaves, the end once the hearts are gone, the distance and the help's play counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "modes/heartbeat/Heartbeat.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

// Colours the tests compare exactly: the red of a mark, the pink of the heart numbers and the
// ground colour of the finishing panel.
constexpr Color3B kMarkerRed{229, 50, 50}, kPink{255, 68, 166}, kPanel{116, 20, 10};
// The tag that tells a mark from the tiles, which carry 0 or 1, so marks can be counted apart from
// the board or together with it.
constexpr int kMarkerTag = 3;

// Helpers that find the board's nodes by tag, z-order, image or kind, and drive it by taps and
// ticks. Wrong taps take no time here, while a tapped tile is followed by one tick, and the tick
// counts in the tests rest on that difference.
class HeartbeatTest : public ModeFixture {
protected:
    // The board's tiles and marks: what a tap may land near.
    std::vector<Node*> boardNodes() const { return tilesTagged({0, 1, kMarkerTag}); }
    std::vector<Node*> markers() const { return tilesTagged({kMarkerTag}); }
    // A point on screen more than 50 from the cell of every tile and mark, as high as there
    // is one: a tap on white.
    Vec2 whiteSpot() const {
        // Scans rows from 996 downwards in steps of 20 and, in each, columns 20, 60 and so on up
        // to 620, so the first hit is among the highest white points.
        for (float y = H - 140; y > 60; y -= 20)
            for (float x = 20; x < W; x += 40) {
                bool near = false;
                // A node's position is its lower left corner, so its cell spans 160 by 284 from
                // there, and the margin of 50 is added on all four sides.
                for (Node* n : boardNodes())
                    near = near || (n->x() - 50 < x && x < n->x() + W / 4 + 50 && n->y() - 50 < y && y < n->y() + H / 4 + 50);
                if (!near) return {x, y};
            }
        throw std::logic_error("no white spot");
    }
    // Looks for white afresh before each tap. A mark left by the slip before is one of the board
    // nodes, so the next tap avoids it and counts as a slip of its own instead of landing on the
    // mark.
    void tapWhite(int times) {
        for (int i = 0; i < times; ++i) tap(whiteSpot());
    }
    // Returns after n tiles were really hit. A turn in which no dark tile is on screen adds
    // nothing to the count and just lets the board move on, so the ticks spent can exceed n. The
    // last hit is followed by a tick too.
    void tapTiles(int n) {
        for (int taps = 0; taps < n;) {
            taps += tapLowestDarkTileIfShown();
            ticks(1);
        }
    }
    // Throws instead of returning null, so a test can use the reference directly and a missing
    // label fails with a clear message.
    Node& hearts() const {
        if (Node* label = runLabel()) return *label;
        throw std::logic_error("no hearts label");
    }
    // The dark sheet laid over the stopped board, known by its kind and its z of 6. Null as long
    // as the run goes on, which is how the tests see that no end has begun.
    Node* overlay() const {
        for (const auto& child : layer().children())
            if (child->zOrder() == 6 && std::string(child->kind()) == "color") return child.get();
        return nullptr;
    }
    // Looks at the layer's direct children alone. A pop-up that has finished and been taken off
    // the layer is no longer found, so an empty result means it has gone.
    std::vector<Node*> popUps(const std::string& image) const {
        std::vector<Node*> out;
        for (const auto& child : layer().children())
            if (child->image() == image) out.push_back(child.get());
        return out;
    }
    // The board moves through the scheduled step named here, so a stopped board shows as that step
    // no longer being scheduled.
    bool scrolling() const { return layer().isScheduled("runStep"); }
    // The number on the finishing panel is picked out by its scale of 1.3, the same factor the
    // test of the "m" label uses for its drawn width.
    static Node* distance(Node& panel) { return panelNumber(panel, 1.3f); }
};

TEST_F(HeartbeatTest, AFreshBoardShowsFifteenHeartsAndItsOwnGrid) {
    open(Heartbeat::scene());
    auto& label = static_cast<Label&>(hearts());
    EXPECT_EQ(label.text(), "15");
    EXPECT_EQ(label.color(), kPink);
    EXPECT_EQ(label.position(), Vec2(W / 2, H - 50));
    // The heart picture hangs on this backdrop, not on the layer, so its expected place is
    // measured in the backdrop's own size.
    Node* backdrop = findImage(layer(), "numBg2.png");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->position(), Vec2(W / 2 - 20, H - 50));
    EXPECT_EQ(backdrop->opacity(), 230);
    Node* heart = findImage(*backdrop, "heart.png");
    ASSERT_NE(heart, nullptr);
    EXPECT_FLOAT_EQ(heart->x(), 0.19f * backdrop->contentSize().width);
    EXPECT_FLOAT_EQ(heart->y(), backdrop->contentSize().height / 2 - 3);
    EXPECT_FLOAT_EQ(heart->scale(), 0.56f);
    // Heartbeat's own backdrop stands in for the usual one, so the usual picture must not be there
    // as well.
    EXPECT_EQ(findImage(layer(), "numBg.png"), nullptr);

    EXPECT_EQ(rows().size(), 7u);
    EXPECT_EQ(errorTile(), nullptr);
    int gridLines = 0;
    // A grid line is known by its shape and z, 2 wide and 14 screens tall at z 5. Three of them
    // part the four columns of 160.
    for (const auto& child : layer().children()) gridLines += child->contentSize() == Size(2, 14 * H) && child->zOrder() == 5;
    EXPECT_EQ(gridLines, 3);
    shot("heartbeat-board");
}

// One run: tiles first, then slips, then what the hearts should be. The expected hearts are 15 +
// tilesFirst - 5 x wrongTaps, and the run ends when that is zero or less.
struct HeartsCase {
    const char* name;
    int tilesFirst;  // correct taps before the slips, one heart each over fifteen
    int wrongTaps;   // then in one tick, five hearts each
    int heartsLeft;
    bool ends;
};

class Hearts : public HeartbeatTest, public ::testing::WithParamInterface<HeartsCase> {};

// Takes the slips inside one tick and checks the label and the touch state before time passes,
// then lets a single step run. That separates paying the hearts from ending the run, which is left
// to the step.
TEST_P(Hearts, TheStepAfterTheHeartsAreGoneEndsTheRun) {
    open(Heartbeat::scene());
    tapTiles(GetParam().tilesFirst);
    tapWhite(GetParam().wrongTaps);
    EXPECT_EQ(hearts().text(), std::to_string(GetParam().heartsLeft));
    EXPECT_TRUE(layer().isTouchEnabled()) << "a slip alone never ends the run";
    // Taken before the ending step, so the heights can be compared afterwards and show that this
    // step did not scroll the board.
    const std::vector<Node*> board = boardNodes();
    std::vector<float> ys;
    for (Node* n : board) ys.push_back(n->y());

    ticks(1);
    EXPECT_EQ(!layer().isTouchEnabled(), GetParam().ends);
    EXPECT_EQ(!scrolling(), GetParam().ends);
    EXPECT_EQ(overlay() != nullptr, GetParam().ends);
    // With a heart left the board goes on, and the checks below describe the end alone.
    if (!GetParam().ends) return;
    // The board stops where the hearts ran out.
    for (std::size_t i = 0; i < board.size(); ++i) EXPECT_EQ(board[i]->y(), ys[i]);
    EXPECT_FALSE(hearts().isVisible());
    EXPECT_FALSE(findImage(layer(), "numBg2.png")->isVisible());
    EXPECT_EQ(overlay()->color(), (Color3B{0, 0, 0}));
    EXPECT_EQ(overlay()->opacity(), 150);
    EXPECT_EQ(overlay()->contentSize(), Size(W, H));
    Node* backdrop = findImage(layer(), "numBg3.png");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->y(), 0.6f * H);
    // The hearts label may itself read "0", so it is left out of the search. In the run that falls
    // to -1 the big number must still read "0".
    Label* none = nullptr;
    for (const auto& child : layer().children())
        if (child->text() == "0" && child.get() != &hearts()) none = static_cast<Label*>(child.get());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->fontSize(), 100);
    EXPECT_EQ(none->color(), kPink);
    EXPECT_EQ(none->position(), Vec2(W / 2 + 20, 0.6f * H));
    const std::vector<std::string> played = audio.takePlayed();
    ASSERT_FALSE(played.empty());
    // The slips have sounds of their own, so only the last sound played is compared.
    EXPECT_EQ(played.back(), "error_piano.m4a");
    shot(std::string("heartbeat-hearts-gone-") + GetParam().name);

    // The panel is due 96 ticks after the ending step, 1.6 s at 60 a second: none at 94, one at
    // 96.
    ticks(94);
    EXPECT_TRUE(panels().empty());
    ticks(2);  // 1.6 s after the step that saw them gone
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), kPanel);
    // Five more seconds must bring no second panel, so the end is set off once although the hearts
    // stay at zero or below.
    ticks(300);
    EXPECT_EQ(panels().size(), 1u);
}

// Worked out from fifteen: 15 + 5 - 20 = 0 ends, 15 + 6 - 20 = 1 goes on, 15 + 4 - 20 = -1 ends.
// The three cases stand on both sides of the limit and on it.
INSTANTIATE_TEST_SUITE_P(Slips, Hearts,
                         ::testing::Values(HeartsCase{"threeWrongTapsFromFifteen", 5, 1 + 3, 0, true},
                                           HeartsCase{"oneHeartLeft", 6, 4, 1, false},
                                           HeartsCase{"belowZero", 4, 4, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two cases lie one step apart, around the step on which the start row leaves.
struct DistanceCase {
    const char* name;
    int ticksRun;  // from the first tap to the wrong taps that spend the hearts
    int metres;
};

class Distance : public HeartbeatTest, public ::testing::WithParamInterface<DistanceCase> {};

// Spends the hearts after an exact number of scroll steps, then reads the metres from the panel
// and the stored best. The step that ends the run does not scroll, so it adds nothing to the
// distance.
TEST_P(Distance, EveryRowThatLeftTheScreenCountsEightMetresTheStartRowToo) {
    open(Heartbeat::scene());
    tapTiles(1);  // the Start tile, and the board moves
    // The tap helper has already run one tick, so one less is needed here.
    ticks(GetParam().ticksRun - 1);
    tapWhite(4);  // 16 - 20
    Node& panel = onlyPanel();
    // Half a second lets the panel finish scaling in before its labels are measured.
    ticks(30);

    Node* number = distance(panel);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), std::to_string(GetParam().metres));
    auto* metres = static_cast<Label*>(find(panel, "label", "m"));
    ASSERT_NE(metres, nullptr);
    EXPECT_EQ(metres->fontSize(), 70);
    // The number is scaled about its centre, so half its scaled width leads to its right edge, and
    // the "m" is centred 35 beyond that.
    EXPECT_FLOAT_EQ(metres->x(), number->x() + number->contentSize().width * 1.3f * 0.5f + 35);
    EXPECT_FLOAT_EQ(metres->y(), number->y() - 18);
    // A run of 0 m must leave the best unwritten, not store a zero, so the key is expected to be
    // absent.
    EXPECT_EQ(store->readAsText("bestNumMode19"),
              GetParam().metres > 0 ? std::optional<std::string>(std::to_string(GetParam().metres)) : std::nullopt);
}

// The start row leaves on the 19th step (19 x 15 > 284); the first dark row much later.
INSTANTIATE_TEST_SUITE_P(StartRow, Distance,
                         ::testing::Values(DistanceCase{"stillOnScreen", 18, 0}, DistanceCase{"gone", 19, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board stands still until its first correct tap. Slips before that must change neither hearts
// nor marks, make no sound and leave the help open.
TEST_F(HeartbeatTest, AWrongTapBeforeTheFirstTileCostsNothingAndLeavesNoMark) {
    open(Heartbeat::scene());
    // Empties the list of sounds played so far, so that what is read later comes from the taps
    // alone.
    audio.takePlayed();
    tapWhite(3);
    EXPECT_EQ(hearts().text(), "15");
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(popUps("jianfen.png").empty());
    EXPECT_TRUE(audio.takePlayed().empty());
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_FALSE(scrolling());
    EXPECT_TRUE(helpPanel().isVisible());
}

// Follows one mark from the slip to its removal: its cell, its blinking, its travel, and that its
// leaving costs no hearts. Tiles are tapped all along, because a missed one would cost five hearts
// and spoil the count.
TEST_F(HeartbeatTest, AWrongTapMarksItsCellWithARedTileThatTravelsWithTheBoardUntilItLeaves) {
    open(Heartbeat::scene());
    tapTiles(1);
    // Moves the rows off their starting heights, so the mark has to follow the scrolled row and
    // not a fixed screen grid.
    ticks(10);
    audio.takePlayed();
    const Vec2 at = whiteSpot();
    // The row the mark takes: the tile whose row holds the tap.
    float rowY = H / 4;
    for (Node* n : boardNodes())
        if (n->y() < at.y && at.y < n->y() + H / 4) rowY = n->y();
    tap(at);

    // 15 + 1 for the tile - 5 for the slip.
    EXPECT_EQ(hearts().text(), "11");
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"tileDrop.wav"});
    ASSERT_EQ(markers().size(), 1u);
    // Holds a reference of its own, because the mark is still asked for its parent and height
    // after the board has let go of it.
    Ptr<Node> mark = markers().front();
    EXPECT_EQ(mark->color(), kMarkerRed);
    EXPECT_EQ(mark->contentSize(), Size(W / 4, H / 4));
    // The column is the tap's x rounded down to a multiple of 160: a tap at 340 gives a mark at
    // 320.
    EXPECT_EQ(mark->x(), std::floor(at.x / (W / 4)) * W / 4);
    EXPECT_EQ(mark->y(), rowY);
    std::vector<Node*> minus = popUps("jianfen.png");
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_GT(minus.front()->y(), at.y) << "above the tap";
    EXPECT_EQ(minus.front()->zOrder(), 5);
    EXPECT_FLOAT_EQ(minus.front()->scale(), 0.1f);

    // Counts changes from visible to hidden, not hidden ticks, so a blink lasting several ticks
    // counts once.
    int blinks = 0;
    bool wasVisible = true;
    for (int i = 0; i < 60; ++i) {
        const float y = mark->y();
        tapLowestDarkTileIfShown();
        ticks(1);
        EXPECT_LT(mark->y(), y) << "it scrolls with the board";
        blinks += wasVisible && !mark->isVisible();
        wasVisible = mark->isVisible();
        if (i == 10) shot("heartbeat-wrong-tap");
    }
    // Five blinks within the first second, after which the mark stays visible for the rest of its
    // way.
    EXPECT_EQ(blinks, 5);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(popUps("jianfen.png").empty()) << "the pop-up goes when it has shrunk away";

    // Until the mark has gone below, tapping the tiles as they come: it costs nothing more.
    const int before = std::stoi(hearts().text());
    int taps = 0;
    // Ends when the mark has lost its parent; the limit of 300 ticks keeps a mark that never
    // leaves from hanging the test.
    for (int i = 0; i < 300 && mark->parent(); ++i) {
        taps += tapLowestDarkTileIfShown();
        ticks(1);
    }
    EXPECT_EQ(mark->parent(), nullptr);
    EXPECT_LE(mark->y(), -H / 4);
    EXPECT_EQ(rows().size(), 7u) << "a mark takes no row with it and brings none back";
    // Each tile tapped on the way adds one heart. Had the mark's leaving counted as a missed tile,
    // the sum would be five short.
    EXPECT_EQ(hearts().text(), std::to_string(before + taps));
}

// Where a wrong tap lands: by an edge, the "-5" stays whole on screen through its whole
// bounce; away from the edges it stands 80 above the tap.
struct Slip {
    const char* name;
    std::vector<float> xs, ys;  // where to look for white, in this order
    bool overTheTap;
};
// Lets GoogleTest name the case in its messages instead of printing the raw bytes of the struct.
void PrintTo(const Slip& c, std::ostream* os) { *os << c.name; }

class SlipAt : public HeartbeatTest, public ::testing::WithParamInterface<Slip> {};

// Finds white by the case's lists, slips there, and checks the pop-up's box frame by frame while
// it grows and shrinks.
TEST_P(SlipAt, TheMinusFiveStaysOnScreen) {
    open(Heartbeat::scene());
    tapTiles(1);
    ticks(10);
    std::optional<Vec2> at;
    for (float y : GetParam().ys)
        for (float x : GetParam().xs) {
            // The same test for white as in the fixture, applied here to the points the case
            // lists, since the place of the slip is what matters.
            bool near = false;
            for (Node* n : boardNodes())
                near = near || (n->x() - 50 < x && x < n->x() + W / 4 + 50 && n->y() - 50 < y && y < n->y() + H / 4 + 50);
            // Keeps the first white point; later ones are ignored although the loops run on.
            if (!near && !at) at = Vec2(x, y);
        }
    ASSERT_TRUE(at) << "no white there";
    tap(*at);
    const std::vector<Node*> minus = popUps("jianfen.png");
    ASSERT_EQ(minus.size(), 1u);
    if (GetParam().overTheTap) {
        EXPECT_EQ(minus.front()->position(), *at + Vec2(0, 80));
    }
    // The box is read before each tick, so the frame of the tap itself is checked too. Thirty
    // ticks lie within the pop-up's 0.6 s.
    for (int i = 0; i < 30 && minus.front()->parent(); ++i) {
        const Rect box = minus.front()->boundingBox();
        EXPECT_GE(box.minX(), 0) << i;
        EXPECT_LE(box.maxX(), W) << i;
        EXPECT_GE(box.minY(), 0) << i;
        EXPECT_LE(box.maxY(), H) << i;
        if (i == 4) shot(std::string("heartbeat-minus-") + GetParam().name);
        ticks(1);
    }
}

// Steps of ten with both ends included, in either direction: 1130 to 1000 runs downwards and gives
// 14 values. Equal ends give that one value.
std::vector<float> everyTen(float from, float to) {
    std::vector<float> out;
    for (float v = from; from < to ? v <= to : v >= to; v += from < to ? 10 : -10) out.push_back(v);
    return out;
}

// The edge cases tap 3 from either side and as near as 6 from the top, where a pop-up put 80 above
// the tap would be cut off. The last case has room on all sides and pins the normal offset.
INSTANTIATE_TEST_SUITE_P(Edges, SlipAt,
                         ::testing::Values(Slip{"left", {3}, everyTen(300, 900), false},
                                           Slip{"right", {637}, everyTen(300, 900), false},
                                           Slip{"top", everyTen(20, 620), everyTen(1130, 1000), false},
                                           Slip{"middle", everyTen(200, 440), everyTen(300, 900), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lets a dark tile run off the bottom untouched and checks the price, the two pop-ups, and that
// the run and the row cycle carry on.
TEST_F(HeartbeatTest, AMissedTileCostsFiveHeartsWithItsPopUpsAndTheBoardGoesOn) {
    open(Heartbeat::scene());
    tapTiles(1);
    audio.takePlayed();
    Node* missed = lowestDarkTile();
    // Keeps the tile alive after the board drops it, since its parent and last position are still
    // read.
    Ptr<Node> keep = missed;
    while (missed->parent()) ticks(1);

    EXPECT_EQ(hearts().text(), "11");
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"tileDrop.wav"});
    // The middle of the tile's width and 160 above its top edge. The tile is already below the
    // screen, so this brings the tag back into view.
    const Vec2 tagAt = missed->position() + Vec2(W / 8, H / 4 + 160);
    std::vector<Node*> dropped = popUps("dropped.png"), minus = popUps("jianfen.png");
    ASSERT_EQ(dropped.size(), 1u);
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_EQ(dropped.front()->position(), tagAt);
    EXPECT_EQ(minus.front()->position(), tagAt + Vec2(0, 100));
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_TRUE(scrolling());
    EXPECT_EQ(rows().size(), 7u);
    // The row that comes back is put seven row heights, 7 x 284 = 1988, above the place of the
    // lost one, so the spacing has no gap.
    EXPECT_FLOAT_EQ(rows().back()->y(), missed->y() + 7 * H / 4);
    // The player takes the next tiles: only the one pop-up of the miss is on the screen.
    auto play = [&](int n) {
        for (int i = 0; i < n; ++i) {
            tapLowestDarkTileIfShown();
            ticks(1);
        }
    };
    play(12);
    EXPECT_FLOAT_EQ(popUps("dropped.png").front()->scale(), 1.0f) << "grown to 1.6 and back in 0.12 s";
    shot("heartbeat-missed");
    // 12 + 20 = 32 ticks, still short of the 36 that 0.6 s takes; the eight after them pass it.
    play(20);
    ASSERT_EQ(popUps("dropped.png").size(), 1u);
    play(8);  // 0.6 s of animation in all
    EXPECT_TRUE(popUps("dropped.png").empty());
    EXPECT_TRUE(popUps("jianfen.png").empty());
}

struct QuietCase {
    const char* name;
    bool onAMark;  // else on a grey tile
};

class QuietTap : public HeartbeatTest, public ::testing::WithParamInterface<QuietCase> {};

// After one tile and one slip the board holds both a grey tile and a mark. Tapping either must be
// neither a hit nor a slip.
TEST_P(QuietTap, ATapOnAMarkOrAGreyTileDoesNothing) {
    open(Heartbeat::scene());
    // Taken before the tap, while this tile is still the lowest dark one; afterwards the search
    // would give the next row's tile.
    Node* first = lowestDarkTile();
    tapTiles(1);
    tapWhite(1);
    audio.takePlayed();
    Node* target = GetParam().onAMark ? markers().front() : first;
    tap(centreOf(*target));
    EXPECT_EQ(hearts().text(), "11");
    EXPECT_EQ(markers().size(), 1u);
    EXPECT_TRUE(audio.takePlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, QuietTap,
                         ::testing::Values(QuietCase{"onAMark", true}, QuietCase{"onAGreyTile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpeningCase {
    const char* name;
    int storedCount;
    bool shown;
};

class HelpCounter : public HeartbeatTest, public ::testing::WithParamInterface<OpeningCase> {};

// The count is read, then stored one higher. A stored 9 is the tenth opening and still shows the
// help; a stored 10 is the eleventh and hides it, but is counted all the same.
TEST_P(HelpCounter, TheHelpShowsForTheFirstTenOpenings) {
    watched().writeInt("playNumberMode19_v4_12", GetParam().storedCount);
    open(Heartbeat::scene());
    EXPECT_EQ(store->readInt("playNumberMode19_v4_12", -1), GetParam().storedCount + 1);
    EXPECT_EQ(store->readAsText("beginnerMode19_v4_12"), "false");
    Node& panel = helpPanel();
    EXPECT_EQ(panel.isVisible(), GetParam().shown);
    // The panel is 250 high, so 125 below three quarters of the screen centres it on that height.
    EXPECT_EQ(panel.position(), Vec2(0, 3 * H / 4 - 125));
    EXPECT_EQ(panel.contentSize(), Size(W, 250));
    struct Line {
        const char* text;
        // The height above the panel's middle, negative for below: 50, -15 and -70 give 175, 110
        // and 55 from the panel's bottom.
        float size, above;
    };
    for (const Line& line : {Line{"Don't Lose Your Heart!", 50, 50},
                             Line{"One tile one heart. if miss, 5 hearts will be lost.", 30, -15},
                             Line{"When heart number is 0, the Game is Over!", 30, -70}}) {
        auto* label = static_cast<Label*>(find(panel, "label", line.text));
        ASSERT_NE(label, nullptr) << line.text;
        EXPECT_EQ(label->fontSize(), line.size);
        EXPECT_EQ(label->position(), Vec2(W / 2, 125 + line.above));
    }
}

INSTANTIATE_TEST_SUITE_P(Openings, HelpCounter,
                         ::testing::Values(OpeningCase{"first", 0, true}, OpeningCase{"tenth", 9, true},
                                           OpeningCase{"eleventh", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeartbeatTest, TheFinishingPanelShowsTheDistanceUnderItsRaisedTitle) {
    open(Heartbeat::scene());
    tapTiles(1);
    // With the tick of the first tap this makes 31 steps, well past the 19 the start row needs,
    // hence the 8 m read below.
    ticks(30);
    tapWhite(4);
    Node& panel = onlyPanel();
    ticks(30);

    EXPECT_EQ(panel.color(), kPanel);
    Node* picture = findImage(panel, "runningBg.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->position(), Vec2(W / 2, H / 2));
    EXPECT_EQ(picture->opacity(), 200);
    auto* title = static_cast<Label*>(find(panel, "label", "Heartbeat Mode"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 70);
    EXPECT_EQ(title->position(), Vec2(W / 2, H / 2 - 140 + 450 + 30));
    Node* tag = findImage(panel, "distanceTag.png");
    ASSERT_NE(tag, nullptr);
    // Hung from the title's lower edge, so it follows the title's real height, which depends on
    // font and text.
    EXPECT_EQ(tag->position(), title->position() - Vec2(0, title->contentSize().height / 2 + 35));
    EXPECT_EQ(tag->opacity(), 200);
    EXPECT_EQ(distance(panel)->text(), "8");
    EXPECT_EQ(distance(panel)->color(), colors::white);
    shot("heartbeat-win");
}

// Sets the language before the scene is opened, then checks the texts, sizes and pictures of the
// help, the start tile and the finishing panel.
TEST_F(HeartbeatTest, ChineseTextsThroughout) {
    system::setLanguageOverride("zh");
    open(Heartbeat::scene());
    struct Line {
        const char* text;
        float size;
    };
    for (const Line& line : {Line{"心跳加速中...", 50}, Line{"一个块儿得一颗心，漏掉或点错 减5颗心.", 34},
                             Line{"心的数量为0时，游戏结束.", 34}}) {
        auto* label = static_cast<Label*>(find(helpPanel(), "label", line.text));
        ASSERT_NE(label, nullptr) << line.text;
        EXPECT_EQ(label->fontSize(), line.size);
    }
    EXPECT_EQ(layer().childByTag(22)->text(), "开始");
    shot("heartbeat-zh-board");

    tapTiles(1);
    tapWhite(4);
    Node& panel = onlyPanel();
    ticks(30);
    auto* title = static_cast<Label*>(find(panel, "label", "心跳模式"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 100);
    EXPECT_NE(findImage(panel, "distanceTagCN.png"), nullptr);
    EXPECT_NE(find(panel, "label", "最佳:"), nullptr);
    EXPECT_NE(findImage(panel, "button_againCN.png"), nullptr);
    shot("heartbeat-zh-win");
}

// Fifty seconds with a slip every two. At 15 a step, 120 ticks bring about 6.3 rows, so the tiles
// earn slightly more than the five hearts a slip costs and the run survives.
TEST_F(HeartbeatTest, ALongRunWithSlipsLeavesNoMarksOrPopUpsBehind) {
    open(Heartbeat::scene());
    tapTiles(1);
    std::size_t most = 0;
    int slips = 0;
    for (int i = 0; i < 3000; ++i) {
        if (i % 120 == 0) {
            tapWhite(1);
            // At that speed a mark is off the board in fewer than 120 ticks, so one found here
            // comes from this slip and not the last.
            slips += !markers().empty();
        }
        tapLowestDarkTileIfShown();
        ticks(1);
        ASSERT_TRUE(layer().isTouchEnabled()) << "tick " << i;
        ASSERT_EQ(rows().size(), 7u) << "tick " << i;
        most = std::max(most, layer().children().size());
    }
    // The ground, three grid lines, hearts, backdrop, help and seven rows; a mark for as long
    // as it is on the board, a pop-up for 0.6 s.
    EXPECT_EQ(slips, 25);
    // The 14 lasting nodes and at most one mark with one pop-up. A higher peak would mean that
    // something of an earlier slip was still there.
    EXPECT_LE(most, 14u + 2);
    // Two hundred ticks without a slip let the last mark leave, after which the count must be back
    // at exactly 14.
    for (int i = 0; i < 200; ++i) {
        tapLowestDarkTileIfShown();
        ticks(1);
    }
    EXPECT_TRUE(markers().empty());
    EXPECT_TRUE(popUps("jianfen.png").empty());
    EXPECT_EQ(layer().children().size(), 14u);
}

}  // namespace
