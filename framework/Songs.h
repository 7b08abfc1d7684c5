#pragma once
// The songs a run plays, one note per correct tap: the eleven of the game, then the player's
// own (imported from MIDI files into the data folder's songs/, as N.plist).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Audio;
class PlistDictionary;
class Store;
}

struct Song {
    std::string file;      // property list of note numbers under "1", "2", ...
    int wrap;              // the cursor starts over at 1 when it reaches this
    std::string logName;         // the log's name for it ("~~~name~~~" when a run picks it)
    std::string title, titleZh;  // the tune the file holds, as the song row shows it
    // A song of the player's own, read when its folder was listed; the game's are read by name.
    std::shared_ptr<const engine::PlistDictionary> notes;

    std::string logTitle() const { return "~~~" + logName + "~~~"; }
};

// Index 0 to 10 the game's songs, song number N of the player's own at index N - 1; any other
// index is the game's last song.
const Song& songAt(int index);

// The note number a song gives for a key; 0 (a file that does not exist, so silence) when
// the key is missing or not a number.
int noteOf(const Song& song, int key);

// "23.mp3" for note 23.
std::string noteFile(int note);

// The piano note a button plays for index 0 to 20: "11.mp3" to "17.mp3", "21.mp3" ...
int pianoNoteForIndex(int index);

// Song numbers as "songNumber" stores them: 0 a song drawn for each run, 1 to 11 the game's,
// 12 and up the player's own, in the order they were imported.
inline constexpr int kFirstOwnSong = 12;
// Bounds on the player's own songs: how many, and how long each.
inline constexpr int kMaxOwnSongs = 1000;
inline constexpr int kMaxSongNotes = 5000;
// Every number the song row offers, in its order.
std::vector<int> songNumbers();

// The song a run plays (its index for songAt): the stored choice when it names a song, else
// one drawn from the first `drawFrom` of the game's (drawn in both cases, so the other draws
// of a seed do not depend on the choice). Logs "!!numMusic" and preloads the notes
// of a song of the player's own (the game's are preloaded by every mode), the choice read from
// the run's `store` and the notes preloaded on its `audio`.
int songForRun(engine::Store& store, engine::Audio& audio, int drawFrom = 11);

// A title fit to show and to store: valid UTF-8 (bytes that are not are read as Latin-1), no
// control characters, at most 40 characters; empty when nothing is left.
std::string cleanTitle(const std::string& raw);

// The folder of the player's songs, and a fresh reading of it (after an import).
std::filesystem::path ownSongsFolder();
void rereadOwnSongs();
