/*
 * Turns a compile-time catalogue of modes into the table the menu asks when a cell is pressed.
 * Static checks prove the catalogue complete first; Launcher::standard() then copies each row into
 * a Launch and adds the colour scene in its own slot. Factories are only stored here, so building
 * the table makes no scene.
 */
#include "menu/Launcher.h"

#include "framework/StoredKeys.h"
#include "engine/log/Log.h"
#include "modes/classic/HelloWorld.h"
#include "modes/amazing/Mode10.h"
#include "modes/arcade/Mode2.h"
#include "colour/ColorSelect.h"
#include "modes/colorful/Mode8.h"
#include "modes/frozen/Mode15.h"
#include "modes/race/Mode6.h"
#include "modes/rush/Mode4.h"
#include "modes/updown/Mode20.h"
#include "modes/crazy/Mode5.h"
#include "modes/flappy/Mode17.h"
#include "modes/heartbeat/Mode19.h"
#include "modes/running/Mode16.h"
#include "modes/double/Mode11.h"
#include "modes/triple/Mode14.h"
#include "modes/lightning/Mode12.h"
#include "modes/relay/Mode9.h"
#include "modes/side/Mode18.h"
#include "modes/reverse/Mode13.h"
#include "modes/zen/Mode3.h"
#include "modes/battle/Mode7.h"

using engine::Transition;

namespace {

using Factory = engine::Ptr<engine::Scene> (*)();

enum class Entrance { FromRight, FromTop };

// One row of the mode catalogue.
struct Entry {
    ModeCell cell;
    int number;  // the mode's number in its layer's name and its keys
    // A plain function pointer, not a std::function, so that the table can be constexpr and the
    // static_assert below can read it.
    Factory scene;  // null until the mode lands
    Entrance entrance;
    void (*before)();
};

void enterClassic() { engine::log::write("!!!进入经典模式!!!"); }

// The menu runs this hook before it calls the factory, so the key is already written when the
// scene is built.
void enterSide() {
    engine::log::write("!!!进入侧入模式!!!");
    engine::log::write("!!!右!!!");
    keys::write(keys::isRight, true);
}

constexpr Entrance R = Entrance::FromRight, T = Entrance::FromTop;

// Every mode, in launcher order. A mode lands by naming its scene factory here (and
// including its header).
constexpr Entry kModes[] = {
    {ModeCell::Classic, 1, &HelloWorld::scene, R, &enterClassic},
    {ModeCell::Arcade, 2, &Mode2::scene, R, nullptr},
    {ModeCell::Zen, 3, &Mode3::scene, R, nullptr},
    {ModeCell::Crazy, 5, &Mode5::scene, R, nullptr},
    {ModeCell::Flappy, 17, &Mode17::scene, R, nullptr},
    {ModeCell::Race, 6, &Mode6::scene, R, nullptr},
    {ModeCell::Relay, 9, &Mode9::scene, R, nullptr},
    {ModeCell::Rush, 4, &Mode4::scene, R, nullptr},
    {ModeCell::Reverse, 13, &Mode13::scene, R, nullptr},
    {ModeCell::Side, 18, &Mode18::scene, R, &enterSide},
    {ModeCell::Frozen, 15, &Mode15::scene, R, nullptr},
    {ModeCell::Triple, 14, &Mode14::scene, R, nullptr},
    {ModeCell::Lightning, 12, &Mode12::scene, R, nullptr},
    {ModeCell::Double, 11, &Mode11::scene, R, nullptr},
    {ModeCell::Multiplayer, 7, &Mode7::scene, T, nullptr},
    {ModeCell::UpDown, 20, &Mode20::scene, R, nullptr},
    {ModeCell::Heartbeat, 19, &Mode19::scene, R, nullptr},
    {ModeCell::Running, 16, &Mode16::scene, R, nullptr},
    {ModeCell::Amazing, 10, &Mode10::scene, R, nullptr},
    {ModeCell::Colorful, 8, &Mode8::scene, R, nullptr},
};

// Each mode cell has its one row: a row named twice would leave the second one dead.
constexpr bool eachCellOnce() {
    // Each row is compared with the whole table, itself included, so a count of 1 means that no
    // other row names its cell.
    for (const Entry& a : kModes) {
        int rows = 0;
        for (const Entry& b : kModes) rows += a.cell == b.cell;
        if (rows != 1 || a.cell == ModeCell::Back) return false;
    }
    // There are 21 cells and Back is refused above, so 20 distinct rows must cover all the others.
    // A forgotten mode therefore stops the build.
    return std::size(kModes) == kModeCellCount - 1;
}
static_assert(eachCellOnce());

constexpr Factory kColourScene = &ColorSelect::scene;

constexpr float kSeconds = 0.3f;

}  // namespace

Launcher Launcher::standard() {
    Launcher launcher;
    // Back has no row, so its slot keeps a default Launch whose scene is empty.
    for (const Entry& e : kModes) {
        Launch launch;
        launch.mode = e.number;
        // An unassigned std::function tests false, and that is how the menu knows there is nothing
        // to open.
        if (e.scene) launch.scene = e.scene;
        launch.transition =
            e.entrance == Entrance::FromTop ? Transition::moveInFromTop(kSeconds) : Transition::moveInFromRight(kSeconds);
        if (e.before) launch.before = e.before;
        launcher.set(e.cell, std::move(launch));
    }
    // The mode number keeps its default of 0, since this scene belongs to no cell.
    Launch colour;
    colour.scene = kColourScene;
    colour.transition = Transition::moveInFromTop(kSeconds);
    launcher.setColourScene(std::move(colour));
    return launcher;
}
