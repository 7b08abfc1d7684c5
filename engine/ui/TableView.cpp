/*
 * Lays cells side by side in a clipped container and scrolls by shifting that container. Drags and
 * the glide after them both go through setContentOffset, which clamps the offset, moves the
 * container and tells the delegate. A touch that never became a drag is matched against the cells'
 * start positions instead. reloadData must run before there is anything to show.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// A released fling loses this share of its speed every second.
constexpr float kFriction = 0.92f;
}  // namespace

// The cells are drawn clipped to the view's box.
class ClippedContainer : public Node {
public:
    explicit ClippedContainer(TableView* view) : view_(view) {}
    void visit(Renderer& r, const AffineTransform& viewToWorld, std::uint8_t opacity) override {
        const Size s = view_->contentSize();
        // The clip uses the incoming transform, without the container's own shift, so the window
        // stays still while the cells scroll beneath it.
        r.pushClip(viewToWorld.applyToRect({0, 0, s.width, s.height}));
        Node::visit(r, viewToWorld, opacity);
        r.popClip();
    }

private:
    TableView* view_;
};

Ptr<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
    return make<TableView>(source, viewSize);
}

TableView::TableView(TableViewDataSource* source, Size viewSize) : source_(source) {
    setContentSize(viewSize);
    setTouchEnabled(true);
    container_ = make<ClippedContainer>(this);
    container_->setAnchorPoint({0, 0});
    addChild(container_.get());
}

void TableView::onEnter() {
    Layer::onEnter();
    schedule("glide", [this](float dt) { glide(dt); });
}

void TableView::reloadData() {
    container_->removeAllChildren();
    cells_.clear();
    starts_.clear();
    contentWidth_ = 0;
    const int n = source_ ? source_->numberOfCells(*this) : 0;
    for (int i = 0; i < n; ++i) {
        Ptr<TableViewCell> cell = source_->cellAtIndex(*this, i);
        // A skipped index leaves no gap in the strip, but a cell's index() may then differ from
        // its place in cells_.
        if (!cell) continue;
        cell->setIndex(i);
        cell->setContentSize(source_->cellSize(*this, i));
        starts_.push_back(contentWidth_);
        cell->setPosition(contentWidth_, 0);
        contentWidth_ += cell->contentSize().width;
        container_->addChild(cell.get());
        cells_.push_back(cell.get());
    }
    container_->setContentSize({contentWidth_, contentSize().height});
    // Clamps the old offset to the new width: in a 300-wide view at -700, content that shrinks to
    // 500 brings it to -200.
    setContentOffset(offset_);
}

// Content narrower than the view gives 0, which pins the strip and keeps the clamp's lower bound
// from passing its upper one.
float TableView::minOffset() const { return std::min(0.0f, contentSize().width - contentWidth_); }

void TableView::setContentOffset(float x) {
    const float clamped = std::clamp(x, minOffset(), 0.0f);
    const bool changed = clamped != offset_;
    offset_ = clamped;
    layout();
    if (changed && delegate_) delegate_->scrolled(*this);
}

void TableView::layout() { container_->setPosition(offset_, 0); }

void TableView::glide(float dt) {
    if (touchId_ >= 0 || velocity_ == 0) return;
    setContentOffset(offset_ + velocity_ * dt);
    // Raising to dt makes the slowdown independent of frame rate: 0.08 of the speed is left after
    // a second, about 0.96 of it after a sixtieth.
    velocity_ *= std::pow(1 - kFriction, dt);
    if (std::fabs(velocity_) < 5 || offset_ == 0 || offset_ == minOffset()) velocity_ = 0;
}

bool TableView::touchBegan(Touch* touch) {
    if (touchId_ >= 0) return false;
    const Vec2 p = convertToNodeSpace(touch->location());
    if (!Rect(0, 0, contentSize().width, contentSize().height).contains(p)) return false;
    touchId_ = touch->id();
    dragged_ = false;
    velocity_ = 0;
    return true;
}

void TableView::touchMoved(Touch* touch) {
    if (touch->id() != touchId_) return;
    const Vec2 now = convertToNodeSpace(touch->location());
    const Vec2 before = convertToNodeSpace(touch->previousLocation());
    // Measured from where the touch started, so slow drags count too; once set, returning to the
    // start does not make it a tap again.
    if (!dragged_ && std::fabs(now.x - convertToNodeSpace(touch->startLocation()).x) > kDragThreshold) dragged_ = true;
    if (!dragged_) return;
    setContentOffset(offset_ + (now.x - before.x));
    velocity_ = (now.x - before.x) * 60;
}

void TableView::touchEnded(Touch* touch) {
    if (touch->id() != touchId_) return;
    touchId_ = -1;
    if (dragged_) return;
    velocity_ = 0;
    // Into content coordinates: a tap at 50 with the offset at -200 is at 250, the third of cells
    // 100 wide.
    const float x = convertToNodeSpace(touch->location()).x - offset_;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (x >= starts_[i] && x < starts_[i] + cells_[i]->contentSize().width) {
            // Holds the cell while the delegate runs, since the delegate may reload the table; the
            // return then leaves the loop without touching cells_ again.
            Ptr<TableViewCell> cell(cells_[i]);
            if (delegate_) delegate_->cellTouched(*this, *cell);
            return;
        }
    }
}

}  // namespace engine
