#pragma once
// A texture's pixels as the software renderer lends them: RGBA bytes, rows `pitch` bytes apart.

#include <cstdint>

namespace engine {

struct Texels {
    const std::uint8_t* pixels;
    int pitch, width, height;
};

}  // namespace engine
