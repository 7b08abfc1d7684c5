#pragma once
// Sound through SDL2_mixer: effects decoded once into memory and mixed on 32 voices with a
// 256-frame buffer, so a tap is heard within a few milliseconds and fast runs of notes overlap.
// SDL_mixer itself is reached through the audio plugin (MixerPlugin.h), loaded by open().

#include "engine/audio/Audio.h"
#include "engine/audio/SoundCache.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct MixerPlugin;

class SdlAudio : public Audio {
public:
    // Loads the plugin and opens the mixer on the default device. When the plugin is missing
    // or is not this build's, or no device opens, a silent backend instead (one error line
    // saying which) so the game runs on regardless.
    static std::unique_ptr<Audio> open(const std::filesystem::path& plugin);

    // Where the plugin of a program in `programFolder` lies: beside it (a build tree), else
    // where the install puts it (the build says where: <prefix>/lib/<architecture>/staccato/,
    // the same from <prefix>/bin and from /usr/games). Beside it when neither exists, so the error names
    // the place looked in first.
    static std::filesystem::path pluginFor(const std::filesystem::path& programFolder);

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void preload(const std::string& name) override;
    void play(const std::string& name) override;
    void pauseAll() override;
    void resumeAll() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopAll() override;

    static constexpr int voices = 32;
    static constexpr int bufferFrames = 256;

protected:
    void levelChanged(float level) override;

private:
    explicit SdlAudio(const MixerPlugin& mixer) : mixer_(mixer) {}

    struct FreeChunk {
        const MixerPlugin* mixer;
        void operator()(void* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<void, FreeChunk>;

    // The chunk for a name, made on first use; nullptr for a file that cannot play.
    void* chunk(const std::string& name);

    const MixerPlugin& mixer_;
    // Declared before the chunks, which point into its samples, so it is destroyed after them.
    SoundCache cache_;
    std::unordered_map<std::string, ChunkPtr> chunks_;  // null: cannot play
    bool paused_ = false;
};

}  // namespace engine
