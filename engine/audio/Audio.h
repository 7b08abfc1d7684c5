#pragma once
// What the game may ask of sound: short effects played by file name. No background music is
// used, but pausing it is part of going to the background.

#include <algorithm>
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

    // How loud every effect plays, those sounding and those to come: 0 silent to 1 as
    // recorded (clamped). Muting silences them and keeps the volume for unmuting.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }
    // What effects play at now: the volume, or 0 while muted.
    float level() const { return muted_ ? 0 : volume_; }

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopAll() = 0;

protected:
    // Told each time level() changes.
    virtual void levelChanged(float level) = 0;

private:
    float volume_ = 1;
    bool muted_ = false;
};

inline void Audio::setVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    levelChanged(level());
}

inline void Audio::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    levelChanged(level());
}

}  // namespace engine
