#pragma once
#include "engine/base/Color.h"

// The colour of the dark tiles for a stored colour number; any number outside 0 to 11 gives
// the default (30,30,30).
engine::Color4B tileColour(int number);
