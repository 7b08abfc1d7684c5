#pragma once
// The headless automation host's command interpreter: one command per line, time moving only
// when a command says so. See Driver.cpp for the commands.

#include <iosfwd>
#include <string>

namespace engine {

class Application;
class HeadlessAudio;
class Renderer;
class Store;

class Driver {
public:
    Driver(Application& app, HeadlessAudio& audio, Renderer& renderer, Store& store)
        : app_(app), audio_(audio), renderer_(renderer), store_(store) {}

    // Runs commands until "quit" or the end of the input; errors go to `err` with their line
    // number and the driver goes on.
    void run(std::istream& in, std::ostream& out, std::ostream& err);

    // One command. False when it was "quit".
    bool execute(const std::string& line, int lineNumber, std::ostream& out, std::ostream& err);

private:
    Application& app_;
    HeadlessAudio& audio_;
    Renderer& renderer_;
    Store& store_;
};

}  // namespace engine
