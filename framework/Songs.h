#pragma once
// The songs a run plays, one note per correct tap.

#include <string>

struct Song {
    const char* file;      // property list of note numbers under "1", "2", ...
    int wrap;              // the cursor starts over at 1 when it reaches this
    const char* logTitle;
};

// Index 0 to 10; any other index is the last song.
const Song& songAt(int index);

// The note number a song gives for a key; 0 (a file that does not exist, so silence) when
// the key is missing or not a number.
int noteOf(const Song& song, int key);

// "23.mp3" for note 23.
std::string noteFile(int note);

// The piano note a button plays for index 0 to 20: "11.mp3" to "17.mp3", "21.mp3" ...
int pianoNoteForIndex(int index);
