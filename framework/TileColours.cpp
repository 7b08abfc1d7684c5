/*
 * Looks a tile colour up by number in a fixed table of opaque colours.
 */
#include "framework/TileColours.h"

#include <array>

engine::Color4B tileColour(int number) {
    static constexpr std::array<engine::Color4B, 12> table{{
        {30, 30, 30, 255},  {240, 97, 1, 255},  {240, 126, 1, 255}, {240, 189, 1, 255},
        {187, 227, 0, 255}, {0, 215, 11, 255},  {0, 227, 225, 255}, {0, 139, 235, 255},
        {49, 53, 225, 255}, {96, 23, 228, 255}, {164, 0, 230, 255}, {235, 0, 148, 255},
    }};
    // The range test precedes the unsigned cast, so -1 ends at entry 0 rather than far outside.
    if (number < 0 || number >= static_cast<int>(table.size())) return table[0];
    return table[static_cast<std::size_t>(number)];
}
