/*
 * Builds the launcher's table of what each menu cell opens. A compile-time catalogue pairs every
 * mode cell with its number, scene factory, entrance and optional extra step, and standard() turns
 * each row into a Launch and registers it under its cell. The colour selection scene is no mode,
 * so it has no row and is set separately. A static_assert checks the catalogue, so a missing or
 * doubled cell stops the build.
 */
#include "menu/Launcher.h"

#include "framework/StoredKeys.h"
#include "engine/log/Log.h"
#include "modes/classic/Classic.h"
#include "modes/amazing/Amazing.h"
#include "modes/arcade/Arcade.h"
#include "colour/ColorSelect.h"
#include "modes/colorful/Colorful.h"
#include "modes/frozen/Frozen.h"
#include "modes/race/Race.h"
#include "modes/rush/Rush.h"
#include "modes/updown/UpDown.h"
#include "modes/crazy/Crazy.h"
#include "modes/flappy/Flappy.h"
#include "modes/heartbeat/Heartbeat.h"
#include "modes/running/Running.h"
#include "modes/double/Double.h"
#include "modes/triple/Triple.h"
#include "modes/lightning/Lightning.h"
#include "modes/relay/Relay.h"
#include "modes/side/Side.h"
#include "modes/reverse/Reverse.h"
#include "modes/zen/Zen.h"
#include "modes/battle/Battle.h"

using engine::Transition;

namespace {

using Factory = engine::Ptr<engine::Scene> (*)();

enum class Entrance { FromRight, FromTop };

// One row of the mode catalogue.
struct Entry {
    ModeCell cell;
    // Independent of the row's place: Crazy is the fourth row but number 5. Rows can be reordered
    // freely, while a changed number would tie the mode to other stored keys.
    int number;  // the mode's number in its layer's name and its keys
    Factory scene;  // null until the mode lands
    Entrance entrance;
    // An extra step for this mode, or null when there is none; standard() hands it on only when it
    // is set.
    void (*before)();
};

void enterClassic() { engine::log::write("!!!进入经典模式!!!"); }

void enterSide() {
    engine::log::write("!!!进入侧入模式!!!");
    engine::log::write("!!!右!!!");
    keys::write(keys::isRight, true);
}

// Short names that keep the rows of the table below aligned.
constexpr Entrance R = Entrance::FromRight, T = Entrance::FromTop;

// Every mode, in launcher order. A mode lands by naming its scene factory here (and
// including its header).
constexpr Entry kModes[] = {
    {ModeCell::Classic, 1, &Classic::scene, R, &enterClassic},
    {ModeCell::Arcade, 2, &Arcade::scene, R, nullptr},
    {ModeCell::Zen, 3, &Zen::scene, R, nullptr},
    {ModeCell::Crazy, 5, &Crazy::scene, R, nullptr},
    {ModeCell::Flappy, 17, &Flappy::scene, R, nullptr},
    {ModeCell::Race, 6, &Race::scene, R, nullptr},
    {ModeCell::Relay, 9, &Relay::scene, R, nullptr},
    {ModeCell::Rush, 4, &Rush::scene, R, nullptr},
    {ModeCell::Reverse, 13, &Reverse::scene, R, nullptr},
    {ModeCell::Side, 18, &Side::scene, R, &enterSide},
    {ModeCell::Frozen, 15, &Frozen::scene, R, nullptr},
    {ModeCell::Triple, 14, &Triple::scene, R, nullptr},
    {ModeCell::Lightning, 12, &Lightning::scene, R, nullptr},
    {ModeCell::Double, 11, &Double::scene, R, nullptr},
    {ModeCell::Multiplayer, 7, &Battle::scene, T, nullptr},
    {ModeCell::UpDown, 20, &UpDown::scene, R, nullptr},
    {ModeCell::Heartbeat, 19, &Heartbeat::scene, R, nullptr},
    {ModeCell::Running, 16, &Running::scene, R, nullptr},
    {ModeCell::Amazing, 10, &Amazing::scene, R, nullptr},
    {ModeCell::Colorful, 8, &Colorful::scene, R, nullptr},
};

// Each mode cell has its one row: a row named twice would leave the second one dead.
constexpr bool eachCellOnce() {
    for (const Entry& a : kModes) {
        int rows = 0;
        // The inner loop also meets the row itself, so a cell used once counts exactly 1 and a
        // repeated one 2 or more.
        for (const Entry& b : kModes) rows += a.cell == b.cell;
        if (rows != 1 || a.cell == ModeCell::Back) return false;
    }
    // Back is the one cell without a mode, hence the minus one. With the rows already known to be
    // distinct and none of them Back, an equal count means no mode cell was forgotten: 20 rows
    // need a cell count of 21.
    return std::size(kModes) == kModeCellCount - 1;
}
// A new ModeCell therefore needs its row in kModes before the program compiles again.
static_assert(eachCellOnce());

constexpr Factory kColourScene = &ColorSelect::scene;

constexpr float kSeconds = 0.3f;

}  // namespace

Launcher Launcher::standard() {
    Launcher launcher;
    for (const Entry& e : kModes) {
        Launch launch;
        launch.mode = e.number;
        // A row with a null factory is still registered, with its number and transition but the
        // scene left as Launch starts it.
        if (e.scene) launch.scene = e.scene;
        launch.transition =
            e.entrance == Entrance::FromTop ? Transition::moveInFromTop(kSeconds) : Transition::moveInFromRight(kSeconds);
        if (e.before) launch.before = e.before;
        launcher.set(e.cell, std::move(launch));
    }
    // No mode number is set here, since this scene is not one of the catalogue's modes. It enters
    // from the top, as Multiplayer does.
    Launch colour;
    colour.scene = kColourScene;
    colour.transition = Transition::moveInFromTop(kSeconds);
    launcher.setColourScene(std::move(colour));
    return launcher;
}
