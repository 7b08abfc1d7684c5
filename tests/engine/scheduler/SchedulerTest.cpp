/*
 * Pins down when scheduled calls fire and what may be changed while they run. Calls are made
 * through nodes in the running scene and counted in locals captured by reference, while ticks()
 * advances time by 1/60 s a step. Several callbacks alter the schedule or the tree from inside,
 * which must take effect without disturbing the tick in progress.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

using namespace engine;

using SchedulerTest = SceneFixture;

TEST_F(SchedulerTest, PerFrameIntervalAndOneShotCallsFireOnTheirTicks) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    int frames = 0, seconds = 0, once = 0;
    n->schedule("frame", [&](float dt) { ++frames; EXPECT_FLOAT_EQ(dt, 1.0f / 60); });
    n->schedule("second", [&](float) { ++seconds; }, 1.0f);
    n->scheduleOnce("gameOver", [&] { ++once; }, 1.6f);
    ticks(95);
    EXPECT_EQ(once, 0);
    ticks(1);  // 1.6 s is tick 96
    EXPECT_EQ(once, 1);
    ticks(200);
    EXPECT_EQ(frames, 296);
    // Over 296 ticks the one-second call fires at 60, 120, 180 and 240; the fifth would come at
    // 300.
    EXPECT_EQ(seconds, 4);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("gameOver"));
}

TEST_F(SchedulerTest, ChangesFromInsideCallbacksAreSafe) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    std::vector<std::string> order;
    n->schedule("a", [&](float) {
        order.push_back("a");
        n->unschedule("b");                                  // b must not run this tick
        n->schedule("c", [&](float) { order.push_back("c"); });  // c starts next tick
        n->unschedule("a");                                  // removing itself while running
    });
    n->schedule("b", [&](float) { order.push_back("b"); });
    ticks(1);
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    ticks(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(SchedulerTest, AOneShotMayScheduleItselfAgain) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    int fired = 0;
    // The function captures itself by reference to pass itself on, so it has to outlive the last
    // call that is scheduled.
    std::function<void()> again = [&] {
        if (++fired < 3) n->scheduleOnce("ready", again, 0.5f);
    };
    n->scheduleOnce("ready", again, 0.5f);
    // It fires at about ticks 30, 60 and 90; the last 30 ticks show that no fourth call follows.
    ticks(30 * 4);
    EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, RemovingTheNodeFromItsOwnCallbackKeepsItAliveUntilTheCallReturns) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    Node* raw = n.get();
    n.reset();  // only the scene holds it now
    bool ranToEnd = false;
    raw->schedule("leave", [&, raw](float) {
        raw->removeFromParent();
        raw->setPosition(1, 1);  // still valid here
        ranToEnd = true;
    });
    // The ticks after the first show that the removed node leaves nothing behind to call.
    ticks(3);
    EXPECT_TRUE(ranToEnd);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(SchedulerTest, UnscheduleAllStopsEveryCallOfTheTargetOnly) {
    Ptr<Node> a = Node::create(), b = Node::create();
    scene->addChild(a.get());
    scene->addChild(b.get());
    int na = 0, nb = 0;
    a->schedule("x", [&](float) { ++na; });
    a->schedule("y", [&](float) { ++na; }, 0.1f);
    b->schedule("x", [&](float) { ++nb; });
    ticks(1);
    a->unscheduleAll();
    ticks(10);
    // Only "x" ran, on the first tick; "y" was not due until tick 6. The other node's "x" goes on
    // for 1 + 10 = 11 calls.
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 11);
}
