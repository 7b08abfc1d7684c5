#pragma once
// The buttons of a result panel: again, and the row of share, main menu and rate, placed by
// values: upright under the title of a full-window panel, or turned to face a player on one
// half of the table.

#include <array>
#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class ColorRect;
}

struct PanelButtons {
    std::function<void()> again, share, main, rate;
    bool chinese = false;

    struct Layout {
        engine::Vec2 again;
        float againScale = 1;
        float rotation = 0;               // of every button
        std::array<engine::Vec2, 3> row;  // share, main menu, rate
        float rowScale = 0.9f;
    };
    // The full-window panel's: again in the middle, the row under it.
    static Layout upright(engine::Size panel, float againScale);

    // The again button, then `between` (what the panel shows between the buttons: the title,
    // a picture), then the row.
    void addTo(engine::ColorRect& panel, const Layout& layout, const std::function<void()>& between) const;
};
