#include "engine/audio/SoundCache.h"

#include "engine/files/Resources.h"
#include "engine/log/Log.h"

namespace engine {

const Pcm* SoundCache::get(const std::string& name) {
    auto found = sounds_.find(name);
    if (found == sounds_.end()) {
        std::optional<Pcm> pcm;
        // A missing file is already reported by findResource.
        if (const auto path = files::findResource(name)) {
            pcm = decodeSound(*path);
            if (!pcm) log::errorOnce("sound:" + name, "cannot decode sound: %s", name.c_str());
        }
        found = sounds_.emplace(name, std::move(pcm)).first;
    }
    // Map nodes never move, so the address outlives later insertions.
    return found->second ? &*found->second : nullptr;
}

}  // namespace engine
