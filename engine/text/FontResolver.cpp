#include "engine/text/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr const char* kRegular = "Arial";
constexpr const char* kNarrow = "Arial Narrow";
constexpr const char* kChinese = "sans-serif:lang=zh-cn";

// fontconfig patterns for the names the game uses, lower-cased. Liberation Sans has Arial's
// metrics and fontconfig answers for "Arial" with it, so layouts measured on a phone hold;
// Liberation Sans Narrow stands in for Arial Narrow the same way.
struct KnownFont {
    const char* name;
    const char* pattern;
};
constexpr KnownFont kKnownFonts[] = {
    {"arial", kRegular},
    {"arialmt", kRegular},
    {"arial-boldmt", "Arial:weight=bold"},
    {"arialnarrow", kNarrow},
    {"stheititc-medium", kChinese},
};

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// Reading fontconfig's configuration and font lists takes a few milliseconds; a worker does
// it while the caller gets on with building the screen that will first ask for a font.
FontResolver::FontResolver()
    : loading_(system::WorkerPool::shared().submit(system::WorkerPool::Priority::Soon,
                                                   [] { return FcInitLoadConfigAndFonts(); })) {}

FontResolver::~FontResolver() {
    if (_FcConfig* c = config()) FcConfigDestroy(c);
}

_FcConfig* FontResolver::config() {
    if (loading_.valid()) {
        config_ = loading_.take();
        if (!config_) log::error("fontconfig could not load its configuration; text will not show");
    }
    return config_;
}

std::optional<FontFile> FontResolver::fileFor(const std::string& fontName) {
    if (auto found = byName_.find(fontName); found != byName_.end()) return found->second;
    const std::string key = lowerCase(fontName);
    const char* pattern = kRegular;
    for (const KnownFont& known : kKnownFonts)
        if (key == known.name) pattern = known.pattern;
    std::optional<FontFile> file = match(pattern);
    if (!file) log::errorOnce("font:" + fontName, "no installed font for %s", fontName.c_str());
    byName_.emplace(fontName, file);
    return file;
}

std::optional<FontFile> FontResolver::chineseFile() {
    std::optional<FontFile> file = match(kChinese);
    if (!file) log::errorOnce("font:chinese", "no installed font with Chinese glyphs");
    return file;
}

std::optional<FontFile> FontResolver::match(const std::string& patternText) {
    _FcConfig* config = this->config();
    if (!config) return std::nullopt;
    if (auto found = byPattern_.find(patternText); found != byPattern_.end()) return found->second;

    std::optional<FontFile> result;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()))) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult outcome = FcResultNoMatch;
        if (FcPattern* matched = FcFontMatch(config, pattern, &outcome)) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(matched, FC_FILE, 0, &file) == FcResultMatch && file) {
                if (FcPatternGetInteger(matched, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
                result = FontFile{reinterpret_cast<const char*>(file), index};
            }
            FcPatternDestroy(matched);
        }
        FcPatternDestroy(pattern);
    }
    byPattern_.emplace(patternText, result);
    return result;
}

}  // namespace engine
