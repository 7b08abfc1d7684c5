#pragma once
// The device language, which picks the English or the Chinese texts, fonts and images.

#include <optional>
#include <string>
#include <string_view>

namespace engine::system {

// The language part of the OS locale, lower case: "zh" for "zh_CN.UTF-8", "en" for "en_US".
// Looks at the first non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG,
// as gettext does; "C", "POSIX" or nothing at all count as "en".
std::string deviceLanguage();

bool deviceLanguageIsChinese();

// Replaces what the environment says (the driver's --lang option, tests); nullopt returns to
// the environment. The override is read the same way as a locale name ("zh_TW" gives "zh").
void setLanguageOverride(std::optional<std::string> language);

// The language part of one locale name, as deviceLanguage() reads it.
std::string languageOfLocale(std::string_view locale);

// Why `code`, given by hand (--lang, a `lang` line), names no language the game speaks:
// empty when it does ("zh", "zh_TW", "en"), else a line naming the ones there are.
std::string unknownLanguage(std::string_view code);

}  // namespace engine::system
