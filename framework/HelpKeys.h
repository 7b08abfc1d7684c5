#pragma once
// The line of keys under a help panel: a strip of the panel's grey below its foot, which shows
// and hides with the panel, and the keys on it in the player's language.

#include "framework/KeyColumns.h"

namespace engine {
class ColorRect;
}  // namespace engine

void addKeysStrip(engine::ColorRect& panel, const KeyHint& keys, bool chinese);
