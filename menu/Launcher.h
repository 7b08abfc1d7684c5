#pragma once
// What each mode cell of the menu opens: a table from cell to the factory of its mode's scene
// and the transition that scene comes in with. A mode that has not been built yet has a null
// factory, and its cell does nothing; so does the colour button until the colour scene exists.

#include <array>
#include <functional>

#include "engine/scene/Transition.h"
#include "framework/SceneFactory.h"
#include "menu/ModeCells.h"

struct Launch {
    SceneFactory scene;                // null: nothing to open yet
    engine::Transition transition;
    std::function<void()> before;      // log lines and keys written just before the scene is made
    int mode = 0;                      // the mode's number; 0 for the colour scene
};

class Launcher {
public:
    // The game's table (Launcher.cpp).
    static Launcher standard();

    // The Back cell is not a launch: it slides the menu (StartLayer).
    const Launch& of(ModeCell cell) const { return cells_[static_cast<int>(cell)]; }
    const Launch& colourScene() const { return colour_; }

    // Tests put stand-in scenes behind cells.
    void set(ModeCell cell, Launch launch) { cells_[static_cast<int>(cell)] = std::move(launch); }
    void setColourScene(Launch launch) { colour_ = std::move(launch); }

private:
    std::array<Launch, kModeCellCount> cells_;
    Launch colour_;
};
