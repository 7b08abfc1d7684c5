#pragma once
// The modes by the names a player reads in their folders and in their replays' files
// (replays/arcade.txt).

#include <string>
#include <vector>

// Of mode `number` (Classic is 1); empty for a number no mode has.
std::string modeName(int number);

// Every mode's, by number.
std::vector<std::string> modeNames();
