/*
 * Sends touches through the dispatcher at buttons in a menu and checks which of them fire, and
 * what falls through to the layer beneath. A press only changes the button's look; the callback
 * runs on release, and only over the button. The cases also cover a disabled or hidden menu, a
 * scaled parent, and a callback that takes its own scene apart.
 */
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include "engine/scene/ColorRect.h"
#include "tests/engine/ui/TouchedScene.h"

using namespace engine;

namespace {

using MenuTest = TouchedScene;

// Stands in for whatever lies under the menu and counts the touch events that get past it.
class Board : public Layer {
public:
    Board() { setTouchEnabled(true); }
    void touchesBegan(const std::vector<Touch*>&) override { ++touches; }
    int touches = 0;
};

TEST_F(MenuTest, AButtonFiresOnReleaseOverItAndShowsItsPressedPicture) {
    Ptr<Board> board = make<Board>();
    scene->addChild(board.get());
    int fired = 0;
    Ptr<ImageButton> again = ImageButton::create("button_again.png", "button_again_P.png", [&](ImageButton*) { ++fired; });
    again->setPosition(320, 428);
    again->setScale(1.1f);
    Ptr<Menu> menu = Menu::create({again.get()});
    scene->addChild(menu.get(), 1);
    const Rect box = again->boundingBox();
    ASSERT_GT(box.size.width, 0);

    down(320, 428);
    EXPECT_TRUE(again->isPressed());
    EXPECT_EQ(again->image(), "button_again_P.png");
    EXPECT_EQ(fired, 0) << "nothing happens until the finger lifts";
    up(320, 428);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(again->isPressed());
    EXPECT_EQ(board->touches, 0) << "a touch a button took is not the board's";

    down(320, 428);
    // Leaving the button ends the pressed state before the finger lifts, so the release has
    // nothing to fire.
    move(320, 900);
    EXPECT_FALSE(again->isPressed());
    up(320, 900);
    EXPECT_EQ(fired, 1) << "released elsewhere: no press";

    // The box was measured with the 1.1 scale applied, so this point is just past the drawn right
    // edge.
    tap(box.maxX() + 5, 428);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(board->touches, 1) << "a touch beside the button goes to the board";

    menu->setEnabled(false);
    tap(320, 428);
    EXPECT_EQ(fired, 1);
    // Enabled again before it is hidden, so that only the hiding can explain the refused tap.
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(320, 428);
    EXPECT_EQ(fired, 1) << "a hidden menu takes no touch";
}

TEST_F(MenuTest, AButtonInsideAScaledPanelIsHitWhereItIsDrawn) {
    Ptr<ColorRect> panel = ColorRect::create({0, 0, 255, 255});
    panel->setScale(0.5f);  // half size, about the screen centre
    scene->addChild(panel.get(), 10);
    int fired = 0;
    Ptr<ImageButton> b = ImageButton::create("button_main.png", "button_main_P.png", [&](ImageButton*) { ++fired; });
    b->setPosition(120, 288);
    panel->addChild(Menu::create({b.get()}).get());
    // The button's position inside the panel, taken as a screen point, lies left of the shrunken
    // panel, which starts at x 160.
    tap(120, 288);
    EXPECT_EQ(fired, 0);
    // Halving about the centre (320, 568) sends x to 160 + x / 2 and y to 284 + y / 2, so the
    // button at (120, 288) is drawn at (220, 428).
    tap(160 + 120 / 2.0f, 284 + 288 / 2.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ACallbackMayReplaceTheSceneThatHoldsTheButton) {
    Ptr<ImageButton> b = ImageButton::create("button_main.png", "button_main_P.png", [&](ImageButton* self) {
        // The button's parent is the menu, so it leaves the scene while its own touch is still
        // being handled.
        self->parent()->removeFromParent();
        Director::instance().replaceScene(Scene::create().get());
    });
    b->setPosition(320, 568);
    scene->addChild(Menu::create({b.get()}).get());
    tap(320, 568);
    // A frame is run first, so a replacement put off until the next tick counts as well.
    Director::instance().tick();
    EXPECT_NE(Director::instance().runningScene(), scene.get());
}

}  // namespace
