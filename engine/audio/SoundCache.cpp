#include "engine/audio/SoundCache.h"

#include "engine/files/Resources.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Safe off the main thread: the content folder is only read, and the log has its own lock.
std::optional<Pcm> decodeNamed(const std::string& name) {
    std::optional<Pcm> pcm;
    // A missing file is already reported by findResource.
    if (const auto path = files::findResource(name)) {
        pcm = decodeSound(*path);
        if (!pcm) log::errorOnce("sound:" + name, "cannot decode sound: %s", name.c_str());
    }
    return pcm;
}
}  // namespace

void SoundCache::prefetch(const std::string& name) {
    if (sounds_.count(name)) return;
    sounds_[name].pending = std::async(std::launch::async, decodeNamed, name);
}

const Pcm* SoundCache::get(const std::string& name) {
    auto found = sounds_.find(name);
    if (found == sounds_.end()) found = sounds_.emplace(name, Entry{{}, decodeNamed(name)}).first;
    Entry& entry = found->second;
    if (entry.pending.valid()) entry.pcm = entry.pending.get();
    // Map nodes never move, so the address outlives later insertions.
    return entry.pcm ? &*entry.pcm : nullptr;
}

}  // namespace engine
