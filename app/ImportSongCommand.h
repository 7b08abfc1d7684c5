#pragma once
// staccato --import-song FILE.mid [--title TEXT] [--track N] [--data DIR]: a MIDI file made a
// song of the player's own, without starting the game.

#include <string>
#include <vector>

// True when the command line asks for an import.
bool isImportSongCommand(const std::vector<std::string>& args);

// Runs the import: prints "imported as song N: TITLE (K notes)" and returns 0, or writes one
// line naming the file and its fault and returns 2 (nothing written).
int runImportSongCommand(const std::vector<std::string>& args, const std::string& program);
