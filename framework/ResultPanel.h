#pragma once
// A run's result panel as values: the kind of result it shows, its colour, the colour of its
// numbers, and the few touches a mode adds as small calls. Every mode's panels are built
// here, the upright full-window ones and the turned halves of a shared screen.

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "framework/PanelButtons.h"

namespace engine {
class ColorRect;
class Label;
class Node;
}  // namespace engine

class Run;
class ScorePanel;

// What a mode changes on its panels; the defaults are every other mode's.
struct PanelLook {
    engine::Color4B lostColour = {229, 50, 50, 255};
    // The score's digits on a lost run's panel; none: they stay white.
    std::optional<engine::Color3B> lostScoreColour = engine::Color3B{0, 0, 0};
    float rotation = 0;  // of the whole panel, for a mode played upside down
    // The face, before anything else goes on it: bands, a picture.
    std::function<void(engine::ColorRect& panel, bool lost)> decorate = {};
    // What a score panel shows beside its numbers: a unit, the level reached.
    std::function<void(engine::ColorRect& panel, const ScorePanel& numbers)> dressNumbers = {};
    // What the title does once it is placed: moves, or takes a line under it.
    std::function<void(engine::ColorRect& panel, engine::Label& title)> dressTitle = {};
};

// A picture over the whole panel, drawn for a window of `drawnFor` and stretched with the
// panel: a mode's face for its panels.
void addPanelPicture(engine::ColorRect& panel, const std::string& image, engine::Size drawnFor);

struct ResultPanel {
    enum class Kind {
        Score,    // the count and the best, in digits
        Rate,     // tiles a second and the best, with their unit
        Time,     // the run's time and the record
        Losing,   // neither: the losing picture under the title
        Verdict,  // one player's half of a shared screen: a won or lost picture, turned to face them
    };
    // A panel on part of the layer, turned about its corner.
    struct Half {
        engine::Rect area;
        float rotation = 0;
    };

    Kind kind = Kind::Score;
    bool lost = false;
    engine::Color4B colour = {};
    bool darkNumbers = false;  // black digits and "best:", for a light winning panel
    std::string title = {};    // in the run's language
    bool chinese = false;
    PanelLook look = {};
    std::optional<Half> half = {};  // none: the whole window
    PanelButtons buttons = {};
    // A new record was set: its badge and what goes with it.
    std::function<void()> newRecord = {};

    // Adds the panel to `layer` at `z`, scaling in; a kind with a result first takes
    // `result` into the run's record, so that the best shown is the stored one.
    engine::ColorRect& addTo(engine::Node& layer, int z, Run& run, float result) const;
};
