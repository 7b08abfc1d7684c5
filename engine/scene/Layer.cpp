#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Director::instance().winSize());
}

}  // namespace engine
