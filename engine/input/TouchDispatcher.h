#pragma once
// Turns the host's finger events into the touch sets the layers of the running scene see.
// Layers that claim touches (menus) are asked first, topmost first; the rest of the touches
// go to every other layer with touch on. Nothing is delivered while a scene transition runs.

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {

class Layer;

class TouchDispatcher {
public:
    struct Point {
        int id;
        Vec2 at;  // design units, y up
    };

    void began(const std::vector<Point>& points);
    void moved(const std::vector<Point>& points);
    void ended(const std::vector<Point>& points);
    void cancelAll();

    std::size_t downCount() const { return touches_.size(); }
    bool isDown(int id) const { return touches_.count(id) != 0; }

private:
    enum class Phase { Moved, Ended };
    void deliver(const std::vector<Point>& points, Phase phase);
    std::vector<Ptr<Layer>> receivers() const;

    std::map<int, Ptr<Touch>> touches_;
    std::map<int, Ptr<Layer>> claimedBy_;
    std::map<int, bool> ignored_;  // began during a transition: its moves and end go nowhere
};

}  // namespace engine
