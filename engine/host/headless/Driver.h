#pragma once
// The headless automation host's command interpreter: one command per line, time moving only
// when a command says so. The commands are in engine/host/replay/Command.h and the README.

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/host/replay/SessionRules.h"

namespace engine {

class Application;
class HeadlessAudio;
class Renderer;
class Store;

class Driver {
public:
    enum class Launch {
        Done,         // the caller launched the game already
        AtFirstTick,  // the driver does, before the first command that needs the game
    };

    // `modes`: the names a `mode` line may give; `keyTypes`: the type of each key the game keeps.
    Driver(Application& app, HeadlessAudio& audio, Renderer& renderer, Store& store, Launch launch = Launch::Done,
           std::vector<std::string> modes = {}, replay::KeyTypes keyTypes = {});

    // Runs commands until "quit", the end of the input or a game that does not launch; errors
    // go to `err` with their line number and the driver goes on. False when the game did not
    // launch.
    bool run(std::istream& in, std::ostream& out, std::ostream& err);

    // One command. False when it was "quit" or the game could not be launched.
    bool execute(const std::string& line, int lineNumber, std::ostream& out, std::ostream& err);

private:
    Application& app_;
    HeadlessAudio& audio_;
    Renderer& renderer_;
    Store& store_;
    bool launched_;
    bool launchFailed_ = false;
    replay::SessionRules rules_;
};

}  // namespace engine
