#pragma once
// The game's side of the host: called when the program has started, when it goes to the
// background (window minimised) and when it comes back; and, in the window, asked where the
// window stood when the program last closed and told where it stands as it closes.

#include <optional>

#include <string>

namespace engine {

// The window's frame when windowed (its place on the desktop and its size), and whether it
// covers its display.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
};

class Application {
public:
    virtual ~Application() = default;
    virtual bool launched() = 0;
    // Launched for a replay that starts where a run of mode `mode` starts: that mode's screen
    // is the first. A game that cannot says so (false), and the replay does not play.
    virtual bool launchedIn(const std::string& mode) {
        (void)mode;
        return false;
    }
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
    // Nothing kept: the window opens at its first-start place and size.
    virtual std::optional<WindowPlace> lastWindowPlace() { return std::nullopt; }
    virtual void windowClosing(const WindowPlace&) {}
};

}  // namespace engine
