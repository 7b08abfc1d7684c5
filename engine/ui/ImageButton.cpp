/*
 * Stacks two sprites at the button's centre and shows one at a time. The menu swaps them through
 * setPressed as the finger moves, then calls activate after a lift over the button, which runs the
 * callback unless the button is disabled.
 */
#include "engine/ui/ImageButton.h"

#include "engine/nodes/Sprite.h"

namespace engine {

Ptr<ImageButton> ImageButton::create(const std::string& normalImage, const std::string& pressedImage,
                                     Callback onRelease) {
    return make<ImageButton>(normalImage, pressedImage, std::move(onRelease));
}

ImageButton::ImageButton(const std::string& normalImage, const std::string& pressedImage, Callback onRelease)
    : normalName_(normalImage), pressedName_(pressedImage), onRelease_(std::move(onRelease)) {
    setCascadeOpacity(true);
    Ptr<Sprite> normal = Sprite::create(normalImage);
    Ptr<Sprite> pressed = Sprite::create(pressedImage);
    // The normal picture alone sets the size, and so the touch area; a pressed picture of another
    // size is only centred on it.
    setContentSize(normal->contentSize());
    for (Sprite* s : {normal.get(), pressed.get()}) {
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(contentSize().width / 2, contentSize().height / 2);
        addChild(s);
    }
    pressed->setVisible(false);
    normal_ = normal.get();
    pressed_sprite_ = pressed.get();
}

void ImageButton::setPressed(bool pressed) {
    pressed_ = pressed;
    normal_->setVisible(!pressed);
    pressed_sprite_->setVisible(pressed);
}

void ImageButton::activate() {
    if (!enabled_ || !onRelease_) return;
    Ptr<ImageButton> keep(this);  // the callback may replace the scene that holds us
    Callback call = onRelease_;
    call(this);
}

}  // namespace engine
