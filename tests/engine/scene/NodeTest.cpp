/*
 * Exercises the node tree: drawing order, tags, ownership, coordinate conversion, moves, changes
 * made from callbacks, and the counts of input-taking layers. Each test hangs its nodes under the
 * fixture's running scene, and those that depend on time step the director with ticks(). Positions
 * are in a 640 x 1136 space with y pointing up, which the expected numbers of the rotation tests
 * rely on.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/engine/scene/SceneFixture.h"
#include "engine/action/Move.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Layer.h"

using namespace engine;

using NodeTest = SceneFixture;

// Rotation brings rounding error, so converted points are compared within a thousandth rather than
// exactly.
static void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(NodeTest, DrawingOrderIsZThenOrderOfAddition) {
    Ptr<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    scene->addChild(a.get(), 5);
    scene->addChild(b.get(), -2);
    scene->addChild(c.get(), 5);
    scene->addChild(d.get(), 1);
    std::vector<Node*> order;
    for (auto& n : scene->children()) order.push_back(n.get());
    // The z values are -2, 1, 5 and 5; a and c tie, and a was added first.
    EXPECT_EQ(order, (std::vector<Node*>{b.get(), d.get(), a.get(), c.get()}));
}

TEST_F(NodeTest, TagsAndRemovalByTag) {
    Ptr<Node> label = Node::create();
    scene->addChild(label.get(), 10, 22);
    EXPECT_EQ(scene->childByTag(22), label.get());
    scene->removeChildByTag(22);
    EXPECT_EQ(scene->childByTag(22), nullptr);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_FALSE(label->isRunning());
}

TEST_F(NodeTest, ARemovedNodeStillHeldElsewhereStaysValid) {
    std::vector<Ptr<Node>> tiles;
    Ptr<ColorRect> tile = ColorRect::create({0, 0, 0, 255}, 160, 284);
    scene->addChild(tile.get());
    tiles.push_back(tile);
    Node* raw = tile.get();
    // Two holders remain, the scene and the vector. Removing the children drops the scene's, which
    // leaves the count of 1 checked below.
    tile.reset();
    scene->removeAllChildren();
    raw->setTag(1);
    EXPECT_EQ(tiles[0]->tag(), 1);
    EXPECT_EQ(raw->referenceCount(), 1);
}

TEST_F(NodeTest, ColourRectanglesArePlacedByTheirCornerAndTurnAboutTheirCentre) {
    Ptr<ColorRect> panel = ColorRect::create({0, 0, 0, 255}, 640, 500);
    panel->setPosition(0, 68);
    scene->addChild(panel.get());
    EXPECT_EQ(panel->boundingBox(), Rect(0, 68, 640, 500));
    panel->setRotation(180);
    // The centre is (320, 68 + 250) = (320, 318), so half a turn carries the corner at (0, 68) to
    // (640, 568).
    expectNear(panel->convertToWorldSpace({0, 0}), {640, 568});
    expectNear(panel->convertToNodeSpace({640, 568}), {0, 0});
    panel->setScale(0.5f);
    const Rect box = panel->boundingBox();
    // Scaling also works about the centre: half of 640 x 500 is 320 x 250, so the left edge is 320
    // - 160 = 160 and the bottom is 318 - 125 = 193.
    EXPECT_NEAR(box.minX(), 160, 1e-3);
    EXPECT_NEAR(box.minY(), 193, 1e-3);
}

TEST_F(NodeTest, TouchConversionThroughNestedRotatedScaledParents) {
    // A layer turned half a turn about the screen centre, as an upside-down board is.
    Ptr<Layer> layer = Layer::create();
    layer->setRotation(180);
    scene->addChild(layer.get());
    // Half a turn about (320, 568) maps x to 640 - x and y to 1136 - y.
    expectNear(layer->convertToNodeSpace({100, 200}), {540, 936});

    // A sprite-like node placed by its centre, turned a quarter (clockwise) and doubled.
    Ptr<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition(320, 568);
    n->setRotation(90);
    n->setScale(2);
    layer->addChild(n.get());
    const Vec2 world = layer->convertToWorldSpace({320, 568});
    // The node's position marks its centre, which is (50, 25) in its own 100 x 50 space whatever
    // its turn or scale.
    expectNear(n->convertToNodeSpace(world), {50, 25});
    // Clockwise: the node's +x axis points down the screen before the layer turns it up.
    const Vec2 right = n->convertToWorldSpace({100, 25});
    const Vec2 centre = n->convertToWorldSpace({50, 25});
    EXPECT_NEAR(right.x - centre.x, 0, 1e-3);
    // The local offset (50, 0) doubles to 100, points down after the quarter turn, and up again
    // after the layer's half turn.
    EXPECT_NEAR(right.y - centre.y, 100, 1e-3);
}

TEST_F(NodeTest, SettingPositionDuringAMoveKeepsTheLandingRelative) {
    Ptr<Node> n = Node::create();
    scene->addChild(n.get());
    n->runAction(MoveBy::create(0.1f, {0, -284}));
    ticks(2);
    // The move is 6 ticks long and 2 have run. The jump must survive the remaining steps, so the
    // node lands at 1000 - 284 = 716 instead of -284.
    n->setPosition(n->x(), n->y() + 1000);
    ticks(10);
    EXPECT_EQ(n->position(), Vec2(0, 716));
}

TEST_F(NodeTest, AddingAndRemovingChildrenFromCallbacksIsSafe) {
    Ptr<Node> parent = Node::create();
    scene->addChild(parent.get());
    for (int i = 0; i < 5; ++i) {
        Ptr<Node> c = Node::create();
        parent->addChild(c.get());
        Node* raw = c.get();
        // All five calls fall due on the same tick, so the child list changes five times while
        // that tick's calls are being run. Each call swaps its node for one with nothing
        // scheduled, which keeps the count at 5.
        c->scheduleOnce("go", [raw, p = parent.get()] {
            p->removeChild(raw);
            p->addChild(Node::create().get());
        }, 0.1f);
    }
    ticks(10);
    EXPECT_EQ(parent->children().size(), 5u);
}

TEST_F(NodeTest, ABranchCountsTheLayersBelowItThatTakeInput) {
    Ptr<Node> branch = Node::create(), twig = Node::create();
    Ptr<Layer> board = Layer::create(), menu = Layer::create();
    scene->addChild(branch.get());
    branch->addChild(board.get());
    auto held = [](const Node& n) { return std::pair(n.inputLayersHeld().touch, n.inputLayersHeld().keys); };
    EXPECT_EQ(held(*scene), std::pair(0, 0));  // a layer counts only once its input is on

    // Switched on in place, and brought in on a branch already on.
    board->setTouchEnabled(true);
    // Switching on what is already on must not count the layer twice.
    board->setTouchEnabled(true);
    menu->setTouchEnabled(true);
    menu->setKeyboardEnabled(true);
    // The menu joins the twig before the twig joins the tree, so its counts have to arrive with
    // the whole branch.
    twig->addChild(menu.get());
    branch->addChild(twig.get());
    // Touch counts board and menu; keys count the menu alone.
    EXPECT_EQ(held(*scene), std::pair(2, 1));
    EXPECT_EQ(held(*twig), std::pair(1, 1));

    // Switched off in place, and taken out with its branch, which keeps its own count.
    board->setTouchEnabled(false);
    EXPECT_EQ(held(*branch), std::pair(1, 1));
    twig->removeFromParent();
    EXPECT_EQ(held(*scene), std::pair(0, 0));
    EXPECT_EQ(held(*twig), std::pair(1, 1));
}
