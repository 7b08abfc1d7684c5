#include "framework/Highlight.h"

#include "engine/scene/ColorRect.h"

using namespace engine;

namespace {
// Orange reads on the black cells, the white ones and every Colorful colour alike.
constexpr Color4B kColour{255, 140, 0, 255};
}  // namespace

void Highlight::build(Node& layer, int z) {
    Ptr<Node> frame = Node::create();
    frame->setVisible(false);
    for (Node*& bar : bars_) {
        Ptr<ColorRect> rect = ColorRect::create(kColour, 0, 0);
        frame->addChild(rect.get());
        bar = rect.get();
    }
    layer.addChild(frame.get(), z);
    frame_ = frame.get();
}

void Highlight::showAround(const Rect& box) {
    const float t = kThickness, x = box.minX(), y = box.minY(), w = box.size.width, h = box.size.height;
    // Inside the box, so that a cell at the window's edge shows its whole frame.
    const Rect bars[4] = {{x, y, w, t}, {x, y + h - t, w, t}, {x, y, t, h}, {x + w - t, y, t, h}};
    for (int i = 0; i < 4; ++i) {
        bars_[i]->setPosition(bars[i].origin);
        bars_[i]->setContentSize(bars[i].size);
    }
    frame_->setVisible(true);
}

void Highlight::hide() { frame_->setVisible(false); }

bool Highlight::isShown() const { return frame_->isVisible(); }
