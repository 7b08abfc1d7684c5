#pragma once
// Sound for the headless driver and for machines without an audio device: nothing is heard,
// but files are decoded exactly as in the window build (so a missing or broken file fails the
// same way) and every effect that would have sounded is written down for tests to read.

#include "engine/audio/Audio.h"
#include "engine/audio/SoundCache.h"

#include <string>
#include <vector>

namespace engine {

class HeadlessAudio : public Audio {
public:
    void preload(const std::string& name) override;
    // Records the name unless the file is missing or undecodable. An effect started while
    // paused is recorded too: the window build starts it paused, to sound on resumeAll.
    void play(const std::string& name) override;
    void pauseAll() override {}
    void resumeAll() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopAll() override {}

    // The names played since the last call, oldest first; the record starts empty again. An
    // effect played below full volume carries its level: "25.mp3@50%" (muted: "@0%").
    std::vector<std::string> takePlayed();

protected:
    void levelChanged(float) override {}

private:
    SoundCache cache_;
    std::vector<std::string> played_;
};

}  // namespace engine
