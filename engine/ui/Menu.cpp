/*
 * Follows one touch from press to release. A press on a visible, enabled button stores it in
 * held_, moves switch its picture, and the end or a cancel clears held_; only an end over that
 * same button fires it.
 */
#include "engine/ui/Menu.h"

namespace engine {

Ptr<Menu> Menu::create(std::initializer_list<ImageButton*> buttons) {
    Ptr<Menu> menu = make<Menu>();
    for (ImageButton* b : buttons) menu->addButton(b);
    return menu;
}

Menu::Menu() {
    setTouchEnabled(true);
    setCascadeOpacity(true);
}

ImageButton* Menu::buttonAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& kids = children();
    // Backwards, so where buttons overlap the later child wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* b = dynamic_cast<ImageButton*>(it->get());
        if (b && b->isVisible() && b->isEnabled() && b->boundingBox().contains(local)) return b;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!enabled_ || held_) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    ImageButton* b = buttonAt(touch->location());
    if (!b) return false;
    held_ = b;
    b->setPressed(true);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!held_) return;
    held_->setPressed(buttonAt(touch->location()) == held_.get());
}

void Menu::touchEnded(Touch* touch) {
    Ptr<ImageButton> b = held_;
    // Let go before the callback runs, so nothing in the menu is read after activate; b keeps the
    // button alive meanwhile.
    held_.reset();
    if (!b) return;
    const bool over = buttonAt(touch->location()) == b.get();
    b->setPressed(false);
    if (over && enabled_) b->activate();
}

void Menu::touchCancelled(Touch*) {
    if (held_) held_->setPressed(false);
    held_.reset();
}

}  // namespace engine
