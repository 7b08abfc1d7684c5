#pragma once
// The desktop host: a window in the design's proportions, real sound, mouse and multi-touch
// input, and the fixed 60 Hz frame loop.

namespace engine {

class Application;
struct HostConfig;
namespace replay {
class Playback;
}

class WindowHost {
public:
    // With `playback`, the replay is played instead of the player's input.
    int run(Application& app, const HostConfig& config, replay::Playback* playback = nullptr);
};

}  // namespace engine
