#pragma once
// The layers of the running scene that input may go to, topmost first (the reverse of the
// drawing order); hidden and held branches hold none.

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Layer;

enum class LayerInput { Touch, Keys };

// The layers with that input on.
std::vector<Ptr<Layer>> layersOfRunningScene(LayerInput input);

}  // namespace engine
