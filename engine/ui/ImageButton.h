#pragma once
// A button drawn with one picture, and another while a finger holds it. It fires when the
// finger is lifted over it; it lives in a Menu, which routes the touches.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ImageButton : public Node {
public:
    using Callback = std::function<void(ImageButton*)>;
    static Ptr<ImageButton> create(const std::string& normalImage, const std::string& pressedImage, Callback onRelease);
    ImageButton(const std::string& normalImage, const std::string& pressedImage, Callback onRelease);

    void setPressed(bool pressed);
    bool isPressed() const { return pressed_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void activate();

    const char* kind() const override { return "button"; }
    std::string image() const override { return pressed_ ? pressedName_ : normalName_; }

private:
    std::string normalName_, pressedName_;
    Sprite* normal_ = nullptr;
    Sprite* pressed_sprite_ = nullptr;
    Callback onRelease_;
    bool pressed_ = false;
    bool enabled_ = true;
};

}  // namespace engine
