#pragma once
// The game's side of the host: called when the program has started, when it goes to the
// background (window minimised) and when it comes back.

#include <string>

namespace engine {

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
};

}  // namespace engine
