#pragma once
// What the game may ask of sound: short effects played by file name. No background music is
// used, but pausing it is part of going to the background.

#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    // Decodes the file into memory; a second preload of the same name costs nothing.
    virtual void preload(const std::string& name) = 0;

    // Plays an effect (decoding it first if it was not preloaded). A missing or undecodable
    // file is logged once and plays nothing. Effects overlap; they never cut each other off.
    virtual void play(const std::string& name) = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopAll() = 0;
};

}  // namespace engine
