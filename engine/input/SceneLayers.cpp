#include "engine/input/SceneLayers.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
int heldBelow(const Node& node, LayerInput input) {
    return input == LayerInput::Touch ? node.inputLayersHeld().touch : node.inputLayersHeld().keys;
}
bool wants(const Layer& layer, LayerInput input) {
    return input == LayerInput::Touch ? layer.isTouchEnabled() : layer.isKeyboardEnabled();
}

// Drawing order, so that the last one is the topmost. Every touch walks the scene: only the
// branches that hold such a layer, their children in place (nothing here changes the tree).
void collect(Node& node, LayerInput input, std::vector<Ptr<Layer>>& out) {
    if (!node.isVisible() || node.isHeldHere()) return;
    auto visit = [&](const Ptr<Node>& child) {
        if (heldBelow(*child, input) > 0) collect(*child, input, out);
    };
    const auto& kids = node.children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) visit(kids[i]);
    if (Layer* layer = node.asLayer(); layer && layer->isRunning() && wants(*layer, input)) out.emplace_back(layer);
    for (; i < kids.size(); ++i) visit(kids[i]);
}
}  // namespace

std::vector<Ptr<Layer>> layersOfRunningScene(LayerInput input) {
    std::vector<Ptr<Layer>> out;
    if (Scene* s = Director::instance().runningScene(); s && heldBelow(*s, input) > 0) collect(*s, input, out);
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace engine
