// Flappy played through: the flap's rise and the growing fall frame by frame, the pipe pairs
// and their gaps, a pair passed, and the crash, in the air or on the ground, that happens once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/engine/render/Pixels.h"
#include "engine/nodes/Sprite.h"
#include "engine/system/Random.h"
#include "framework/Random.h"
#include "framework/TileColours.h"
#include "modes/flappy/Flappy.h"
#include "tests/modes/ModeFixture.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

// Makes the game's inner state public through using declarations, so tests can place the ball, set
// its speeds and read the pipes while the real game code runs.
class FlappyProbe : public Flappy {
public:
    static Ptr<Scene> scene() { return sceneWith<FlappyProbe>(); }
    using Flappy::_ball;
    using Flappy::_deathShade;
    using Flappy::_fallSpeed;
    using Flappy::_pipes;
    using Flappy::_riseSpeed;
    using Flappy::_songIndex;

protected:
    // A scene the game builds for itself through this hook holds a probe as well, not a plain
    // Flappy.
    Ptr<Scene> freshScene() const override { return scene(); }
};

// The strip sits at y 108, which makes this 164. It is also the exact y at which a crashed ball
// comes to rest.
constexpr float kGroundTop = 108 + 56;  // the ground strip's upper edge

class FlappyTest : public ModeFixture {
protected:
    // The cast to a reference throws if the layer is not a probe, so a wrong scene stops the test
    // here.
    FlappyProbe& start() {
        open(FlappyProbe::scene());
        return dynamic_cast<FlappyProbe&>(layer());
    }
    // Every tick, the ball is put back in the middle of the first pair's gap, hovering: it
    // passes it.
    void holdInTheGap(FlappyProbe& game, int tickCount) {
        // The ball has to be reset before each tick, since the game moves it in every one. The
        // upper pipe's y is its lower edge and the gap is 230 high, so 115 below it is the middle.
        // Rewriting both speeds keeps the fall from building up. Call it after the first tap, as
        // there is no pipe to read before.
        for (int i = 0; i < tickCount; ++i) {
            game._ball->setPosition(game._ball->x(), game._pipes[0].node->y() - 115);
            game._riseSpeed = 0;
            game._fallSpeed = 1.5f;
            ticks(1);
        }
    }
    // Looks at the layer's direct children, not deeper, and keeps their order.
    std::vector<Node*> atZ(int z) const {
        std::vector<Node*> out;
        for (const auto& child : layer().children())
            if (child->zOrder() == z) out.push_back(child.get());
        return out;
    }
    // The full-window result panel, over the ground, the shade and the flash.
    Node* panel() const {
        // Other nodes may share this z, so the size has to match as well. Null means that no
        // result is on show yet, which tests use to check that the ball is still falling.
        for (Node* n : atZ(18))
            if (n->contentSize() == Size(W, H)) return n;
        return nullptr;
    }
    static long count(const std::vector<std::string>& sounds, const std::string& name) {
        return std::count(sounds.begin(), sounds.end(), name);
    }
};

TEST_F(FlappyTest, AFlapLiftsTheBallAbout106UnitsOver17FramesThenItFallsFasterAndFaster) {
    FlappyProbe& game = start();
    tap(300, 500);
    // Read after the tap and before a tick, so the 17 frames measured include the first step of
    // the rise.
    const float from = game._ball->y();
    ticks(17);
    EXPECT_NEAR(game._ball->y() - from, 106.2, 0.05);
    const float top = game._ball->y();
    ticks(1);
    EXPECT_NEAR(top - game._ball->y(), 1.74, 1e-4) << "the first falling frame";
    // One falling frame has gone by already, so these five make six. The checks close in on the
    // frame where the speed passes 4, between 6 and 7, and then 8, between 14 and 15.
    ticks(5);
    EXPECT_LE(game._fallSpeed, 4) << "after 6 falling frames";
    ticks(1);
    EXPECT_GT(game._fallSpeed, 4) << "after 7";
    ticks(7);
    EXPECT_LE(game._fallSpeed, 8) << "after 14";
    ticks(1);
    EXPECT_GT(game._fallSpeed, 8) << "after 15";

    // A tap in the fall throws the ball up again at full speed.
    tap(300, 500);
    const float low = game._ball->y();
    ticks(1);
    // The rise starts at the full 17 units, with nothing taken off for the speed the fall had
    // reached.
    EXPECT_NEAR(game._ball->y() - low, 17, 1e-4);
}

TEST_F(FlappyTest, TheFirstPairComesAtTheFirstTapAndTheNextEvery1Point4Seconds) {
    // Written before the scene opens, so that the pipes are built in colour 3.
    watched().writeInt("tilesColorNum", 3);
    FlappyProbe& game = start();
    ticks(30);
    EXPECT_TRUE(game._pipes.empty()) << "the ball bobs, nothing comes";
    tap(300, 500);
    // No tick lies between the tap and this check: the tap itself creates the pair, upper pipe
    // first.
    ASSERT_EQ(game._pipes.size(), 2u);
    const Node& upper = *game._pipes[0].node;
    const Node& lower = *game._pipes[1].node;
    // 1.4 * 640 is 896. The pipe reaches 54 to either side of its x, so its left edge starts at
    // 842, beyond the window's right edge at 640.
    EXPECT_EQ(upper.position().x, static_cast<float>(1.4 * W));
    EXPECT_EQ(upper.tag(), 9);
    EXPECT_EQ(lower.tag(), 90);
    // The pipe's own height of 680 and then the gap of 230, which leaves the lower pipe's top edge
    // 230 below the upper pipe's bottom edge.
    EXPECT_EQ(lower.y(), upper.y() - 680 - 230);
    EXPECT_EQ(upper.contentSize(), Size(108, 680));
    EXPECT_EQ(upper.color(), tileColour(3).rgb());
    EXPECT_EQ(upper.childByTag(99)->position(), Vec2(-5, 0));
    // 680 - 54 puts this piece at the top end of the lower pipe, while the upper pipe has its own
    // at 0, the bottom end, so both face the gap.
    EXPECT_EQ(lower.childByTag(99)->position(), Vec2(-5, 680 - 54));
    EXPECT_EQ(lower.childByTag(99)->color(), tileColour(3).rgb());
    EXPECT_FALSE(helpPanel().isVisible());

    // At 60 ticks a second 1.4 seconds is 84 ticks, so the number of pipes is checked just before
    // and just after that.
    holdInTheGap(game, 83);
    EXPECT_EQ(game._pipes.size(), 2u);
    holdInTheGap(game, 2);
    ASSERT_EQ(game._pipes.size(), 4u);
    // Index 2 is the second pair's upper pipe. The first pair is 84 steps of 4.6 ahead, and the
    // tolerance of 1 is smaller than a step, so coming one frame early or late would fail.
    EXPECT_NEAR(game._pipes[0].node->x() - game._pipes[2].node->x(), -85 * 4.6 + 4.6, 1) << "386.4 units apart";
}

struct GapCase {
    const char* name;
    int r;
    float shift;
};

class FlappyGap : public FlappyTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(FlappyGap, TheDrawGivesTheGapItsHeight) { EXPECT_EQ(Flappy::gapShift(GetParam().r), GetParam().shift); }

// The table fits (r - 2) * 38.4 cut toward zero: r 7 gives 192 exactly, r 4 gives 76.8 and so 76,
// and r 0 gives -76.8 and so -76.
INSTANTIATE_TEST_SUITE_P(
    Draws, FlappyGap,
    ::testing::Values(GapCase{"r0", 0, -76}, GapCase{"r1", 1, -38}, GapCase{"r2", 2, 0}, GapCase{"r3", 3, 38},
                      GapCase{"r4", 4, 76}, GapCase{"r5", 5, 115}, GapCase{"r6", 6, 153}, GapCase{"r7", 7, 192},
                      GapCase{"r8", 8, 230}, GapCase{"r9", 9, 268}),
    [](const auto& info) { return std::string(info.param.name); });

class FlappySeed : public FlappyTest, public ::testing::WithParamInterface<GapCase> {
protected:
    // The seed override outlives a test, so it is cleared here to leave later tests unseeded.
    void TearDown() override {
        system::setSeedOverride(std::nullopt);
        FlappyTest::TearDown();
    }
};

TEST_P(FlappySeed, ASeededRunDrawsTheBallThenTheSongThenThePairsGap) {
    static const std::array<const char*, 4> balls = {"ball01.png", "ball02.png", "ball03.png", "ball04.png"};
    // A seed whose first pair draws the wanted gap.
    int ball = 0, song = 0, gap = -1;
    long seed = 0;
    // Replays the game's first three draws for seeds 1, 2, 3 and on until the third is the wanted
    // one. The upper bound is exclusive: 0 to 4 picks one of four balls. The assertion ends the
    // search if no seed below 5000 fits.
    while (gap != GetParam().r) {
        ASSERT_LT(++seed, 5000);
        system::setSeedOverride(seed);
        system::seedFromClock();
        ball = getRandomNumber(0, 4);
        song = getRandomNumber(0, 5);
        gap = getRandomNumber(0, 10);
    }
    // The search has used up the draws, so the generator goes back to the start of the found seed.
    // The game then draws ball and song on opening and the gap at the first tap; another order
    // would break the checks.
    system::seedFromClock();
    FlappyProbe& game = start();
    EXPECT_EQ(game._ball->image(), balls[ball]);
    EXPECT_EQ(game._songIndex, song);
    tap(300, 500);
    // 1136 * 0.6 is 681.6, so the upper pipe's lower edge is at 605.6 for the lowest gap and at
    // 949.6 for the highest.
    EXPECT_EQ(game._pipes[0].node->y(), static_cast<float>(H * 0.6 + GetParam().shift));
}

INSTANTIATE_TEST_SUITE_P(Extremes, FlappySeed,
                         ::testing::Values(GapCase{"lowest", 0, -76}, GapCase{"highest", 9, 268}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlappyTest, APairScoresOnceAndBothPipesTurnGreyThenTheGroundCrashShowsTheTealPanelWithTheRecord) {
    FlappyProbe& game = start();
    tap(300, 500);
    played();
    Node& upper = *game._pipes[0].node;
    Node& lower = *game._pipes[1].node;
    int ticksToScore = 0;
    while (game.run().score() == 0 && ticksToScore < 300) {
        // One tick at a time, so the loop stops in the very frame that scores and the two position
        // checks below can tell it from the frame before.
        holdInTheGap(game, 1);
        ++ticksToScore;
    }
    ASSERT_EQ(game.run().score(), 1);
    EXPECT_LT(upper.x() + 54, game._ball->x());
    // The pipe's right edge is now left of the ball's x, and one step of 4.6 earlier it was not.
    EXPECT_GE(upper.x() + 54 + 4.6f, game._ball->x()) << "in the frame it was passed";
    for (const Node* n : {&upper, &lower, upper.childByTag(99), lower.childByTag(99)})
        EXPECT_EQ(n->color(), (Color3B{150, 150, 150}));
    holdInTheGap(game, 20);
    EXPECT_EQ(game.run().score(), 1) << "a pair counts once";
    EXPECT_EQ(count(played(), "sfx_point.aif"), 1);
    EXPECT_EQ(runLabel(), nullptr) << "the score shows above the backdrop, at 10";
    EXPECT_EQ(find(layer(), "label", "1")->zOrder(), 10);

    // Into the ground: no flash, no shake.
    game._ball->setPosition(game._ball->x(), 60);
    ticks(1);
    EXPECT_FALSE(layer().isTouchEnabled());
    EXPECT_TRUE(atZ(16).empty());
    EXPECT_EQ(layer().position(), Vec2(0, 0));
    // The crash and the landing are separate steps: the first tick turns touch off, the second
    // rests the ball and brings up the panel.
    ticks(1);
    EXPECT_EQ(game._ball->y(), kGroundTop) << "it lies on the ground's upper edge";
    EXPECT_TRUE(game._deathShade->isVisible());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->color(), (Color3B{0, 135, 147}));
    EXPECT_NE(findImage(*panel(), "flappyBg.png"), nullptr);
    EXPECT_EQ(findImage(*panel(), "flappyBg.png")->scaleX(), W / 320);
    EXPECT_EQ(find(*panel(), "label", "Flappy Mode")->zOrder(), 2);
    EXPECT_EQ(panelNumber(*panel(), 1.3f)->color(), colors::white);
    EXPECT_EQ(panelNumber(*panel(), 1.3f)->text(), "1");
    ticks(60);
    EXPECT_EQ(store->readAsText("bestNumMode17"), "1");
    ASSERT_EQ(atZ(22).size(), 1u);
    EXPECT_EQ(atZ(22).front()->image(), "newBest.png");
}

TEST_F(FlappyTest, APipeAndTheGroundTouchedInOneFrameCrashTheBallOnce) {
    FlappyProbe& game = start();
    tap(300, 500);
    // 150 steps of 4.6 are 690, which takes the pipe from x 896 to about 206.
    holdInTheGap(game, 150);  // the first pair's lower pipe is now under the ball
    ASSERT_LT(game._pipes[1].node->x(), game._ball->x());
    played();
    LogLines log;
    // Below the ground's edge at 164 and inside the lower pipe whatever the gap drawn: the pipe's
    // bottom is at 949.6 - 910 = 39.6 at the highest and its top at 375.6 at the lowest.
    game._ball->setPosition(game._ball->x(), 70);
    ticks(1);
    EXPECT_EQ(log.count("!!!!GameOver!!!!"), 1);
    EXPECT_EQ(count(played(), "error_piano.m4a"), 1);
    // Long enough for a second crash to show itself, with another error sound, while the ball
    // comes to rest.
    ticks(120);
    EXPECT_EQ(game._ball->y(), kGroundTop);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(count(played(), "error_piano.m4a"), 0);
}

TEST_F(FlappyTest, APipeHitInTheAirFlashesAndShakesAndTheBallDropsToTheGround) {
    // In this mode the crash is expected as sfx_hit.caf; the test before this one leaves the mode
    // alone and hears error_piano.m4a.
    watched().writeInt("soundMode", 2);
    FlappyProbe& game = start();
    tap(300, 500);
    for (int i = 0; i < 2; ++i) {
        ticks(10);
        tap(300, 500);
    }
    EXPECT_EQ(count(played(), "sfx_wing.caf"), 3) << "one per flap";
    holdInTheGap(game, 125);  // the first pair reaches the ball
    // 30 above the upper pipe's lower edge is inside that pipe and far from the ground, so the
    // pipe alone causes the crash.
    game._ball->setPosition(game._ball->x(), game._pipes[0].node->y() + 30);
    const float x = game._pipes[0].node->x();
    ticks(1);
    EXPECT_EQ(count(played(), "sfx_hit.caf"), 1);
    ASSERT_EQ(atZ(16).size(), 1u) << "the flash";
    ticks(1);
    EXPECT_NE(layer().position(), Vec2(0, 0)) << "the shake";
    ticks(4);
    // Six ticks have passed since x was read, yet the pipe has moved one step, in the frame of the
    // crash itself.
    EXPECT_EQ(game._pipes[0].node->x(), x - 4.6f) << "the pipes stop with the crash";
    // Shaken down, the board still reaches the top edge.
    for (int i = 0; i < 20; ++i) {
        // A negative y moves the board down, which could bare the window's top row, 1135. Opaque
        // black there would mean that nothing was drawn.
        if (layer().y() < 0) {
            EXPECT_NE(pixelAt(frame(), 10, 1135), (Color4B{0, 0, 0, 255})) << "y " << layer().y();
        }
        ticks(1);
    }
    EXPECT_EQ(panel(), nullptr) << "the ball is still falling";
    ticks(60);
    EXPECT_EQ(game._ball->y(), kGroundTop);
    EXPECT_NE(panel(), nullptr);
    // The score is 0, so the key is not even written.
    EXPECT_EQ(store->readAsText("bestNumMode17"), std::nullopt) << "no pair passed, no record";
}

TEST_F(FlappyTest, TheBallCannotLeaveThroughTheTop) {
    FlappyProbe& game = start();
    tap(300, 500);
    game._ball->setPosition(game._ball->x(), H + 40);
    ticks(1);
    // The tap's rise is still running and would carry the ball higher, but it is held at exactly
    // 1136.
    EXPECT_EQ(game._ball->y(), H);
}

TEST_F(FlappyTest, TheGroundScrollsFromTheStartAndWrapsAfterOneImage) {
    start();
    Node* ground = nullptr;
    for (Node* n : atZ(14)) ground = n;
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->position(), Vec2(0, 108));
    ticks(10);
    EXPECT_NEAR(ground->x(), -46, 1e-3);
    // 139 steps of 4.6 in all make 639.4, just short of the 640 wide image. The next step would
    // reach 644, and the strip goes back to exactly 0, without carrying over the 4 left.
    ticks(129);
    EXPECT_NEAR(ground->x(), -639.4, 1e-2);
    ticks(1);
    EXPECT_EQ(ground->x(), 0) << "back once a whole image has gone by";
}

}  // namespace
