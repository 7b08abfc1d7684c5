#pragma once
// A strip of cells that scrolls sideways under the finger. The data source says how many
// cells there are, how large each is and builds them; the delegate hears about scrolling and
// about a cell touched without a drag.

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static Ptr<TableViewCell> create() { return make<TableViewCell>(); }
    TableViewCell() { setAnchorPoint({0, 0}); }
    int index() const { return index_; }
    void setIndex(int i) { index_ = i; }
    const char* kind() const override { return "cell"; }

private:
    int index_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCells(TableView& view) = 0;
    virtual Size cellSize(TableView& view, int index) = 0;
    virtual Ptr<TableViewCell> cellAtIndex(TableView& view, int index) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void scrolled(TableView&) {}
    virtual void zoomed(TableView&) {}
    virtual void cellTouched(TableView& view, TableViewCell& cell) = 0;
};

class TableView : public Layer {
public:
    // A drag shorter than this is still a touch on a cell.
    static constexpr float kDragThreshold = 10;

    static Ptr<TableView> create(TableViewDataSource* source, Size viewSize);
    TableView(TableViewDataSource* source, Size viewSize);

    void setDelegate(TableViewDelegate* d) { delegate_ = d; }
    // Builds every cell afresh from the data source.
    void reloadData();

    // How far the content is shifted: 0 at the start, down to viewWidth - contentWidth.
    float contentOffset() const { return offset_; }
    void setContentOffset(float x);
    float minOffset() const;
    const std::vector<TableViewCell*>& cells() const { return cells_; }

    const char* kind() const override { return "table"; }
    bool claimsTouches() const override { return true; }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch*) override { touchId_ = -1; }

    void onEnter() override;

private:
    void glide(float dt);
    void layout();

    TableViewDataSource* source_;
    TableViewDelegate* delegate_ = nullptr;
    Ptr<Node> container_;
    std::vector<TableViewCell*> cells_;
    std::vector<float> starts_;
    float contentWidth_ = 0;
    float offset_ = 0;
    int touchId_ = -1;
    bool dragged_ = false;
    float velocity_ = 0;  // units per second, after the finger lets go
};

}  // namespace engine
