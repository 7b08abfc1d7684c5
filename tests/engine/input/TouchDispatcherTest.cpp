/*
 * Sends touches by finger id through the Director's touch dispatcher and counts what the layers
 * receive. A layer that claims touches is asked first, one touch at a time, and keeps those it
 * accepts; the rest go to ordinary touch layers as lists. The tests also cover layers deep in the
 * scene, touch switched off and on, and transitions.
 */
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;

namespace {
class TapCounter : public Layer {
public:
    TapCounter() { setTouchEnabled(true); }
    // Reads t[0], so it relies on being handed at least one touch.
    void touchesBegan(const std::vector<Touch*>& t) override { began += static_cast<int>(t.size()); last = t[0]->location(); }
    void touchesEnded(const std::vector<Touch*>& t) override { ended += static_cast<int>(t.size()); }
    int began = 0, ended = 0;
    Vec2 last;
};

// Returning true from touchBegan claims the touch. Only those below y = 100 are taken, so one at y
// = 50 is claimed and one at y = 500 is left to the other layers.
class Claimer : public Layer {
public:
    Claimer() { setTouchEnabled(true); }
    bool claimsTouches() const override { return true; }
    bool touchBegan(Touch* t) override { return t->location().y < 100; }
    void touchEnded(Touch*) override { ++ended; }
    int ended = 0;
};
}  // namespace

using TouchDispatcherTest = SceneFixture;

// Finger 1 at y = 500 is declined by the menu and reaches the board, once despite being sent
// twice. Finger 2 at y = 50 is claimed, so the board stays at 1 and the menu counts one end.
TEST_F(TouchDispatcherTest, TouchesReachTouchLayersOnceAndClaimedTouchesGoOnlyToTheClaimer) {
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

// Tiles are layers with touch off; the layer that takes touches can sit anywhere below them.
TEST_F(TouchDispatcherTest, ALayerDeepInTheSceneGetsTouchesWhileItsBranchIsThereAndItsTouchOn) {
    // Neither branch nor twig is a layer, so the dispatcher has to look through plain nodes to
    // find deep.
    Ptr<Node> branch = Node::create(), twig = Node::create();
    Ptr<TapCounter> deep = make<TapCounter>();
    scene->addChild(branch.get());
    branch->addChild(twig.get());
    twig->addChild(deep.get());
    scene->addChild(Layer::create().get());  // a branch without touch beside it
    auto& touches = Director::instance().touches();
    // Each tap lifts its finger again, since an id that is still down would not be delivered a
    // second time.
    auto tap = [&](int id) {
        touches.began({{id, {50, 500}}});
        touches.ended({{id, {50, 500}}});
    };
    tap(1);
    EXPECT_EQ(deep->began, 1);
    EXPECT_EQ(deep->ended, 1);

    // Tap 2 is lost while touch is off and tap 3 arrives once it is back on, which makes two in
    // all.
    deep->setTouchEnabled(false);
    tap(2);
    deep->setTouchEnabled(true);
    tap(3);
    EXPECT_EQ(deep->began, 2);

    // Removing twig takes deep out of the scene although its own touch is still on. The local Ptrs
    // keep both alive, so the count can still be read.
    twig->removeFromParent();
    tap(4);
    EXPECT_EQ(deep->began, 2);
}

// A touch made during the transition is dropped, not held back for later. Once twenty more ticks
// have passed, the same id is delivered as a new finger.
TEST_F(TouchDispatcherTest, NoTouchIsDeliveredDuringATransition) {
    Ptr<Scene> next = Scene::create();
    Ptr<TapCounter> board = make<TapCounter>();
    next->addChild(board.get());
    Director::instance().replaceScene(next.get(), Transition::moveInFromRight(0.3f));
    ticks(1);
    auto& touches = Director::instance().touches();
    touches.began({{1, {10, 10}}});
    touches.ended({{1, {10, 10}}});
    EXPECT_EQ(board->began, 0);
    ticks(20);
    touches.began({{1, {10, 10}}});
    EXPECT_EQ(board->began, 1);
}
