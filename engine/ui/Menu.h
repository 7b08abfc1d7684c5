#pragma once
// Holds image buttons and routes touches to them: a touch that begins on a button claims it
// (the layers below do not see it), the button shows its pressed picture while the finger
// is over it, and fires when the finger is lifted over it.

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/ui/ImageButton.h"

namespace engine {

class Menu : public Layer {
public:
    static Ptr<Menu> create(std::initializer_list<ImageButton*> buttons = {});
    Menu();

    void addButton(ImageButton* button, int z = 0) { addChild(button, z); }
    // A switched-off menu takes no touches (its buttons stay visible).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    const char* kind() const override { return "menu"; }
    bool claimsTouches() const override { return true; }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

private:
    ImageButton* buttonAt(Vec2 world) const;
    Ptr<ImageButton> held_;
    bool enabled_ = true;
};

}  // namespace engine
