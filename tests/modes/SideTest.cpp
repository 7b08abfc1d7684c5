// Side played through: the board on its side as a seed lays it out, the strips travelling
// left and coming back on the right, the error tile's lane, the miss, and the again button's
// draw before a board that enters from the right once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"
#include "modes/side/Side.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr float kBar = 100, kLane = (1136 - kBar) / 4, kStrip = 640 / 4;
constexpr Color3B kDark{30, 30, 30}, kYellow{255, 255, 0}, kPink{209, 50, 185}, kGrey{150, 150, 150};

class SideTest : public ModeFixture {
protected:
    void openWithSeed(long n) {
        seed(n);
        open(Side::scene());
        ticks(1);
    }
    // The six lanes a fresh board draws, after the song.
    static std::vector<int> laneDraws() {
        getRandomNumber(0, 11);
        std::vector<int> lanes;
        for (int i = 0; i < 6; ++i) lanes.push_back(getRandomNumber(0, 4));
        return lanes;
    }
    // The dark strips as they came, the start strip left out.
    std::vector<Node*> strips() const {
        std::vector<Node*> out;
        for (Node* row : rows())
            if (row->contentSize().height == kLane) out.push_back(row);
        return out;
    }
    void tapLeftmostLiveStripIfShown() {
        Node* leftmost = nullptr;
        for (Node* s : strips())
            if (s->tag() == 0 && (!leftmost || s->x() < leftmost->x())) leftmost = s;
        if (leftmost && centreOf(*leftmost).x < W) tap(centreOf(*leftmost));
    }
    // A point at height y that no strip's box, widened by 100, holds; none on a strip's edge.
    std::optional<Vec2> whiteAt(float y) const {
        for (float x = 10; x < W; x += 20) {
            bool held = false;
            for (const Node* s : rows())
                held = held || (s->x() - 100 < x && x < s->x() + kStrip + 100 && s->y() - 100 < y &&
                                y < s->y() + kLane + 100);
            if (!held) return Vec2(x, y);
        }
        return std::nullopt;
    }
    // A fresh board as `lanes` lays it: six strips from the second one on, entering on the right.
    void expectFreshBoard(const std::vector<int>& lanes) const {
        const std::vector<Node*> board = strips();
        ASSERT_EQ(board.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("strip " + std::to_string(i));
            const Node& tile = *board[i];
            EXPECT_EQ(tile.position(), Vec2((i + 1) * kStrip, kBar + lanes[i] * kLane));
            EXPECT_EQ(tile.contentSize(), Size(kStrip, kLane));
            EXPECT_EQ(tile.color(), kDark);
            EXPECT_EQ(tile.tag(), 0);
            // Its column line, far longer than the window about its middle.
            ASSERT_EQ(tile.children().size(), 1u);
            const Node& line = *tile.children().front();
            EXPECT_EQ(line.position(), Vec2(0, -H));
            EXPECT_EQ(line.contentSize(), Size(2, H));
            EXPECT_EQ(line.scaleY(), 10);
        }
    }
};

TEST_F(SideTest, AFreshBoardLaysSixStripsInDrawnLanesBesideTheYellowStartStripOverTheBar) {
    for (long n = 1; n <= 4; ++n) {
        SCOPED_TRACE("seed " + std::to_string(n));
        seed(n);
        const std::vector<int> lanes = laneDraws();
        openWithSeed(n);
        expectFreshBoard(lanes);

        const Node& start = *rows().back();
        EXPECT_EQ(start.color(), kYellow);
        EXPECT_EQ(start.position(), Vec2(0, kBar));
        EXPECT_EQ(start.contentSize(), Size(kStrip, H - kBar));
        EXPECT_EQ(layer().childByTag(22)->position(), centreOf(*strips().front()));

        const std::vector<Node*> bar =
            GameFixture::find(&layer(), [](Node* n) { return n->zOrder() == 2 && n->color() == Color3B{0, 0, 0}; });
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar.front()->position(), Vec2(0, 0));
        EXPECT_EQ(bar.front()->contentSize(), Size(W, kBar));
        std::vector<float> gridLines;
        for (Node* line : GameFixture::find(&layer(), [](Node* n) { return n->zOrder() == 6; })) {
            EXPECT_EQ(line->contentSize(), Size(14 * W, 2));
            gridLines.push_back(line->y());
        }
        EXPECT_EQ(gridLines, (std::vector<float>{kBar + kLane, kBar + 2 * kLane, kBar + 3 * kLane}));
    }
}

TEST_F(SideTest, TheStripsTravelLeftFasterEachStepAndATappedOneComesBackSevenStripsToItsRight) {
    seed(5);
    laneDraws();
    const int comingBack = getRandomNumber(0, 4);  // the start strip's return, the first to pass
    openWithSeed(5);
    Node* first = strips().front();
    const float lane = first->y();
    tap(centreOf(*first));
    EXPECT_EQ(first->color(), kGrey);
    EXPECT_FALSE(helpPanel().isVisible());
    EXPECT_EQ(layer().childByTag(22), nullptr);
    ticks(2);
    EXPECT_FLOAT_EQ(first->x(), kStrip - 12 - 12.002f);
    EXPECT_EQ(first->y(), lane);

    // The start strip leaves at x = -160, after some 14 steps.
    for (int i = 0; i < 20 && rows().back()->color() == kYellow; ++i) {
        tapLeftmostLiveStripIfShown();
        ticks(1);
    }
    const Node& fresh = *rows().back();
    ASSERT_NE(fresh.color(), kYellow) << "the start strip is still there";
    EXPECT_EQ(fresh.tag(), 0);
    EXPECT_EQ(fresh.y(), kBar + comingBack * kLane);
    EXPECT_NEAR(fresh.x(), 6 * kStrip, 13) << "seven strips to the right of -160";
    EXPECT_EQ(rows().size(), 7u);
}

TEST_F(SideTest, ADarkStripReachingTheLeftEdgeSlidesBackBlinksAndShowsThePinkPanelWithTheRecord) {
    openWithSeed(2);
    tap(centreOf(*strips().front()));
    Node* missed = strips()[1];
    const float lane = missed->y();
    for (int i = 0; i < 200 && layer().isTouchEnabled(); ++i) ticks(1);
    ASSERT_FALSE(layer().isTouchEnabled());
    EXPECT_LE(missed->x(), -kStrip);
    ticks(12);  // past the 0.15 s slide
    EXPECT_NEAR(missed->x(), 0, 0.01) << "back on the edge it crossed";
    EXPECT_EQ(missed->y(), lane);
    Node& panel = onlyPanel();
    EXPECT_EQ(panel.color(), kPink);
    EXPECT_NE(find(panel, "label", "Side Mode"), nullptr);
    EXPECT_EQ(store->readAsText("bestNumMode18"), "1");
}

// The lane a wrong tap's height falls in, the bar counting as the lowest.
struct LaneCase {
    const char* name;
    float y;
    float errorY;
};
void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

class ErrorLane : public SideTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(ErrorLane, TheErrorTileBlinksInTheLaneUnderTheTapAndTheStripAcrossIt) {
    std::optional<Vec2> at;
    for (long n = 1; n <= 40 && !at; ++n) {
        openWithSeed(n);
        at = whiteAt(GetParam().y);
    }
    ASSERT_TRUE(at) << "no seed leaves white at this height";
    tap(*at);
    EXPECT_FALSE(layer().isTouchEnabled());
    ASSERT_NE(errorTile(), nullptr);
    EXPECT_TRUE(errorTile()->isVisible());
    EXPECT_EQ(errorTile()->position(), Vec2(std::floor(at->x / kStrip) * kStrip, GetParam().errorY)) << at->x;
    EXPECT_EQ(errorTile()->contentSize(), Size(kStrip, kLane));
    EXPECT_EQ(onlyPanel().color(), (Color3B{229, 50, 50}));
}

INSTANTIATE_TEST_SUITE_P(
    Heights, ErrorLane,
    ::testing::Values(LaneCase{"onTheBar", 50, kBar}, LaneCase{"topOfTheLowestLane", kBar + kLane, kBar},
                      LaneCase{"justAboveIt", kBar + kLane + 1, kBar + kLane},
                      LaneCase{"thirdLane", kBar + 2.5f * kLane, kBar + 2 * kLane},
                      LaneCase{"topLane", 1116, kBar + 3 * kLane}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideTest, ATapBesideATappedStripDoesNothing) {
    openWithSeed(3);
    Node& first = *strips().front();
    tap(centreOf(first));
    tap(first.x() + kStrip + 60, centreOf(first).y);  // within 100 of the grey strip only
    ticks(1);
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_FALSE(errorTile()->isVisible());
}

TEST_F(SideTest, TheAgainButtonDrawsIsRightAfterItsNoteThenANewBoardEntersFromTheRight) {
    bool sawRight = false, sawLeft = false;
    for (long n = 1; n <= 6; ++n) {
        SCOPED_TRACE("seed " + std::to_string(n));
        openWithSeed(10);
        keys::write(keys::soundMode, 1);
        const std::optional<Vec2> white = whiteAt(H - 20);
        ASSERT_TRUE(white);
        tap(*white);  // the run is lost at once
        onlyPanel();
        ticks(30);

        // The draws from here on: the button's note, "isRight", the song, the six lanes.
        seed(n);
        getRandomNumber(0, 21);
        const bool right = getRandomNumber(0, 2) == 0;
        const std::vector<int> lanes = laneDraws();
        seed(n);
        std::vector<std::string> lines;
        log::setEnabled(true);
        log::setSink([&](std::string_view line) { lines.emplace_back(line); });
        tap(320, 428);
        ticks(25);
        log::setSink(nullptr);
        log::setEnabled(false);

        ASSERT_NE(dynamic_cast<Side*>(&layer()), nullptr);
        expectFreshBoard(lanes);
        EXPECT_EQ(store->readAsText("isRight"), right ? "true" : "false");
        const auto said = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
        EXPECT_LT(said(right ? "!!!右!!!" : "!!!左!!!"), said("-- " + std::to_string(lanes[0]) + " --"));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "!!!右!!!"), right ? 2 : 1) << "the new layer says right";
        (right ? sawRight : sawLeft) = true;
    }
    EXPECT_TRUE(sawRight && sawLeft) << "the seeds draw both";
}

}  // namespace
