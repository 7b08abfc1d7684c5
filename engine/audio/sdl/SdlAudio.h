#pragma once
// Sound through SDL2_mixer: effects decoded once into memory and mixed on 32 voices with a
// 256-frame buffer, so a tap is heard within a few milliseconds and fast runs of notes overlap.

#include "engine/audio/Audio.h"
#include "engine/audio/SoundCache.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

class SdlAudio : public Audio {
public:
    // The mixer on the default device, or, when no device opens, a silent backend (one error
    // line) so the game runs on regardless.
    static std::unique_ptr<Audio> open();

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
    SdlAudio() = default;

    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

    // The chunk for a name, made on first use; nullptr for a file that cannot play.
    Mix_Chunk* chunk(const std::string& name);

    // Declared before the chunks, which point into its samples, so it is destroyed after them.
    SoundCache cache_;
    std::unordered_map<std::string, ChunkPtr> chunks_;  // null: cannot play
    bool paused_ = false;
};

}  // namespace engine
