/*
 * Runs moves, easings, scales, fades, blinks and sequences on nodes and checks what the node looks
 * like after a given number of ticks. The usual path is to add a node to the fixture's scene,
 * start an action with runAction, advance time with ticks() and read the node back. Sixty ticks
 * make one second, which explains the tick counts: 0.15 s is 9 ticks and 0.3 s is 18. Several end
 * values are compared without a tolerance, so there an action has to land on its target and not
 * merely near it.
 */
#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/scene/ColorRect.h"

using namespace engine;

using ActionTest = SceneFixture;

// The board slides a row per tap; a second tap during the slide must still land every tile
// exactly on a row boundary.
TEST_F(ActionTest, OverlappingEasedMovesLandExactlyOnTheSumOfTheirDeltas) {
    // A row is 284 units, which a float holds exactly, so the final position can be compared
    // without a tolerance. Two taps from row 7 end at 1988 - 568 = 1420.
    const float row = 1136.0f / 4;
    struct Case { int tapsEveryNTicks; int taps; };
    for (Case c : {Case{1, 2}, Case{2, 5}, Case{3, 7}, Case{9, 3}, Case{1, 20}}) {
        Ptr<ColorRect> tile = ColorRect::create({30, 30, 30, 255}, 160, row);
        tile->setPosition(160, row * 7);
        scene->addChild(tile.get());
        for (int i = 0; i < c.taps; ++i) {
            // A slide takes 9 ticks, so a tap every 1, 2 or 3 ticks keeps several moves running on
            // one tile, while a tap every 9 starts the next as the last one ends. A move must add
            // its own progress to the position: writing back its start plus its progress would
            // wipe out what the overlapping moves did.
            tile->runAction(EaseSineOut::create(MoveBy::create(0.15f, {0, -row})));
            ticks(c.tapsEveryNTicks);
        }
        // More than the 9 ticks of the last slide, so nothing is still moving when the position is
        // read.
        ticks(20);
        EXPECT_EQ(tile->position(), Vec2(160, row * 7 - row * c.taps))
            << "tap every " << c.tapsEveryNTicks << " ticks, " << c.taps << " taps";
        EXPECT_EQ(tile->runningActionCount(), 0);
        tile->removeFromParent();
    }
}

TEST_F(ActionTest, AMoveLastsItsDurationInTicks) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    n->runAction(MoveBy::create(0.15f, {0, -284}));
    // Eight ticks are 0.133 s, short of the 0.15 s. The ninth completes it, and the end must be
    // exact although the time was summed up in fractions.
    ticks(8);
    EXPECT_GT(n->y(), -284.0f);
    ticks(1);
    EXPECT_EQ(n->y(), -284.0f);
}

TEST_F(ActionTest, EasingsStartAndEndExactly) {
    struct Case { const char* name; Ptr<FiniteTimeAction> action; };
    const Case cases[] = {
        {"sine out", EaseSineOut::create(MoveTo::create(0.3f, {100, 50}))},
        {"sine in", EaseSineIn::create(MoveTo::create(0.3f, {100, 50}))},
        {"ease in 2", EaseIn::create(MoveTo::create(0.3f, {100, 50}), 2)},
    };
    for (const Case& c : cases) {
        Ptr<Node> n = Node::create();
        scene->addChild(n.get());
        n->runAction(c.action.get());
        ticks(1);
        // Even the slow starters must have moved after one tick: sine in stands at 100 * (1 -
        // cos(pi / 36)), about 0.38.
        EXPECT_GT(n->x(), 0) << c.name;
        EXPECT_LT(n->x(), 100) << c.name;
        // With the tick above this makes 18, the full 0.3 s.
        ticks(17);
        EXPECT_EQ(n->position(), Vec2(100, 50)) << c.name;
        n->removeFromParent();
    }
}

TEST_F(ActionTest, SineOutIsAheadOfLinearAndSineInBehind) {
    Ptr<Node> out = Node::create(), in = Node::create();
    scene->addChild(out.get());
    scene->addChild(in.get());
    out->runAction(EaseSineOut::create(MoveTo::create(1, {100, 0})));
    in->runAction(EaseSineIn::create(MoveTo::create(1, {100, 0})));
    // Half of the one second. A linear move would stand at 50, sine out is at about 70.7 and sine
    // in at about 29.3.
    ticks(30);
    EXPECT_NEAR(out->x(), 100 * std::sin(M_PI / 4), 0.01);
    EXPECT_NEAR(in->x(), 100 * (1 - std::cos(M_PI / 4)), 0.01);
}

TEST_F(ActionTest, ShakeSequenceReturnsTheLayerToWhereItStarted) {
    Ptr<Node> layer = Node::create();
    scene->addChild(layer.get());
    const float a = 2.5f;
    // The factors below must add up to zero: the running sum goes 10, -8, 6, 0, -5, -1, 3, 0, -2,
    // 0. Changing one without making up for it in another would leave the layer displaced. A step
    // of 0.04 s is 2.4 ticks, so steps also end between ticks.
    std::vector<Ptr<FiniteTimeAction>> steps;
    for (float k : {10.f, -18.f, 14.f, -6.f, -5.f, 4.f, 4.f, -3.f, -2.f, 2.f})
        steps.push_back(MoveBy::create(0.04f, {0, a * k}));
    layer->runAction(make<Sequence>(steps).get());
    ticks(2);
    EXPECT_NE(layer->y(), 0);
    // The ten steps take 24 ticks; with the two above, 32 have passed.
    ticks(30);
    EXPECT_EQ(layer->y(), 0);
}

TEST_F(ActionTest, PulseOfScaleByAndItsReverseRepeatsForEver) {
    Ptr<Node> label = Node::create();
    scene->addChild(label.get());
    Ptr<ScaleBy> grow = ScaleBy::create(0.6f, 1.08f);
    // Growing by 1.08 and then by its inverse takes 36 ticks each way, so the label is largest at
    // tick 36 and back at 1 at tick 72.
    label->runAction(RepeatForever::create(Sequence::create({grow, grow->reverse()})).get());
    ticks(36);
    EXPECT_NEAR(label->scale(), 1.08f, 1e-4);
    ticks(36);
    EXPECT_NEAR(label->scale(), 1.0f, 1e-4);
    ticks(72 * 8);
    // The tolerance is ten times wider here, since rounding may add up over nine rounds of
    // multiplying.
    EXPECT_NEAR(label->scale(), 1.0f, 1e-3);
    EXPECT_EQ(label->runningActionCount(), 1);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    Ptr<Node> cell = Node::create();
    scene->addChild(cell.get());
    cell->runAction(Blink::create(1.5f, 5).get());
    int changes = 0;
    bool last = cell->isVisible();
    // Ninety ticks are the whole 1.5 s. Five blinks that hide and show again make ten changes, of
    // which nine are enough to pass.
    for (int i = 0; i < 90; ++i) {
        ticks(1);
        if (cell->isVisible() != last) ++changes;
        last = cell->isVisible();
    }
    EXPECT_GE(changes, 9);
    EXPECT_TRUE(cell->isVisible());
}

// A half-lit flash or panel fading out must never jump to full opacity first: every fade
// runs from the opacity its node has when the fade starts, never past its end.
TEST_F(ActionTest, AFadeRunsFromTheOpacityItsNodeHasWhenItStarts) {
    // `half` is the opacity after 15 of the 30 ticks, rounded: fading in from 100 gives 100 + 155
    // / 2 = 177.5, so 178. The cases that start at their end value must stay there.
    struct Case { std::uint8_t start; bool in; int half, end; };
    for (Case c : {Case{255, false, 128, 0}, Case{150, false, 75, 0}, Case{230, false, 115, 0}, Case{0, false, 0, 0},
                   Case{0, true, 128, 255}, Case{100, true, 178, 255}, Case{255, true, 255, 255}}) {
        Ptr<ColorRect> layer = ColorRect::create({255, 255, 255, c.start}, 640, 1136);
        scene->addChild(layer.get());
        if (c.in) layer->runAction(FadeIn::create(0.5f).get());
        else layer->runAction(FadeOut::create(0.5f).get());
        int highest = c.start, lowest = c.start;
        for (int i = 0; i < 15; ++i) {
            ticks(1);
            highest = std::max<int>(highest, layer->opacity());
            lowest = std::min<int>(lowest, layer->opacity());
        }
        EXPECT_EQ(layer->opacity(), c.half) << "start " << int(c.start) << (c.in ? " in" : " out");
        ticks(20);
        EXPECT_EQ(layer->opacity(), c.end) << "start " << int(c.start);
        // A fade in may never dip below its start, nor a fade out rise above it. The samples taken
        // after each of the first 15 ticks would show such a jump.
        EXPECT_EQ(c.in ? lowest : highest, c.start) << "start " << int(c.start) << ": the fade went the wrong way";
        layer->removeFromParent();
    }
}

TEST_F(ActionTest, SpawnFadesAndCallbackGetsItsNode) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    Node* seen = nullptr;
    n->runAction(Sequence::create({Spawn::create({FadeOut::create(0.2f), ScaleTo::create(0.4f, 2)}),
                                   CallFunc::create([&](Node* who) { seen = who; })})
                     .get());
    // The fade is over at 0.2 s, but the spawn lasts as long as its longest child, 0.4 s, so the
    // callback must still wait.
    ticks(12);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(seen, nullptr);
    ticks(12);
    EXPECT_EQ(n->scale(), 2);
    EXPECT_EQ(seen, n.get());
}

TEST_F(ActionTest, StoppingInsideACallbackIsSafeAndByTagStopsOnlyThatOne) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    Ptr<Action> drift = MoveBy::create(1, {100, 0});
    drift->setTag(7);
    n->runAction(drift.get());
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([](Node* who) {
                                       // Clears the actions of the node while its own sequence is
                                       // being stepped. The test's Ptr keeps the node alive after
                                       // it leaves its parent.
                                       who->stopAllActions();
                                       who->removeFromParent();
                                   }),
                                   MoveBy::create(1, {0, 100})})
                     .get());
    // Three ticks in, the 6-tick delay is still running, so stopping tag 7 must leave just the
    // sequence.
    ticks(3);
    n->stopActionByTag(7);
    EXPECT_EQ(n->runningActionCount(), 1);
    ticks(10);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_EQ(n->parent(), nullptr);
    // The move after the callback must never begin, or y would have changed.
    EXPECT_EQ(n->y(), 0);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeIsInTheRunningScene) {
    Ptr<Node> n = Node::create();
    n->runAction(MoveBy::create(0.1f, {10, 0}));
    // Longer than the 6 ticks of the move: had time counted outside the scene, it would already be
    // over.
    ticks(10);
    EXPECT_EQ(n->x(), 0);
    scene->addChild(n.get());
    ticks(10);
    EXPECT_EQ(n->x(), 10);
}
