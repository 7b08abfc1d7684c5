#pragma once
// The desktop host: a window in the design's proportions, real sound, mouse and multi-touch
// input, and the fixed 60 Hz frame loop.

#include <filesystem>
#include <functional>
#include <utility>

namespace engine {

class Application;
struct HostConfig;
namespace replay {
class Playback;
}

class WindowHost {
public:
    // `ended` is called with the status once the loop has ended and the recording is finished,
    // before anything is torn down: a caller that ends the process there spares the teardown.
    explicit WindowHost(std::function<void(int status)> ended = {}) : ended_(std::move(ended)) {}

    // With `playback`, the replay is played instead of the player's input.
    int run(Application& app, const HostConfig& config, replay::Playback* playback = nullptr);

    // The audio plugin to load instead of the one beside the program or installed with it
    // (SdlAudio::pluginFor): for a program that runs the host from a folder of its own.
    void setAudioPlugin(std::filesystem::path plugin) { audioPlugin_ = std::move(plugin); }

private:
    std::function<void(int)> ended_;
    std::filesystem::path audioPlugin_;  // empty: found from the program's folder
};

}  // namespace engine
