#pragma once
// The game's side of the host: called when the program has started, when it goes to the
// background (window minimised) and when it comes back.

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual bool launched() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace engine
