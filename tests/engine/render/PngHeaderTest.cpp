/*
 * Checks that readPngSize() takes the size from a real PNG and gives nothing for a damaged one.
 * Each damage case starts from a freshly saved 4 x 4 picture and alters its bytes in place, so a
 * refusal comes from that one change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PngHeader.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and need a void
// function. The bytes are in memory before the folder object goes.
std::vector<std::uint8_t> pngOf(const Image& image) {
    TempFolder folder;
    EXPECT_TRUE(image.savePng(folder / "image.png"));
    std::ifstream in(folder / "image.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PngHeader, GivesTheSizeOfARealFile) {
    EXPECT_EQ(readPngSize(pngOf(filledImage(37, 5, {1, 2, 3, 255}))), (PngSize{37, 5}));
}

struct Damage {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>& file);
};

class DamagedPng : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPng, GivesNoSize) {
    std::vector<std::uint8_t> file = pngOf(filledImage(4, 4, {9, 9, 9, 255}));
    GetParam().apply(file);
    EXPECT_EQ(readPngSize(file), std::nullopt);
}

// PNG stores the width big-endian at byte 16, after 8 bytes of signature, 4 of chunk length and 4
// of chunk type. 0x80000000 is written as 80 00 00 00.
void setWidth(std::vector<std::uint8_t>& f, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) f[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
}

// Index 12 is the first letter of the first chunk's type, and the last byte belongs to the
// checksum of IEND. Dropping 20 bytes removes the 12-byte IEND chunk and 8 bytes before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPng,
    ::testing::Values(Damage{"empty", [](auto& f) { f.clear(); }},
                      Damage{"not_a_png", [](auto& f) { f.assign(60, 'x'); }},
                      Damage{"signature", [](auto& f) { f[1] = 'Q'; }},
                      Damage{"first_chunk_not_the_header", [](auto& f) { f[12] = 'X'; }},
                      Damage{"cut_short", [](auto& f) { f.resize(f.size() - 20); }},
                      Damage{"no_end_chunk", [](auto& f) { f.back() ^= 0xFF; }},
                      Damage{"width_zero", [](auto& f) { setWidth(f, 0); }},
                      Damage{"width_beyond_an_int", [](auto& f) { setWidth(f, 0x80000000u); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
