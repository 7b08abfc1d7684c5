/*
 * Compares key names without regard to case, and looks up what a key stands for in one table
 * shared by the whole process. The table is filled through standFor and read by each later
 * comparison whose names differ.
 */
#include "engine/input/Key.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace engine {

namespace {

std::string lower(std::string_view s) {
    std::string out;
    // Through unsigned char, because tolower is undefined for negative values other than EOF.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// By the lower-case name.
std::map<std::string, std::vector<std::string>>& standsFor() {
    static std::map<std::string, std::vector<std::string>> table;
    return table;
}

}  // namespace

std::optional<int> Key::codeOf(const std::string& name) {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return static_cast<int>(code);
}

std::string Key::nameOf(int code) { return SDL_GetKeyName(static_cast<SDL_Keycode>(code)); }

void Key::standFor(const std::string& name, std::vector<std::string> keys) { standsFor()[lower(name)] = std::move(keys); }

// After standFor("Pad a", {"Return"}), the key "PAD A" is "return", but "Return" is not "Pad a".
// Only one step is followed: what "Return" itself stands for is not looked up.
bool Key::is(std::string_view other) const {
    if (sameName(name_, other)) return true;
    const auto& table = standsFor();
    if (table.empty()) return false;
    const auto it = table.find(lower(name_));
    return it != table.end() &&
           std::any_of(it->second.begin(), it->second.end(), [&](const std::string& k) { return sameName(k, other); });
}

bool Key::isAnyOf(std::initializer_list<std::string_view> names) const {
    return std::any_of(names.begin(), names.end(), [this](std::string_view n) { return is(n); });
}

}  // namespace engine
