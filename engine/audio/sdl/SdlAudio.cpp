#include "engine/audio/sdl/SdlAudio.h"

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {

std::unique_ptr<Audio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error("no audio device, sound is off: %s", SDL_GetError());
        return std::make_unique<HeadlessAudio>();
    }
    // No changes allowed: if the device wants another rate or layout SDL converts behind the
    // mixer, so chunks made straight from Pcm always play at the right pitch.
    if (Mix_OpenAudioDevice(Pcm::rate, AUDIO_S16SYS, Pcm::channels, bufferFrames, nullptr, 0) != 0) {
        log::error("no audio device, sound is off: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<HeadlessAudio>();
    }
    Mix_AllocateChannels(voices);
    return std::unique_ptr<Audio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    // The chunks go before the device; the cache they point into goes last of all.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    if (auto found = chunks_.find(name); found != chunks_.end()) return found->second.get();
    ChunkPtr made;
    if (const Pcm* pcm = cache_.get(name)) {
        // The chunk only borrows the samples (the mixer never writes to them).
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
        made.reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * sizeof(std::int16_t))));
        if (!made) log::errorOnce("chunk:" + name, "cannot play sound: %s: %s", name.c_str(), Mix_GetError());
    }
    return chunks_.emplace(name, std::move(made)).first->second.get();
}

void SdlAudio::preload(const std::string& name) {
    // The chunk itself is made on the first play: wrapping the samples costs next to nothing.
    cache_.prefetch(name);
}

void SdlAudio::play(const std::string& name) {
    Mix_Chunk* sound = chunk(name);
    if (!sound) return;
    int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel < 0) {
        // Every voice is busy: the oldest note has mostly rung out, the new tap must be heard.
        if (const int oldest = Mix_GroupOldest(-1); oldest >= 0) channel = Mix_PlayChannel(oldest, sound, 0);
    }
    // Starting a channel unpauses it; an effect started while paused waits for resumeAll.
    if (channel >= 0 && paused_) Mix_Pause(channel);
}

void SdlAudio::pauseAll() {
    paused_ = true;
    Mix_Pause(-1);
}

void SdlAudio::resumeAll() {
    paused_ = false;
    Mix_Resume(-1);
}

void SdlAudio::levelChanged(float level) {
    // Every channel, so the notes still ringing change too; a channel keeps it for its next effect.
    Mix_Volume(-1, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudio::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudio::stopAll() {
    Mix_HaltChannel(-1);
}

}  // namespace engine
