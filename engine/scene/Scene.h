#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: a full-window node placed by its lower-left corner.
class Scene : public Node {
public:
    static Ptr<Scene> create() { return make<Scene>(); }
    Scene();
    const char* kind() const override { return "scene"; }
};

}  // namespace engine
