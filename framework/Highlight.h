#pragma once
// The frame the keyboard moves over the mode grid, the settings rows, the colour swatches and
// the pause choices: it shows what Enter would press. Hidden until a key asks for it.

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

class Highlight {
public:
    // A hidden frame of four bars on `layer`, above the cells and their badges.
    void build(engine::Node& layer, int z);
    // Around `box`, in the layer's coordinates.
    void showAround(const engine::Rect& box);
    void hide();
    bool isShown() const;
    engine::Node* frame() const { return frame_; }

    static constexpr float kThickness = 8;

private:
    engine::Node* frame_ = nullptr;
    engine::Node* bars_[4] = {};
};
