#pragma once
// Decoded effects by content name. Each name is decoded at most once, whether it worked or
// not: a failed name is remembered, so a game that keeps tapping a broken note pays nothing.

#include "engine/audio/SoundDecoder.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class SoundCache {
public:
    // The decoded sound, or nullptr when the file is missing or undecodable (logged once).
    // The pointer stays valid for the cache's lifetime: the mixer plays straight from it.
    const Pcm* get(const std::string& name);

private:
    std::unordered_map<std::string, std::optional<Pcm>> sounds_;  // nullopt: failed
};

}  // namespace engine
