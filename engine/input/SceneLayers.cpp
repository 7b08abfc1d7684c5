#include "engine/input/SceneLayers.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Drawing order, so that the last one is the topmost.
void collect(Node* node, const std::function<bool(const Layer&)>& wanted, std::vector<Ptr<Layer>>& out) {
    if (!node->isVisible()) return;
    const auto kids = node->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collect(kids[i].get(), wanted, out);
    if (auto* layer = dynamic_cast<Layer*>(node); layer && layer->isRunning() && wanted(*layer)) out.emplace_back(layer);
    for (; i < kids.size(); ++i) collect(kids[i].get(), wanted, out);
}
}  // namespace

std::vector<Ptr<Layer>> layersOfRunningScene(const std::function<bool(const Layer&)>& wanted) {
    std::vector<Ptr<Layer>> out;
    if (Scene* s = Director::instance().runningScene()) collect(s, wanted, out);
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace engine
