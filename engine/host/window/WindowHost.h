#pragma once
// The desktop host: a portrait window, real sound, mouse and multi-touch input, and the
// fixed 60 Hz frame loop.

namespace engine {

class Application;

class WindowHost {
public:
    int run(Application& app);
};

}  // namespace engine
