#pragma once
// The 21 cells of the menu's mode grid (20 modes and Back), and how each one looks.

#include <array>

// In the launcher's hit-test order: a touch on an edge that two cells share goes to the one
// that comes first here.
enum class ModeCell {
    Classic, Arcade, Zen, Crazy, Flappy, Race, Relay, Rush, Reverse, Side, Frozen,
    Triple, Lightning, Double, Multiplayer, UpDown, Heartbeat, Running, Back, Amazing, Colorful,
};
inline constexpr int kModeCellCount = 21;

enum class CellShade { Black, White, Colorful };

struct ModeCellLook {
    ModeCell cell;
    int column;            // 0 to 2 from the left
    int row;               // 0 to 6 from the bottom
    CellShade shade;
    const char* english;
    float englishSize;     // the Chinese texts are all of one size
    const char* chinese;
    const char* picture;   // a 160 x 284 picture that fills the cell, or null
};

// Indexed by ModeCell.
const std::array<ModeCellLook, kModeCellCount>& modeCellLooks();

inline const ModeCellLook& lookOf(ModeCell cell) { return modeCellLooks()[static_cast<int>(cell)]; }

// The cells that carry a new badge while their mode has not been opened, with the mode
// number of the flag, in the order the menu reads the flags.
struct BadgedCell {
    ModeCell cell;
    int mode;
};
inline constexpr std::array<BadgedCell, 5> kBadgedCells{{
    {ModeCell::Running, 16},
    {ModeCell::Side, 18},
    {ModeCell::Heartbeat, 19},
    {ModeCell::UpDown, 20},
    {ModeCell::Lightning, 12},
}};
