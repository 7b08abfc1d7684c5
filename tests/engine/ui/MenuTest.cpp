#include <gtest/gtest.h>

#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {

class Board : public Layer {
public:
    Board() { setTouchEnabled(true); }
    void touchesBegan(const std::vector<Touch*>&) override { ++touches; }
    int touches = 0;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host);
        host->setContentFolder(STACCATO_RESOURCES_DIR);
        scene = Scene::create();
        Director::instance().runWithScene(scene.get());
    }
    static void down(float x, float y) { Director::instance().touches().began({{1, {x, y}}}); }
    static void move(float x, float y) { Director::instance().touches().moved({{1, {x, y}}}); }
    static void up(float x, float y) { Director::instance().touches().ended({{1, {x, y}}}); }
    static void tap(float x, float y) { down(x, y); up(x, y); }

    std::unique_ptr<HeadlessHost> host = HeadlessHost::open({640, 1136});
    Ptr<Scene> scene;
};

TEST_F(UiTest, AButtonFiresOnReleaseOverItAndShowsItsPressedPicture) {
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
    move(320, 900);
    EXPECT_FALSE(again->isPressed());
    up(320, 900);
    EXPECT_EQ(fired, 1) << "released elsewhere: no press";

    tap(box.maxX() + 5, 428);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(board->touches, 1) << "a touch beside the button goes to the board";

    menu->setEnabled(false);
    tap(320, 428);
    EXPECT_EQ(fired, 1);
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(320, 428);
    EXPECT_EQ(fired, 1) << "a hidden menu takes no touch";
}

TEST_F(UiTest, AButtonInsideAScaledPanelIsHitWhereItIsDrawn) {
    Ptr<ColorRect> panel = ColorRect::create({0, 0, 255, 255});
    panel->setScale(0.5f);  // half size, about the screen centre
    scene->addChild(panel.get(), 10);
    int fired = 0;
    Ptr<ImageButton> b = ImageButton::create("button_main.png", "button_main_P.png", [&](ImageButton*) { ++fired; });
    b->setPosition(120, 288);
    panel->addChild(Menu::create({b.get()}).get());
    tap(120, 288);
    EXPECT_EQ(fired, 0);
    tap(160 + 120 / 2.0f, 284 + 288 / 2.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(UiTest, ACallbackMayReplaceTheSceneThatHoldsTheButton) {
    Ptr<ImageButton> b = ImageButton::create("button_main.png", "button_main_P.png", [&](ImageButton* self) {
        self->parent()->removeFromParent();
        Director::instance().replaceScene(Scene::create().get());
    });
    b->setPosition(320, 568);
    scene->addChild(Menu::create({b.get()}).get());
    tap(320, 568);
    Director::instance().tick();
    EXPECT_NE(Director::instance().runningScene(), scene.get());
}

// Twelve cells of 100 x 90 in a 620-wide view, as the colour list has.
class Swatches : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfCells(TableView&) override { return 12; }
    Size cellSize(TableView&, int) override { return {100, 90}; }
    Ptr<TableViewCell> cellAtIndex(TableView&, int index) override {
        Ptr<TableViewCell> cell = TableViewCell::create();
        Ptr<Sprite> swatch = Sprite::create("tilesColor" + std::to_string(index) + ".png");
        swatch->setAnchorPoint({0, 0});
        cell->addChild(swatch.get());
        return cell;
    }
    void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.index()); }
    void scrolled(TableView&) override { ++scrolls; }
    std::vector<int> touched;
    int scrolls = 0;
};

TEST_F(UiTest, TheTableScrollsUnderTheFingerAndReportsATouchWithoutADrag) {
    Swatches swatches;
    Ptr<TableView> view = TableView::create(&swatches, {620, 90});
    view->setDelegate(&swatches);
    view->setPosition(10, 100);
    view->reloadData();
    scene->addChild(view.get());
    ASSERT_EQ(view->cells().size(), 12u);

    tap(10 + 250, 145);
    EXPECT_EQ(swatches.touched, std::vector<int>{2});

    // A drag of 300 to the left, then far beyond the end: it stops with the last cell at the
    // view's right edge.
    down(500, 145);
    move(495, 145);
    move(200, 145);
    up(200, 145);
    EXPECT_EQ(swatches.touched.size(), 1u) << "a drag is no touch on a cell";
    EXPECT_NEAR(view->contentOffset(), -295, 1);
    EXPECT_GT(swatches.scrolls, 0);
    down(600, 145);
    move(590, 145);
    move(-2000, 145);
    up(-2000, 145);
    for (int i = 0; i < 120; ++i) Director::instance().tick();
    EXPECT_EQ(view->contentOffset(), 620 - 1200);
    const Vec2 lastRight = view->cells().back()->convertToWorldSpace({100, 0});
    EXPECT_NEAR(lastRight.x, 630, 1e-3);

    tap(625, 145);
    EXPECT_EQ(swatches.touched.back(), 11);
    tap(5, 145);
    EXPECT_EQ(swatches.touched.back(), 11) << "outside the view";
}

}  // namespace
