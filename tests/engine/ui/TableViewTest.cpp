/*
 * Drives a horizontal table with taps and drags and checks the cell it reports and the offset it
 * scrolls to. Swatches is both data source and delegate: it supplies the cells and records touched
 * indexes and scroll calls. The offset goes from 0 down to the view's width less the content's,
 * and a drag must not count as a touch on a cell.
 */
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "tests/engine/ui/TouchedScene.h"

using namespace engine;

namespace {

using TableViewTest = TouchedScene;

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

TEST_F(TableViewTest, TheTableScrollsUnderTheFingerAndReportsATouchWithoutADrag) {
    Swatches swatches;
    Ptr<TableView> view = TableView::create(&swatches, {620, 90});
    view->setDelegate(&swatches);
    view->setPosition(10, 100);
    view->reloadData();
    scene->addChild(view.get());
    ASSERT_EQ(view->cells().size(), 12u);

    // The view starts at x 10, so this is 250 into the row, in cell 2, which covers 200 to 300.
    tap(10 + 250, 145);
    EXPECT_EQ(swatches.touched, std::vector<int>{2});

    // A drag of 300 to the left, then far beyond the end: it stops with the last cell at the
    // view's right edge.
    down(500, 145);
    move(495, 145);
    move(200, 145);
    up(200, 145);
    EXPECT_EQ(swatches.touched.size(), 1u) << "a drag is no touch on a cell";
    // The offset follows the finger from 495 to 200; the first small move of 5 is not part of it.
    EXPECT_NEAR(view->contentOffset(), -295, 1);
    EXPECT_GT(swatches.scrolls, 0);
    down(600, 145);
    move(590, 145);
    move(-2000, 145);
    up(-2000, 145);
    // Frames are run so that any movement still going on after the release comes to rest.
    for (int i = 0; i < 120; ++i) Director::instance().tick();
    EXPECT_EQ(view->contentOffset(), 620 - 1200);
    // The cell's own right edge in world space: the view begins at 10 and is 620 wide, so 630.
    const Vec2 lastRight = view->cells().back()->convertToWorldSpace({100, 0});
    EXPECT_NEAR(lastRight.x, 630, 1e-3);

    // 615 into the view plus the 580 scrolled is 1195, in the last cell, number 11.
    tap(625, 145);
    EXPECT_EQ(swatches.touched.back(), 11);
    tap(5, 145);
    EXPECT_EQ(swatches.touched.back(), 11) << "outside the view";
}

}  // namespace
