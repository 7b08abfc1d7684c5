#pragma once
// The player's own songs: a Standard MIDI File's melody written as a song of the game into the
// data folder's songs/, as N.plist (N the song's number: 12, 13, ... in the order of import).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/midi/MidiFile.h"
#include "framework/Songs.h"

inline constexpr int kMinSongNotes = 8;

struct ImportChoice {
    std::optional<std::string> title;  // else the file's track name, else the file's name
    std::optional<int> track;          // 1 = the file's first track; else the one with most notes
};

struct ImportedSong {
    int number;
    std::string title;
    int notes;
};

// The melody of a file as note numbers (100 + the MIDI key): the chosen track's note-ons in
// time, the highest where several start together, drums (channel 10) left out, each moved by
// octaves into keys 36 to 96. nullopt with `fault` for a track that is not there, or a melody
// of fewer than kMinSongNotes or more than kMaxSongNotes notes.
std::optional<std::vector<int>> melodyOf(const engine::midi::File& file, std::optional<int> track, std::string& fault);

// Reads `midi` and writes its song, atomically, as the next number in ownSongsFolder() (at
// most kMaxOwnSongs of them). On any fault nothing is written and `fault` says what is wrong.
std::optional<ImportedSong> importSong(const std::filesystem::path& midi, const ImportChoice& choice, std::string& fault);

// At start: every MIDI file dropped into the songs folder is imported (one log line each);
// the original stays beside its song, renamed N.mid.
void importDroppedSongs();
