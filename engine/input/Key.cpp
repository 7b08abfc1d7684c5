/*
 * Tests a key's name against one name or a list.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool Key::is(std::string_view other) const {
    // Passing both ends makes names of differing lengths unequal; the unsigned cast keeps tolower
    // defined for negative chars.
    return std::equal(name_.begin(), name_.end(), other.begin(), other.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool Key::isAnyOf(std::initializer_list<std::string_view> names) const {
    return std::any_of(names.begin(), names.end(), [this](std::string_view n) { return is(n); });
}

}  // namespace engine
