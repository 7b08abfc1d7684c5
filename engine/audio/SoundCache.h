#pragma once
// Decoded effects by content name. Each name is decoded at most once, whether it worked or
// not: a failed name is remembered, so a game that keeps tapping a broken note pays nothing.

#include "engine/audio/SoundDecoder.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/system/WorkerPool.h"

namespace engine {

class SoundCache {
public:
    // Queues the decoding on the shared worker pool; the first get takes it (decoding it
    // there if no worker has begun). A scene preloads its two dozen effects this way, so
    // building it stays quick.
    void prefetch(const std::string& name);

    // The decoded sound, or nullptr when the file is missing or undecodable (logged once).
    // The pointer stays valid for the cache's lifetime: the mixer plays straight from it.
    const Pcm* get(const std::string& name);

private:
    struct Entry {
        system::Pending<std::optional<Pcm>> pending;  // valid until the first get
        std::optional<Pcm> pcm;                   // nullopt: failed
    };
    std::unordered_map<std::string, Entry> sounds_;
};

}  // namespace engine
