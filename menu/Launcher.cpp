#include "menu/Launcher.h"

#include "app/StoredKeys.h"
#include "engine/log/Log.h"
#include "modes/HelloWorld.h"
#include "modes/Mode2.h"

using engine::Transition;

namespace {

using Factory = engine::Ptr<engine::Scene> (*)();

struct Entry {
    ModeCell cell;
    Factory scene;  // null until the mode lands
    bool fromTop;   // else from the right
    void (*before)();
};

void enterClassic() { engine::log::write("!!!进入经典模式!!!"); }

void enterSide() {
    engine::log::write("!!!进入侧入模式!!!");
    engine::log::write("!!!右!!!");
    keys::write(keys::isRight, true);
}

// One line per mode, in launcher order. A mode lands by naming its scene
// factory here (and including its header).
const Entry kModes[] = {
    {ModeCell::Classic, &HelloWorld::scene, false, &enterClassic},
    {ModeCell::Arcade, &Mode2::scene, false, nullptr},
    {ModeCell::Zen, nullptr, false, nullptr},           // Mode3
    {ModeCell::Crazy, nullptr, false, nullptr},         // Mode5
    {ModeCell::Flappy, nullptr, false, nullptr},        // Mode17
    {ModeCell::Race, nullptr, false, nullptr},          // Mode6
    {ModeCell::Relay, nullptr, false, nullptr},         // Mode9
    {ModeCell::Rush, nullptr, false, nullptr},          // Mode4
    {ModeCell::Reverse, nullptr, false, nullptr},       // Mode13
    {ModeCell::Side, nullptr, false, &enterSide},       // Mode18
    {ModeCell::Frozen, nullptr, false, nullptr},        // Mode15
    {ModeCell::Triple, nullptr, false, nullptr},        // Mode14
    {ModeCell::Lightning, nullptr, false, nullptr},     // Mode12
    {ModeCell::Double, nullptr, false, nullptr},        // Mode11
    {ModeCell::Multiplayer, nullptr, true, nullptr},    // Mode7
    {ModeCell::UpDown, nullptr, false, nullptr},        // Mode20
    {ModeCell::Heartbeat, nullptr, false, nullptr},     // Mode19
    {ModeCell::Running, nullptr, false, nullptr},       // Mode16
    {ModeCell::Amazing, nullptr, false, nullptr},       // Mode10
    {ModeCell::Colorful, nullptr, false, nullptr},      // Mode8
};

// The colour scene (ColorSelect), once it lands.
constexpr Factory kColourScene = nullptr;

constexpr float kSeconds = 0.3f;

}  // namespace

Launcher Launcher::standard() {
    Launcher launcher;
    for (const Entry& e : kModes) {
        Launch launch;
        if (e.scene) launch.scene = e.scene;
        launch.transition = e.fromTop ? Transition::moveInFromTop(kSeconds) : Transition::moveInFromRight(kSeconds);
        if (e.before) launch.before = e.before;
        launcher.set(e.cell, std::move(launch));
    }
    Launch colour;
    if (kColourScene) colour.scene = kColourScene;
    colour.transition = Transition::moveInFromTop(kSeconds);
    launcher.setColourScene(std::move(colour));
    return launcher;
}
