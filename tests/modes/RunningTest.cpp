// Running played through: lane changes by swipes, one lane per stroke; the red tiles as a seed
// lays them out and brings them back; what touches the runner and what only passes it.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/system/Random.h"
#include "framework/Random.h"
#include "modes/running/Running.h"
#include "tests/modes/ModeFixture.h"

using namespace engine;

namespace {

constexpr Color3B kRed{255, 0, 0}, kPanel{103, 82, 76};
constexpr float kLane = (640.f - 140) / 3, kTile = (1136.f - 100) / 4;
float laneX(int lane) { return 70 + static_cast<float>(lane) * kLane; }

class RunningTest : public ModeFixture {
protected:
    void openWithSeed(long n) {
        system::setSeedOverride(n);
        system::seedFromClock();
        open(Running::scene());
        ticks(1);  // the director switches to it
        played();
    }

    std::vector<Node*> redTiles() const {
        std::vector<Node*> out;
        for (Node* n : tilesTagged({0, 1}))
            if (n->color() == kRed) out.push_back(n);
        return out;
    }
    Node& runner() const {
        for (Node* n : tilesTagged({Node::kNoTag}))
            if (n->contentSize().width == kLane) return *n;
        throw std::logic_error("no runner");
    }
    int lane() const { return static_cast<int>(std::lround((runner().x() - 70) / kLane)); }

    // One finger stroke: down, a move event for each step of x, then up.
    void stroke(const std::vector<float>& steps, bool lift = true) {
        auto& touches = Director::instance().touches();
        float x = 320;
        touches.began({{finger_, {x, 300}}});
        for (float dx : steps) {
            x += dx;
            touches.moved({{finger_, {x, 300}}});
        }
        if (lift) touches.ended({{finger_++, {x, 300}}});
        ticks(6);  // the longest move, 0.08 s, is done
    }

    // Puts the red tiles where a case needs them: `y` in `lane`, the other far above.
    void placeRedTile(int lane, float y) {
        std::vector<Node*> red = redTiles();
        red[0]->setPosition(laneX(lane), y);
        red[1]->setPosition(laneX(0), 100 * kTile);
    }

    int finger_ = 1;
};

struct SwipeCase {
    const char* name;
    std::vector<std::vector<float>> strokes;  // each stroke's moves, in units
    int lane;  // the runner's lane after them, from lane 1
    std::size_t notes;
};

class Swipes : public RunningTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, MoveTheRunnerOneLanePerStrokeWithANotePerChange) {
    openWithSeed(3);
    for (const auto& s : GetParam().strokes) stroke(s);
    EXPECT_EQ(lane(), GetParam().lane);
    EXPECT_FLOAT_EQ(runner().x(), laneX(GetParam().lane));
    EXPECT_EQ(played().size(), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Running, Swipes,
    ::testing::Values(SwipeCase{"shortMovesDoNothing", {{4, 4.9f, 4, 3, -4.9f, -4}}, 1, 0},
                      SwipeCase{"aLongSwipeRightMovesOneLane", {{5, 60, 60, 60, 60}}, 2, 1},
                      SwipeCase{"aLongSwipeLeftMovesOneLane", {{-5, -60, -60, -60}}, 0, 1},
                      SwipeCase{"backAndForthInOneStrokeMovesOnce", {{40, -40, -40}}, 2, 1},
                      SwipeCase{"noFurtherRightThanLaneTwo", {{30}, {30}, {30}}, 2, 1},
                      SwipeCase{"noFurtherLeftThanLaneZero", {{-30}, {-30}, {-30}}, 0, 1},
                      SwipeCase{"rightThenLeftComesBack", {{30}, {-30}}, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunningTest, AStrokeStartsTheRunFadesTheArrowsAndTheFingerMustLiftBeforeTheNextLane) {
    openWithSeed(3);
    placeRedTile(0, 50 * kTile);  // out of the runner's way
    const float first = redTiles()[0]->y();
    stroke({30}, /*lift=*/false);
    EXPECT_LT(redTiles()[0]->y(), first) << "the first touch starts the fall";
    ticks(12);  // the arrows' 0.3 s
    EXPECT_EQ(findImage(layer(), "jiantouR.png")->opacity(), 0);
    EXPECT_EQ(findImage(layer(), "jiantouL.png")->opacity(), 0);
    auto& touches = Director::instance().touches();
    touches.moved({{1, {250, 300}}});
    ticks(6);
    EXPECT_EQ(lane(), 2) << "still the first stroke";
    touches.ended({{1, {250, 300}}});
    stroke({-30});
    EXPECT_EQ(lane(), 1);
}

TEST_F(RunningTest, ARedTileInTheRunnersLaneHitsOnceItOverlapsByMoreThanTheInsetBeforeItScores) {
    openWithSeed(3);
    // Fifteen a frame: 234 apart, then 219 (not yet: the inset is 40), then 204.
    placeRedTile(1, 100 + kTile - 40 + 15);
    tap(320, 300);
    ticks(2);
    EXPECT_TRUE(layer().isTouchEnabled());
    ticks(1);
    EXPECT_FALSE(layer().isTouchEnabled()) << "the crash turns touch off";
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(sounds.back(), "error_piano.m4a");
    const float stopped = redTiles()[0]->y();
    EXPECT_EQ(redTiles()[0]->tag(), 0) << "never scored";

    ticks(76);
    EXPECT_TRUE(panels().empty()) << "the panel waits 1.3 s";
    EXPECT_FLOAT_EQ(redTiles()[0]->y(), stopped) << "and nothing falls meanwhile";
    ticks(3);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels().front()->color(), kPanel);
    EXPECT_NE(find(*panels().front(), "label", "Running Mode"), nullptr);
    EXPECT_FALSE(helpPanel().isVisible());
    EXPECT_EQ(watched().written.count("bestNumMode16"), 0u) << "no score, no record";
}

TEST_F(RunningTest, ARedTileOneLaneAwayPassesHarmlesslyAndScoresBelowTheRunner) {
    openWithSeed(3);
    stroke({});
    placeRedTile(0, 400);
    // It falls past the runner and off the screen: about 60 frames.
    for (int i = 0; i < 50 && redTiles()[0]->y() >= 100; ++i) ticks(1);
    ASSERT_LT(redTiles()[0]->y(), 100);
    EXPECT_EQ(redTiles()[0]->tag(), 0) << "scored on the frame after it passes";
    ticks(1);
    EXPECT_EQ(redTiles()[0]->tag(), 1);
    EXPECT_EQ(runLabel()->text(), "1");
    ticks(40);
    EXPECT_TRUE(layer().isTouchEnabled());
    EXPECT_TRUE(panels().empty());
}

TEST_F(RunningTest, TheRedTilesFollowTheSeedsDrawsAndComeBackEightTileHeightsUp) {
    for (long n : {1, 2, 7, 11}) {
        SCOPED_TRACE("seed " + std::to_string(n));
        // The song, the first tile's side, the second tile's lane, then the lane of the first
        // tile to come back.
        system::setSeedOverride(n);
        system::seedFromClock();
        getRandomNumber(0, 11);
        const int side = getRandomNumber(0, 2) == 0 ? 0 : 2;
        const int second = getRandomNumber(0, 3);
        const int comeback = getRandomNumber(0, 3);

        openWithSeed(n);
        std::vector<Node*> red = redTiles();
        ASSERT_EQ(red.size(), 2u);
        EXPECT_FLOAT_EQ(red[0]->x(), laneX(side));
        EXPECT_FLOAT_EQ(red[0]->y(), 2 * kTile + 100);
        EXPECT_FLOAT_EQ(red[1]->x(), laneX(second));
        EXPECT_FLOAT_EQ(red[1]->y(), 6 * kTile + 100);

        // The first tile, moved out of every lane's way, falls off the screen and comes back.
        stroke({});
        red[0]->setPosition(laneX(side), -kTile + 10);
        red[1]->setPosition(laneX(0), 100 * kTile);
        ticks(1);
        red = redTiles();
        ASSERT_EQ(red.size(), 2u);
        EXPECT_FLOAT_EQ(red[1]->x(), laneX(comeback));
        // (The fall has grown a little past fifteen by then.)
        EXPECT_NEAR(red[1]->y(), -kTile + 10 - 15 + 8 * kTile, 0.05);
        EXPECT_EQ(red[1]->tag(), 0);
    }
}

TEST_F(RunningTest, TheHelpShowsForTheFirstTenOpenings) {
    for (auto [before, shown] : {std::pair{0, true}, std::pair{9, true}, std::pair{10, false}}) {
        SCOPED_TRACE(before);
        watched().writeInt("playNumberMode16_v4_12", before);
        openWithSeed(3);
        EXPECT_EQ(helpPanel().isVisible(), shown);
        EXPECT_EQ(store->readInt("playNumberMode16_v4_12", 0), before + 1);
        EXPECT_NE(find(helpPanel(), "label", "SWEEP to avoid the Red Tiles!"), nullptr);
    }
}

TEST_F(RunningTest, ABetterScoreIsStoredWithTheNewRecordBadge) {
    watched().writeInt("bestNumMode16", 0);
    openWithSeed(3);
    stroke({});
    placeRedTile(0, 400);
    ticks(40);
    std::vector<Node*> red = redTiles();
    red[1]->setPosition(laneX(1), 600);  // straight down on the runner
    Node& panel = onlyPanel();
    EXPECT_EQ(panel.color(), kPanel);
    ticks(40);
    EXPECT_EQ(store->readInt("bestNumMode16", 0), 1);
    EXPECT_NE(findImage(layer(), "newBest.png"), nullptr);
}

}  // namespace
