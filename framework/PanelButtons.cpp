/*
 * Builds a result panel's four image buttons from a layout of positions, scales and one shared
 * rotation, and hangs them on the panel in two menus, the caller's own step running between the
 * two.
 */
#include "framework/PanelButtons.h"

#include <string>

#include "engine/scene/ColorRect.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"

using namespace engine;

PanelButtons::Layout PanelButtons::upright(Size panel, float againScale) {
    // Offsets count from the panel's centre: a 640 by 960 panel puts again at (320, 340) and the
    // row at y 200, x 120, 320 and 520.
    const Vec2 again{panel.width / 2, panel.height / 2 - 140};
    return {.again = again,
            .againScale = againScale,
            .row = {again + Vec2(-200, -140), again + Vec2(0, -140), again + Vec2(200, -140)}};
}

void PanelButtons::addTo(ColorRect& panel, const Layout& layout, const std::function<void()>& between) const {
    const std::string cn = chinese ? "CN" : "";
    auto button = [&](const std::string& name, const std::function<void()>& callback, Vec2 at, float scale) {
        // The language suffix precedes the pressed one, as in button_mainCN_P.png. The callback is
        // captured by copy, so a press doesn't need this PanelButtons to be still alive.
        Ptr<ImageButton> b = ImageButton::create(name + cn + ".png", name + cn + "_P.png",
                                                 [callback](ImageButton*) { callback(); });
        b->setPosition(at);
        if (layout.rotation != 0) b->setRotation(layout.rotation);
        b->setScale(scale);
        return b;
    };
    Ptr<ImageButton> retry = button("button_again", again, layout.again, layout.againScale);
    panel.addChild(Menu::create({retry.get()}).get(), 1);

    // May be empty, unlike the four button callbacks, which a press calls unchecked.
    if (between) between();

    Ptr<ImageButton> shareButton = button("button_share", share, layout.row[0], layout.rowScale);
    Ptr<ImageButton> mainButton = button("button_main", main, layout.row[1], layout.rowScale);
    Ptr<ImageButton> rateButton = button("button_rate2", rate, layout.row[2], layout.rowScale);
    panel.addChild(Menu::create({shareButton.get(), mainButton.get(), rateButton.get()}).get(), 2);
}
