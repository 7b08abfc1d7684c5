#include "engine/plist/BinaryStrings.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t headerSize = 8;  // "bplist00"
constexpr std::size_t trailerSize = 32;

std::uint64_t bigEndian(const std::uint8_t* p, std::size_t n) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value << 8 | p[i];
    return value;
}

// Where the zero units of one width start, so that asking whether a string holds one is a
// search rather than a scan: offset tables may name overlapping strings many times over.
class Zeros {
public:
    Zeros(std::span<const std::uint8_t> bytes, std::size_t end) {
        for (std::size_t i = 0; i < end; ++i) {
            if (bytes[i] != 0) continue;
            bytes_.push_back(i);
            if (i + 1 < end && bytes[i + 1] == 0) units_[i % 2].push_back(i);
        }
    }

    // Whether [start, start + count * width) holds a zero byte (width 1) or a zero unit that
    // starts on the string's own two-byte steps (width 2).
    bool within(std::size_t start, std::uint64_t count, std::size_t width) const {
        if (count == 0) return false;
        const std::vector<std::size_t>& places = width == 1 ? bytes_ : units_[start % 2];
        const auto first = std::lower_bound(places.begin(), places.end(), start);
        return first != places.end() && *first <= start + (count - 1) * width;
    }

private:
    std::vector<std::size_t> bytes_;
    std::vector<std::size_t> units_[2];  // by the parity of where they start
};

}  // namespace

bool binaryPlistStringsAreClean(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < headerSize + trailerSize) return false;
    const std::uint8_t* trailer = bytes.data() + bytes.size() - trailerSize;
    const std::size_t offsetSize = trailer[6];
    const std::uint64_t objects = bigEndian(trailer + 8, 8);
    const std::uint64_t table = bigEndian(trailer + 24, 8);
    const std::size_t tableEnd = bytes.size() - trailerSize;
    if (offsetSize == 0 || offsetSize > 8 || table < headerSize || table >= tableEnd) return false;
    if (objects == 0 || objects > (tableEnd - table) / offsetSize) return false;

    // Objects lie between the header and the offset table; libplist reads none beyond.
    const std::size_t end = static_cast<std::size_t>(table);
    const Zeros zeros(bytes, end);
    for (std::uint64_t i = 0; i < objects; ++i) {
        const std::uint64_t at = bigEndian(bytes.data() + end + i * offsetSize, offsetSize);
        if (at < headerSize || at >= end) return false;
        const std::uint8_t marker = bytes[at];
        const std::uint8_t type = marker & 0xF0;
        if (type != 0x50 && type != 0x60) continue;  // ASCII and UTF-16 strings
        std::size_t p = static_cast<std::size_t>(at) + 1;
        std::uint64_t count = marker & 0x0F;
        if (count == 0x0F) {  // the length follows as an integer object
            if (p >= end || (bytes[p] & 0xF0) != 0x10) return false;
            const std::size_t n = std::size_t{1} << (bytes[p] & 0x0F);
            ++p;
            if (n > 8 || n > end - p) return false;
            count = bigEndian(bytes.data() + p, n);
            p += n;
        }
        const std::size_t width = type == 0x50 ? 1 : 2;
        if (count > (end - p) / width) return false;
        if (zeros.within(p, count, width)) return false;
    }
    return true;
}

}  // namespace engine
