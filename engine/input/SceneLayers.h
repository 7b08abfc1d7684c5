#pragma once
// The layers of the running scene that input may go to, topmost first (the reverse of the
// drawing order); hidden branches hold none.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Layer;

std::vector<Ptr<Layer>> layersOfRunningScene(const std::function<bool(const Layer&)>& wanted);

}  // namespace engine
