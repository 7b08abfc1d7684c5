/*
 * Fills the swatch strip and passes its touches on. The layer is both data source and delegate of
 * the strip: it supplies the count, size and picture of the cells, and hands a picked cell's index
 * to picked_. The start of a touch goes a separate way, from SwatchStrip straight to touched_.
 */
#include "colour/TableViewLayer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/TileColours.h"

using namespace engine;

namespace {

// Twelve cells of 100 make 1200, so about six show at once and the rest are reached by dragging.
constexpr Size kViewSize{620, 90};

// The strip takes its touches itself; the scene still has to hear of the first one.
class SwatchStrip : public TableView {
public:
    SwatchStrip(TableViewDataSource* source, Size viewSize, std::function<void()> touched)
        : TableView(source, viewSize), touched_(std::move(touched)) {}
    bool touchBegan(Touch* touch) override {
        // The base class decides first; a touch it refuses is not reported.
        const bool taken = TableView::touchBegan(touch);
        if (taken && touched_) touched_();
        return taken;
    }

private:
    std::function<void()> touched_;
};

}  // namespace

Ptr<TableViewLayer> TableViewLayer::create(std::function<void(int)> picked, std::function<void()> touched) {
    Ptr<TableViewLayer> layer = make<TableViewLayer>();
    // Both callbacks are set before init, which hands touched_ to the strip.
    layer->picked_ = std::move(picked);
    layer->touched_ = std::move(touched);
    if (!layer->init()) return nullptr;
    return layer;
}

bool TableViewLayer::init() {
    _winSize = Director::instance().winSize();
    Ptr<SwatchStrip> view = make<SwatchStrip>(this, kViewSize, touched_);
    view->setPosition(_winSize.width / 2 - kViewSize.width / 2, 100);
    view->setDelegate(this);
    addChild(view.get());
    _tableView = view.get();
    _tableView->reloadData();
    return true;
}

Color4B TableViewLayer::swatchColour(int index) {
    // The bounds are checked here, so tileColour is asked only for 1 to 11.
    if (index <= 0 || index >= kSwatches) return {40, 40, 40, 255};
    return tileColour(index);
}

void TableViewLayer::cellTouched(TableView&, TableViewCell& cell) {
    if (picked_) picked_(cell.index());
}

Size TableViewLayer::cellSize(TableView&, int) { return kCellSize; }

Ptr<TableViewCell> TableViewLayer::cellAtIndex(TableView&, int index) {
    Ptr<CustomTableViewCell> cell = CustomTableViewCell::create();
    Ptr<Sprite> swatch = Sprite::create("tilesColor" + std::to_string(index) + ".png");
    swatch->setAnchorPoint({0, 0});
    swatch->setPosition(0, 0);
    cell->addChild(swatch.get());
    return cell;
}

int TableViewLayer::numberOfCells(TableView&) { return kSwatches; }
