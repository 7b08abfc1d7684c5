#pragma once
// The desktop host: a window in the design's proportions, real sound, mouse and multi-touch
// input, and the fixed 60 Hz frame loop.

namespace engine {

class Application;
struct HostConfig;

class WindowHost {
public:
    int run(Application& app, const HostConfig& config);
};

}  // namespace engine
