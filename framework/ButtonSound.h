#pragma once
// What a button sounds like, on every screen that has buttons.

// One of the 21 piano notes at random.
void playRandomNote();

// Sound mode 1: a random piano note; 2: the click; any other mode: nothing.
void playButtonSound(int soundMode);
