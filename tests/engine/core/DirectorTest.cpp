/*
 * Drives the shared director through scene changes, a stopped animation and touch delivery, and
 * watches the outcome through small layers that count what reaches them. Time moves only through
 * ticks(), so a test decides exactly when a pending scene change, a scheduled call or a transition
 * goes forward. Touches go in through the director's dispatcher, each with an id and a position,
 * and come out at the layers of the running scene.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {
class TapCounter : public Layer {
public:
    TapCounter() { setTouchEnabled(true); }
    void touchesBegan(const std::vector<Touch*>& t) override { began += static_cast<int>(t.size()); last = t[0]->location(); }
    void touchesEnded(const std::vector<Touch*>& t) override { ended += static_cast<int>(t.size()); }
    int began = 0, ended = 0;
    Vec2 last;
};

// Claims a touch only when it starts below y = 100, so a test can pick by height whether a touch
// is taken here or goes on to other layers.
class Claimer : public Layer {
public:
    Claimer() { setTouchEnabled(true); }
    bool claimsTouches() const override { return true; }
    bool touchBegan(Touch* t) override { return t->location().y < 100; }
    void touchEnded(Touch*) override { ++ended; }
    int ended = 0;
};
}  // namespace

using DirectorTest = SceneFixture;

TEST_F(DirectorTest, EveryTransitionEndsOnTheNewSceneAndReleasesTheOld) {
    const Transition kinds[] = {Transition::none(), Transition::moveInFromLeft(0.3f), Transition::moveInFromRight(0.3f),
                                Transition::moveInFromTop(0.3f), Transition::moveInFromBottom(0.3f),
                                Transition::fade(0.3f), Transition::moveInFromLeft(0)};
    // Dropping the fixture's reference is needed for the count of 1 at the end of the first pass.
    scene.reset();  // the director alone holds the first scene
    for (const Transition& t : kinds) {
        // From the second pass on, this is the scene the pass before moved to; the director has
        // kept it alive since that pass's own pointer went.
        Ptr<Scene> old(Director::instance().runningScene());
        Ptr<Node> marker = Node::create();
        old->addChild(marker.get());
        int ran = 0;
        marker->schedule("tick", [&](float) { ++ran; });
        Ptr<Scene> next = Scene::create();
        Director::instance().replaceScene(next.get(), t);
        // replaceScene only notes the change: the old scene stays the running one until the next
        // tick.
        EXPECT_EQ(Director::instance().runningScene(), old.get());
        ticks(1);
        EXPECT_EQ(Director::instance().runningScene(), next.get());
        EXPECT_TRUE(next->isRunning());
        // With the tick above this makes 19, which must be enough to finish a 0.3 second
        // transition.
        ticks(18);
        EXPECT_FALSE(Director::instance().isInTransition());
        EXPECT_FALSE(old->isRunning());
        const int after = ran;
        ticks(5);
        EXPECT_EQ(ran, after) << "the old scene's calls stop with it";
        EXPECT_EQ(old->referenceCount(), 1) << "only this test holds the old scene";
    }
}

TEST_F(DirectorTest, StoppedAnimationRunsNoTicksActionsOrTimers) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    float clock = 0;
    // Adds a fixed step per call and ignores the time passed in, so the clock counts calls.
    n->schedule("Timed", [&](float) { clock += 0.014166667f; });
    ticks(10);
    const float before = clock;
    Director::instance().stopAnimation();
    ticks(100);
    EXPECT_EQ(clock, before);
    Director::instance().startAnimation();
    ticks(1);
    // Exactly one step more: the 100 ticks made while stopped are not caught up afterwards.
    EXPECT_FLOAT_EQ(clock, before + 0.014166667f);
}

// Finger 1 at y = 500 is refused by the claimer and reaches the board; finger 2 at y = 50 is
// claimed, so the board's counts stay at 1 and the claimer sees the only end it gets.
TEST_F(DirectorTest, TouchesReachTouchLayersOnceAndClaimedTouchesGoOnlyToTheClaimer) {
    Ptr<TapCounter> board = make<TapCounter>();
    Ptr<Claimer> menu = make<Claimer>();
    scene->addChild(board.get(), 0);
    scene->addChild(menu.get(), 10);
    auto& touches = Director::instance().touches();
    touches.began({{1, {50, 500}}});
    touches.began({{1, {50, 500}}});  // the same finger again: not delivered twice
    touches.ended({{1, {50, 500}}});
    touches.began({{2, {50, 50}}});
    touches.ended({{2, {50, 50}}});
    EXPECT_EQ(board->began, 1);
    EXPECT_EQ(board->ended, 1);
    EXPECT_EQ(board->last, Vec2(50, 500));
    EXPECT_EQ(menu->ended, 1);

    board->setTouchEnabled(false);
    touches.began({{3, {50, 500}}});
    touches.ended({{3, {50, 500}}});
    EXPECT_EQ(board->began, 1);
}

TEST_F(DirectorTest, NoTouchIsDeliveredDuringATransition) {
    Ptr<Scene> next = Scene::create();
    Ptr<TapCounter> board = make<TapCounter>();
    next->addChild(board.get());
    Director::instance().replaceScene(next.get(), Transition::moveInFromRight(0.3f));
    ticks(1);
    auto& touches = Director::instance().touches();
    touches.began({{1, {10, 10}}});
    // Finger 1 is lifted again, or its later press would count as the same finger still down.
    touches.ended({{1, {10, 10}}});
    EXPECT_EQ(board->began, 0);
    ticks(20);
    touches.began({{1, {10, 10}}});
    EXPECT_EQ(board->began, 1);
}
