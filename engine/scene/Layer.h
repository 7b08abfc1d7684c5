#pragma once
// A full-window node that can take touches and keys. Two ways to take touches:
//  - the touch sets (touchesBegan ...): every layer with touch on sees every touch that no
//    claiming layer took;
//  - claiming (claimsTouches() true, as menus do): touchBegan decides per touch whether
//    this layer takes it; a taken touch's moves and end go only to it.
// Keys (keyboard on): keyPressed says whether this layer takes the key; the key's release
// then comes only to it.

#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Ptr<Layer> create() { return make<Layer>(); }
    Layer();
    const char* kind() const override { return "layer"; }
    Layer* asLayer() override { return this; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }

    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>& touches) { touchesEnded(touches); }

    virtual bool claimsTouches() const { return false; }
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch* touch) { touchEnded(touch); }

    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual bool keyPressed(const Key&) { return false; }
    virtual void keyReleased(const Key&) {}
    // The window lost the keyboard's focus (keys on).
    virtual void focusLost() {}

private:
    bool touchEnabled_ = false;
    bool keyboardEnabled_ = false;
};

}  // namespace engine
