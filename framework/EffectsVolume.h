#pragma once
// How loud the effects play: the percentage the settings page's Volume row keeps in
// "effectsVolume", whatever the sound mode. The window's M key mutes on top of it.

// The stored volume, within 0 to 100 (a stored value outside is taken as the nearer end).
int storedVolume();
// The sound plays at the stored volume from now on.
void applyStoredVolume();
// `percent` one step of 10 up (step > 0) or down, within 0 to 100; with `wrap`, a step past
// either end comes round to the other.
int steppedVolume(int percent, int step, bool wrap);
