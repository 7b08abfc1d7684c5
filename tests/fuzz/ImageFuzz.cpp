// Image file bytes through the decoder every texture comes from.

#include <cstdint>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Image::decode({data, size});
    return 0;
}
