#pragma once
// A short, quiet line on a result panel that says a button did its work ("Picture saved to
// ..."), for a player who plays with the sound off: a small text on a dim strip that fades
// after a second and a half.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Where a panel's note stands, in the coordinates of the layer that holds the panel.
struct NotePlace {
    engine::Vec2 at;
    float rotation = 0;
    int z = 11;
    float maxWidth = 600;  // a longer text shrinks to this
};

// Adds the note to `layer`, tagged `tag`, in place of an earlier one with that tag (a second
// press puts a fresh note in its place), and lets it fade and go by itself.
void showPanelNote(engine::Node& layer, int tag, const std::string& text, const NotePlace& place);

// `file` for a person to read: the home folder as "~".
std::string shownPath(const std::string& file);

// `lead`, and under it `file` as shownPath gives it, its middle elided where the line would
// not fit the note at the note's own size.
std::string noteWithPath(const std::string& lead, const std::string& file, const NotePlace& place);
