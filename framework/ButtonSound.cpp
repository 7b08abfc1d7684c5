/*
 * Turns a sound mode into a sound, or into silence for a mode other than 1 and 2; the overloads
 * without an audio argument look up the Director's audio at each call and forward to the others.
 */
#include "framework/ButtonSound.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/scene/Director.h"
#include "framework/Random.h"
#include "framework/Songs.h"

void playRandomNote(engine::Audio& audio) {
    const int i = getRandomNumber(0, 21);
    engine::log::write("!!!!  %d  !!!!", i);
    audio.play(noteFile(pianoNoteForIndex(i)));
}

void playRandomNote() { playRandomNote(engine::Director::instance().audio()); }

void playButtonSound(engine::Audio& audio, int soundMode) {
    if (soundMode == 1) playRandomNote(audio);
    else if (soundMode == 2) audio.play("click.mp3");
}

void playButtonSound(int soundMode) { playButtonSound(engine::Director::instance().audio(), soundMode); }
