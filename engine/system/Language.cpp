/*
 * Reduces a locale name to a bare language code and decides which name to reduce. An override held
 * in one process-wide optional wins; without it the environment is read afresh on each call, so
 * nothing is cached. Both go through languageOfLocale and are parsed alike.
 */
#include "engine/system/Language.h"

#include <cstdlib>
#include <string_view>

namespace engine::system {
namespace {

std::optional<std::string>& languageOverride() {
    static std::optional<std::string> language;
    return language;
}

// LANGUAGE is a priority list ("zh_CN:en"); its first non-empty entry is the one wanted.
std::string_view firstEntry(std::string_view list) {
    // For ":zh_CN:en" the first pass drops the empty entry before the colon and the second returns
    // "zh_CN".
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) return entry;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

// Every text, font and picture comes in these.
constexpr std::string_view kLanguages[] = {"en", "zh"};

// The view points into the environment's own storage, so it holds only until that variable
// changes.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 spellings use '-' ("zh-Hans").
    const std::size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and the whole name is kept; "_US" leaves nothing and so
    // becomes "en".
    const std::string_view language = locale.substr(0, end);
    if (language.empty() || language == "C" || language == "POSIX") return "en";
    std::string lower;
    for (const char c : language) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

std::string deviceLanguage() {
    if (const std::optional<std::string>& forced = languageOverride()) return languageOfLocale(*forced);
    std::string_view locale = firstEntry(environment("LANGUAGE"));
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Tested before each read, so a value already found is not overwritten by a later
        // variable.
        if (!locale.empty()) break;
        locale = environment(name);
    }
    return languageOfLocale(locale);
}

std::string unknownLanguage(std::string_view code) {
    const std::string language = languageOfLocale(code);
    std::string known;
    // "zh_TW" matches as "zh"; "fr" matches nothing and leaves `known` as "en, zh".
    for (const std::string_view k : kLanguages) {
        if (k == language) return {};
        (known += known.empty() ? "" : ", ") += k;
    }
    return "unknown language '" + std::string(code) + "' (the game speaks " + known + ")";
}

bool deviceLanguageIsChinese() { return deviceLanguage() == "zh"; }

void setLanguageOverride(std::optional<std::string> language) { languageOverride() = std::move(language); }

}  // namespace engine::system
