#include "engine/audio/sdl/SdlAudio.h"

#include <dlfcn.h>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/audio/sdl/MixerPlugin.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// The plugin's table, or null (with the error line said) when it cannot be used.
const MixerPlugin* loadPlugin(const std::filesystem::path& path) {
    // Never closed: SDL keeps threads and callbacks into the mixer until the process ends, and
    // a second open only counts up.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        log::error("sound is off: cannot load the audio plugin: %s", dlerror());
        return nullptr;
    }
    using Entry = const MixerPlugin* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(library, STACCATO_MIXER_PLUGIN_ENTRY));
    if (!entry) {
        log::error("sound is off: %s is not the game's audio plugin", path.c_str());
        return nullptr;
    }
    const MixerPlugin* mixer = entry();
    if (!mixer || mixer->version != kMixerPluginVersion) {
        log::error("sound is off: the audio plugin %s is from another build of the game (version %d, not %d)",
                   path.c_str(), mixer ? mixer->version : 0, kMixerPluginVersion);
        return nullptr;
    }
    return mixer;
}

}  // namespace

std::unique_ptr<Audio> SdlAudio::open(const std::filesystem::path& plugin) {
    const MixerPlugin* mixer = loadPlugin(plugin);
    if (!mixer) return std::make_unique<HeadlessAudio>();
    if (!mixer->open(Pcm::rate, Pcm::channels, bufferFrames, voices)) {
        log::error("no audio device, sound is off: %s", mixer->error());
        return std::make_unique<HeadlessAudio>();
    }
    log::write("sound through the audio plugin %s", plugin.c_str());
    return std::unique_ptr<Audio>(new SdlAudio(*mixer));
}

std::filesystem::path SdlAudio::pluginFor(const std::filesystem::path& programFolder) {
    const std::filesystem::path beside = programFolder / STACCATO_AUDIO_PLUGIN;
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) return beside;
    const std::filesystem::path installed =
        (programFolder / STACCATO_AUDIO_PLUGIN_INSTALLED / STACCATO_AUDIO_PLUGIN).lexically_normal();
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
    return beside;
}

SdlAudio::~SdlAudio() {
    // The chunks go before the device; the cache they point into goes last of all.
    mixer_.stopAll();
    chunks_.clear();
    mixer_.close();
}

void SdlAudio::FreeChunk::operator()(void* chunk) const {
    mixer->freeChunk(chunk);
}

void* SdlAudio::chunk(const std::string& name) {
    if (auto found = chunks_.find(name); found != chunks_.end()) return found->second.get();
    ChunkPtr made(nullptr, FreeChunk{&mixer_});
    if (const Pcm* pcm = cache_.get(name)) {
        // The chunk only borrows the samples.
        made.reset(mixer_.makeChunk(pcm->samples.data(), static_cast<unsigned>(pcm->samples.size() * sizeof(std::int16_t))));
        if (!made) log::errorOnce("chunk:" + name, "cannot play sound: %s: %s", name.c_str(), mixer_.error());
    }
    return chunks_.emplace(name, std::move(made)).first->second.get();
}

void SdlAudio::preload(const std::string& name) {
    // The chunk itself is made on the first play: wrapping the samples costs next to nothing.
    cache_.prefetch(name);
}

void SdlAudio::play(const std::string& name) {
    if (void* sound = chunk(name)) mixer_.play(sound, paused_);
}

void SdlAudio::pauseAll() {
    paused_ = true;
    mixer_.pauseAll();
}

void SdlAudio::resumeAll() {
    paused_ = false;
    mixer_.resumeAll();
}

void SdlAudio::levelChanged(float level) {
    mixer_.setLevel(level);
}

void SdlAudio::pauseMusic() {
    mixer_.pauseMusic();
}

void SdlAudio::resumeMusic() {
    mixer_.resumeMusic();
}

void SdlAudio::stopAll() {
    mixer_.stopAll();
}

}  // namespace engine
