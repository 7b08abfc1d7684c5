#include "menu/Launcher.h"

#include "framework/StoredKeys.h"
#include "engine/log/Log.h"
#include "modes/classic/HelloWorld.h"
#include "modes/arcade/Mode2.h"
#include "modes/relay/Mode9.h"
#include "modes/zen/Mode3.h"

using engine::Transition;

namespace {

using Factory = engine::Ptr<engine::Scene> (*)();

enum class Entrance { FromRight, FromTop };

// One row of the mode catalogue.
struct Entry {
    ModeCell cell;
    int number;  // the mode's number in its layer's name and its keys
    Factory scene;  // null until the mode lands
    Entrance entrance;
    void (*before)();
};

void enterClassic() { engine::log::write("!!!进入经典模式!!!"); }

void enterSide() {
    engine::log::write("!!!进入侧入模式!!!");
    engine::log::write("!!!右!!!");
    keys::write(keys::isRight, true);
}

constexpr Entrance R = Entrance::FromRight, T = Entrance::FromTop;

// Every mode, in launcher order. A mode lands by naming its scene factory here (and
// including its header).
const Entry kModes[] = {
    {ModeCell::Classic, 1, &HelloWorld::scene, R, &enterClassic},
    {ModeCell::Arcade, 2, &Mode2::scene, R, nullptr},
    {ModeCell::Zen, 3, &Mode3::scene, R, nullptr},
    {ModeCell::Crazy, 5, nullptr, R, nullptr},
    {ModeCell::Flappy, 17, nullptr, R, nullptr},
    {ModeCell::Race, 6, nullptr, R, nullptr},
    {ModeCell::Relay, 9, &Mode9::scene, R, nullptr},
    {ModeCell::Rush, 4, nullptr, R, nullptr},
    {ModeCell::Reverse, 13, nullptr, R, nullptr},
    {ModeCell::Side, 18, nullptr, R, &enterSide},
    {ModeCell::Frozen, 15, nullptr, R, nullptr},
    {ModeCell::Triple, 14, nullptr, R, nullptr},
    {ModeCell::Lightning, 12, nullptr, R, nullptr},
    {ModeCell::Double, 11, nullptr, R, nullptr},
    {ModeCell::Multiplayer, 7, nullptr, T, nullptr},
    {ModeCell::UpDown, 20, nullptr, R, nullptr},
    {ModeCell::Heartbeat, 19, nullptr, R, nullptr},
    {ModeCell::Running, 16, nullptr, R, nullptr},
    {ModeCell::Amazing, 10, nullptr, R, nullptr},
    {ModeCell::Colorful, 8, nullptr, R, nullptr},
};

// The colour scene (ColorSelect), once it lands.
constexpr Factory kColourScene = nullptr;

constexpr float kSeconds = 0.3f;

}  // namespace

Launcher Launcher::standard() {
    Launcher launcher;
    for (const Entry& e : kModes) {
        Launch launch;
        launch.mode = e.number;
        if (e.scene) launch.scene = e.scene;
        launch.transition =
            e.entrance == Entrance::FromTop ? Transition::moveInFromTop(kSeconds) : Transition::moveInFromRight(kSeconds);
        if (e.before) launch.before = e.before;
        launcher.set(e.cell, std::move(launch));
    }
    Launch colour;
    if (kColourScene) colour.scene = kColourScene;
    colour.transition = Transition::moveInFromTop(kSeconds);
    launcher.setColourScene(std::move(colour));
    return launcher;
}
