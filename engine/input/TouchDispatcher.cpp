/*
 * Routes each touch by what happened when it went down: a blocked one is marked in ignored_, a
 * claimed one belongs to the layer in claimedBy_, and the rest go as a group to the layers that
 * don't claim. began makes these entries, deliver reads them for moves and ends, and cancelAll
 * empties them. Touch and claim entries are erased before a layer hears of an end or a cancel, so
 * a handler that calls back in finds that touch already gone.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/input/SceneLayers.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

std::vector<Ptr<Layer>> TouchDispatcher::receivers() const {
    return layersOfRunningScene(LayerInput::Touch);
}

void TouchDispatcher::began(const std::vector<Point>& points) {
    const bool blocked = Director::instance().isInTransition() || !Director::instance().isAnimating();
    std::vector<Ptr<Touch>> fresh;
    for (const Point& p : points) {
        if (touches_.count(p.id)) continue;  // already down: never delivered twice
        Ptr<Touch> t = make<Touch>(p.id, p.at);
        touches_[p.id] = t;
        // The touch stays recorded though no layer sees it, so its moves are still dropped if the
        // transition finishes before the finger lifts.
        if (blocked) ignored_[p.id] = true;
        else fresh.push_back(t);
    }
    if (fresh.empty()) return;

    const auto layers = receivers();
    std::vector<Touch*> unclaimed;
    for (const Ptr<Touch>& t : fresh) {
        bool taken = false;
        for (const auto& layer : layers) {
            // Asked again for each touch, since an earlier handler may have switched the layer's
            // touch off after the list was built.
            if (!layer->claimsTouches() || !layer->isTouchEnabled()) continue;
            if (layer->touchBegan(t.get())) {
                claimedBy_[t->id()] = layer;
                taken = true;
                break;
            }
        }
        if (!taken) unclaimed.push_back(t.get());
    }
    if (unclaimed.empty()) return;
    for (const auto& layer : layers)
        if (!layer->claimsTouches() && layer->isTouchEnabled() && layer->isRunning()) layer->touchesBegan(unclaimed);
}

void TouchDispatcher::moved(const std::vector<Point>& points) { deliver(points, Phase::Moved); }

void TouchDispatcher::ended(const std::vector<Point>& points) { deliver(points, Phase::Ended); }

void TouchDispatcher::deliver(const std::vector<Point>& points, Phase phase) {
    std::vector<Touch*> unclaimed;
    // Holds a reference to each touch, because unclaimed has bare pointers and an end erases the
    // map's own reference.
    std::vector<Ptr<Touch>> keep;
    for (const Point& p : points) {
        auto it = touches_.find(p.id);
        if (it == touches_.end()) continue;
        Ptr<Touch> t = it->second;
        keep.push_back(t);
        t->moveTo(p.at);
        const bool ignored = ignored_.count(p.id) != 0;
        if (phase == Phase::Ended) {
            touches_.erase(p.id);
            ignored_.erase(p.id);
        }
        if (ignored) continue;
        if (auto c = claimedBy_.find(p.id); c != claimedBy_.end()) {
            Ptr<Layer> layer = c->second;
            if (phase == Phase::Ended) claimedBy_.erase(c);
            // A claimed touch whose layer has stopped running is dropped, not offered to the other
            // layers.
            if (!layer->isRunning()) continue;
            if (phase == Phase::Moved) layer->touchMoved(t.get());
            else layer->touchEnded(t.get());
            continue;
        }
        unclaimed.push_back(t.get());
    }
    if (unclaimed.empty()) return;
    for (const auto& layer : receivers()) {
        if (layer->claimsTouches() || !layer->isTouchEnabled() || !layer->isRunning()) continue;
        if (phase == Phase::Moved) layer->touchesMoved(unclaimed);
        else layer->touchesEnded(unclaimed);
    }
}

void TouchDispatcher::cancelAll() {
    std::vector<Touch*> unclaimed;
    // The loop walks copies, so handlers may change the members; the copies also keep the touches
    // alive for the bare pointers in unclaimed.
    auto touches = touches_;
    auto claims = claimedBy_;
    touches_.clear();
    claimedBy_.clear();
    for (auto& [id, t] : touches) {
        if (ignored_.count(id)) continue;
        if (auto c = claims.find(id); c != claims.end()) {
            if (c->second->isRunning()) c->second->touchCancelled(t.get());
        } else {
            unclaimed.push_back(t.get());
        }
    }
    ignored_.clear();
    if (unclaimed.empty()) return;
    for (const auto& layer : receivers())
        if (!layer->claimsTouches() && layer->isTouchEnabled()) layer->touchesCancelled(unclaimed);
}

}  // namespace engine
