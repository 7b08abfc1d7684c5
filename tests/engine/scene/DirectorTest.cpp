/*
 * Steps the director tick by tick and checks how it swaps scenes, halts and resumes, and reports
 * the end of a step. Calls scheduled on nodes count or log their own runs, so the assertions can
 * tell both the order of events and that nothing ran. The director is a shared instance, so the
 * tests that stop it or install callbacks on it undo that before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/HostInput.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;

using DirectorTest = SceneFixture;

TEST_F(DirectorTest, EveryTransitionEndsOnTheNewSceneAndReleasesTheOld) {
    const Transition kinds[] = {Transition::none(), Transition::moveInFromLeft(0.3f), Transition::moveInFromRight(0.3f),
                                Transition::moveInFromTop(0.3f), Transition::moveInFromBottom(0.3f),
                                Transition::fade(0.3f), Transition::moveInFromLeft(0)};
    scene.reset();  // the director alone holds the first scene
    for (const Transition& t : kinds) {
        // Keeps the scene alive past its replacement so that it can still be questioned; this is
        // the one reference the count at the end allows. From the second round on, it is the scene
        // the round before switched to.
        Ptr<Scene> old(Director::instance().runningScene());
        Ptr<Node> marker = Node::create();
        old->addChild(marker.get());
        int ran = 0;
        marker->schedule("tick", [&](float) { ++ran; });
        Ptr<Scene> next = Scene::create();
        Director::instance().replaceScene(next.get(), t);
        // replaceScene() only asks for the change: the old scene stays the running one until the
        // next tick.
        EXPECT_EQ(Director::instance().runningScene(), old.get());
        ticks(1);
        EXPECT_EQ(Director::instance().runningScene(), next.get());
        EXPECT_TRUE(next->isRunning());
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
    // Adds a fixed amount and ignores the time passed in, so clock measures how many calls were
    // made.
    n->schedule("Timed", [&](float) { clock += 0.014166667f; });
    ticks(10);
    const float before = clock;
    Director::instance().stopAnimation();
    ticks(100);
    EXPECT_EQ(clock, before);
    Director::instance().startAnimation();
    // One tick adds one step: the 100 ticks spent stopped are not made up for.
    ticks(1);
    EXPECT_FLOAT_EQ(clock, before + 0.014166667f);
}

// What the game settles between steps of play sees each step finished: a tick's scheduled
// calls, and an input once its watcher has written it down.
class StepLog final : public InputWatcher {
public:
    void touch(TouchPhase, const TouchDispatcher::Point&) override { log.push_back("watched touch"); }
    void key(const std::string& name, bool) override { log.push_back("watched " + name); }
    void background(bool) override {}
    void focusLost() override {}
    void pad(const std::string&, bool) override {}
    std::vector<std::string> log;
};

TEST_F(DirectorTest, AStepEndsAfterEachTickAndEachWatchedInput) {
    Director& director = Director::instance();
    StepLog steps;
    director.input().setWatcher(&steps);
    // Logs "mid-tick" if the two counts differ, so a callback that came before its tick was
    // finished would spoil the expected list.
    director.setStepEnd([&] { steps.log.push_back(director.ticksDone() == director.tickCount() ? "end" : "mid-tick"); });
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    n->schedule("frame", [&](float) { steps.log.push_back("tick"); });

    ticks(2);
    director.input().key("A", true);
    director.input().key("A", false);
    // Both hooks refer to the local steps, so they are taken off before it goes out of scope. The
    // last tick then logs "tick" with no "end" after it, which shows that the callback is gone.
    director.setStepEnd(nullptr);
    director.input().setWatcher(nullptr);
    ticks(1);
    EXPECT_EQ(steps.log, (std::vector<std::string>{"tick", "end", "tick", "end", "watched A", "end", "watched A", "end",
                                                   "tick"}));
}
