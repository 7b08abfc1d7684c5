/*
 * Plays a button's sound: the sound mode picks a random piano note, the click or silence, and a
 * note's index is logged before it plays.
 */
#include "framework/ButtonSound.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/scene/Director.h"
#include "framework/Random.h"
#include "framework/Songs.h"

void playRandomNote() {
    const int i = getRandomNumber(0, 21);
    engine::log::write("!!!!  %d  !!!!", i);
    engine::Director::instance().audio().play(noteFile(pianoNoteForIndex(i)));
}

void playButtonSound(int soundMode) {
    if (soundMode == 1) playRandomNote();
    else if (soundMode == 2) engine::Director::instance().audio().play("click.mp3");
}
