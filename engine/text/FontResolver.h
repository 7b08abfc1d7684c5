#pragma once
// The game names its fonts as a phone would ("Arial-BoldMT", "STHeitiTC-Medium"); this finds
// the installed file that stands in for each, through fontconfig. Each name is looked up once.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/system/WorkerPool.h"

struct _FcConfig;

namespace engine {

struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0;  // the face inside a collection (.ttc)
    bool operator==(const FontFile&) const = default;
};

class FontResolver {
public:
    FontResolver();
    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

    // Unknown names, misspellings included, get the regular Arial-metric font. nullopt only
    // when fontconfig finds no font at all.
    std::optional<FontFile> fileFor(const std::string& fontName);
    // A font with Chinese glyphs, for text that the named font cannot show.
    std::optional<FontFile> chineseFile();

private:
    std::optional<FontFile> match(const std::string& pattern);
    // Null when fontconfig could not load (logged once).
    _FcConfig* config();

    system::Pending<_FcConfig*> loading_;  // valid until the first config()
    _FcConfig* config_ = nullptr;
    std::unordered_map<std::string, std::optional<FontFile>> byPattern_;
    std::unordered_map<std::string, std::optional<FontFile>> byName_;
};

}  // namespace engine
