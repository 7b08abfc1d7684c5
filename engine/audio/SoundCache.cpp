#include "engine/audio/SoundCache.h"

#include <new>

#include "engine/files/Resources.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Runs on a worker thread: it touches only the file and the log, which has its own lock.
std::optional<Pcm> decodeFile(const std::filesystem::path& path, const std::string& name) {
    std::string problem;
    std::optional<Pcm> pcm;
    try {
        pcm = decodeSound(path, &problem);
    } catch (const std::bad_alloc&) {
        // Bounds keep every file we know of far from this; should one still get here, it must
        // not travel through the future to the game's thread and end the game.
        problem = "out of memory";
    }
    if (!pcm) {
        const std::string why = problem.empty() ? "" : " (" + problem + ")";
        log::errorOnce("sound:" + name, "cannot decode sound: %s%s", name.c_str(), why.c_str());
    }
    return pcm;
}
}  // namespace

void SoundCache::prefetch(const std::string& name) {
    if (sounds_.count(name)) return;
    Entry& entry = sounds_[name];
    // The content folder is looked up here, on the game's thread; a missing file is reported
    // by findResource and needs no decoding.
    if (const auto path = files::findResource(name))
        entry.pending = system::WorkerPool::shared().submit(system::WorkerPool::Priority::Background,
                                                            [path = *path, name] { return decodeFile(path, name); });
}

const Pcm* SoundCache::get(const std::string& name) {
    auto found = sounds_.find(name);
    if (found == sounds_.end()) {
        // Not preloaded: decode it here rather than start a thread only to wait for it.
        Entry fresh;
        if (const auto path = files::findResource(name)) fresh.pcm = decodeFile(*path, name);
        found = sounds_.emplace(name, std::move(fresh)).first;
    }
    Entry& entry = found->second;
    if (entry.pending.valid()) entry.pcm = entry.pending.take();
    // Map nodes never move, so the address outlives later insertions.
    return entry.pcm ? &*entry.pcm : nullptr;
}

}  // namespace engine
