#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/input/SceneLayers.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

std::vector<KeyDispatcher::Held>::iterator KeyDispatcher::find(const Key& key) {
    return std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key.is(key.name()); });
}

void KeyDispatcher::down(const std::string& name) {
    const Key key(name);
    // A key SDL has no name for is none the game could name either; a held one is the
    // system's repeat.
    if (name.empty() || find(key) != held_.end()) return;
    held_.push_back({key, nullptr});
    const Director& director = Director::instance();
    if (director.isInTransition() || !director.isAnimating()) return;
    for (const Ptr<Layer>& layer : layersOfRunningScene(LayerInput::Keys)) {
        if (layer->keyPressed(key)) {
            // The press may have let go of every key (a scene left at once): find it again.
            if (auto it = find(key); it != held_.end()) it->taker = layer;
            return;
        }
    }
}

void KeyDispatcher::up(const std::string& name) {
    const Key key(name);
    auto it = find(key);
    if (it == held_.end()) return;
    const Held held = *it;
    held_.erase(it);
    // Even to a layer whose scene has gone: a key that stands for a finger lifts it.
    if (held.taker) held.taker->keyReleased(held.key);
}

void KeyDispatcher::releaseAll() {
    std::vector<Held> held;
    held.swap(held_);
    for (const Held& h : held)
        if (h.taker) h.taker->keyReleased(h.key);
}

}  // namespace engine
