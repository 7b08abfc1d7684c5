/*
 * Sizes a layer to the window and reports its input switches as counts.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Director::instance().winSize());
}

void Layer::setTouchEnabled(bool on) {
    // Without this return, a repeated value would be counted twice.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    countInputLayer({.touch = on ? 1 : -1});
}

void Layer::setKeyboardEnabled(bool on) {
    if (on == keyboardEnabled_) return;
    keyboardEnabled_ = on;
    countInputLayer({.keys = on ? 1 : -1});
}

}  // namespace engine
