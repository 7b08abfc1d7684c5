// libstaccato-audio.so: SDL_mixer behind the table of engine/audio/sdl/MixerPlugin.h. It links
// SDL and SDL_mixer only; everything else of the game stays in the program.
#include "engine/audio/sdl/MixerPlugin.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace {

int open(int rate, int channels, int bufferFrames, int voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    // No changes allowed: if the device wants another rate or layout SDL converts behind the
    // mixer, so chunks made straight from the decoded samples always play at the right pitch.
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, bufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    Mix_AllocateChannels(voices);
    return 1;
}

void close() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* error() { return SDL_GetError(); }

void* makeChunk(const void* samples, unsigned bytes) {
    // The mixer never writes to a chunk's samples.
    return Mix_QuickLoad_RAW(static_cast<Uint8*>(const_cast<void*>(samples)), bytes);
}

void freeChunk(void* chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); }

void play(void* chunk, int paused) {
    auto* sound = static_cast<Mix_Chunk*>(chunk);
    int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel < 0) {
        // Every voice is busy: the oldest note has mostly rung out, the new tap must be heard.
        if (const int oldest = Mix_GroupOldest(-1); oldest >= 0) channel = Mix_PlayChannel(oldest, sound, 0);
    }
    // Starting a channel unpauses it.
    if (channel >= 0 && paused) Mix_Pause(channel);
}

void pauseAll() { Mix_Pause(-1); }
void resumeAll() { Mix_Resume(-1); }
void stopAll() { Mix_HaltChannel(-1); }

void setLevel(float level) {
    // Every channel, so the notes still ringing change too; a channel keeps it for its next effect.
    Mix_Volume(-1, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void pauseMusic() { Mix_PauseMusic(); }
void resumeMusic() { Mix_ResumeMusic(); }

constexpr engine::MixerPlugin kPlugin{
    .version = engine::kMixerPluginVersion, .open = open, .close = close, .error = error,
    .makeChunk = makeChunk, .freeChunk = freeChunk, .play = play, .pauseAll = pauseAll,
    .resumeAll = resumeAll, .stopAll = stopAll, .setLevel = setLevel, .pauseMusic = pauseMusic,
    .resumeMusic = resumeMusic};

}  // namespace

extern "C" __attribute__((visibility("default"))) const engine::MixerPlugin* staccato_mixer_plugin() {
    return &kPlugin;
}
