#pragma once
// SDL_mixer lives in a shared object of its own (plugin/MixerPlugin.cpp), loaded by SdlAudio
// when the window host opens sound: Debian's SDL_mixer brings two dozen libraries with it
// (FluidSynth, JACK, GLib's object system...), and linked into the program they would load
// on every start, headless runs and --version too. The plugin hands over a table of plain C
// functions, so the program and it share no C++ types and no statics (the log, the content
// folder and the decoded sounds stay on the program's side).

namespace engine {

struct MixerPlugin {
    // kMixerPluginVersion when built from the same header: a stale plugin is refused.
    int version;
    // Opens the default device for 16-bit samples at `rate` Hz on `channels` channels, with
    // `bufferFrames` frames a buffer and `voices` voices; 0 when it cannot (error() says why).
    int (*open)(int rate, int channels, int bufferFrames, int voices);
    void (*close)();
    // SDL's last error text.
    const char* (*error)();
    // A chunk that plays `bytes` of samples in the opened format where they lie (they must
    // outlive it); null when it cannot be made.
    void* (*makeChunk)(const void* samples, unsigned bytes);
    void (*freeChunk)(void* chunk);
    // Starts the chunk on a free voice, or on the oldest one when all are busy; a chunk
    // started paused waits for resumeAll.
    void (*play)(void* chunk, int paused);
    void (*pauseAll)();
    void (*resumeAll)();
    void (*stopAll)();
    // 0 silent to 1 as recorded, for every voice, those sounding included.
    void (*setLevel)(float level);
    void (*pauseMusic)();
    void (*resumeMusic)();
};

// Raised whenever the table changes.
constexpr int kMixerPluginVersion = 1;

}  // namespace engine

// The plugin's one exported symbol, looked up by this name.
#define STACCATO_MIXER_PLUGIN_ENTRY "staccato_mixer_plugin"
extern "C" const engine::MixerPlugin* staccato_mixer_plugin();
