#pragma once
// What a button sounds like, on every screen that has buttons.

namespace engine {
class Audio;
}

// One of the 21 piano notes at random, on `audio` or the host's.
void playRandomNote(engine::Audio& audio);
void playRandomNote();

// Sound mode 1: a random piano note; 2: the click; any other mode: nothing.
void playButtonSound(engine::Audio& audio, int soundMode);
void playButtonSound(int soundMode);
