/*
 * Checks how the device language is derived from the locale variables of the process and from an
 * override set in code. Both outlast a single test, so the fixture saves and clears them before
 * each test and restores the variables afterwards. The tests then set just the variables they need
 * and ask for the language again, which works because a change takes effect at the next call.
 */
#include "engine/system/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

namespace sys = engine::system;

// The position links each name to its slot in saved_ and in the values of a table row, so the
// order must match the first four fields of Environment.
constexpr const char* localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Each test starts with no locale variables set and gets the originals back afterwards.
class Language : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            if (const char* value = std::getenv(localeVariables[i])) saved_[i] = value;
            unsetenv(localeVariables[i]);
        }
        sys::setLanguageOverride(std::nullopt);
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            // A variable that was set but empty is restored as empty, while one that was absent is
            // removed again.
            if (saved_[i]) setenv(localeVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(localeVariables[i]);
        }
        sys::setLanguageOverride(std::nullopt);
    }

private:
    std::optional<std::string> saved_[4];
};

// nullptr stands for a variable that is not set, "" for one that is set but empty.
struct Environment {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

TEST_F(Language, ComesFromTheFirstLocaleVariableSet) {
    // An empty variable counts as not set: with LC_ALL "" the answer comes from LC_MESSAGES.
    // LANGUAGE is a list, and its first entry that is not empty decides, so ":fr_FR" gives fr. The
    // C and POSIX locales, and no locale at all, give en.
    const Environment table[] = {
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, nullptr, "zh_TW", "zh"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "de_DE@euro", "de"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {"zh_CN:en", nullptr, nullptr, "en_US.UTF-8", "zh"},
        {"en_GB:zh_CN", nullptr, nullptr, "zh_CN.UTF-8", "en"},
        {":fr_FR", nullptr, nullptr, "en_US.UTF-8", "fr"},
        {"", nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "zh"},
        {nullptr, "", "zh_HK.UTF-8", "en_US.UTF-8", "zh"},
        {nullptr, nullptr, nullptr, "ZH_cn", "zh"},
    };
    for (const Environment& row : table) {
        const char* values[] = {row.language, row.lcAll, row.lcMessages, row.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i]) setenv(localeVariables[i], values[i], 1);
            else unsetenv(localeVariables[i]);
        }
        const std::string where = std::string("LANGUAGE=") + (row.language ? row.language : "-") +
                                  " LC_ALL=" + (row.lcAll ? row.lcAll : "-") +
                                  " LC_MESSAGES=" + (row.lcMessages ? row.lcMessages : "-") +
                                  " LANG=" + (row.lang ? row.lang : "-");
        EXPECT_EQ(sys::deviceLanguage(), row.expected) << where;
        EXPECT_EQ(sys::deviceLanguageIsChinese(), std::string(row.expected) == "zh") << where;
    }
}

TEST_F(Language, AnOverrideWinsOverTheEnvironment) {
    setenv("LANG", "en_US.UTF-8", 1);
    sys::setLanguageOverride("zh_CN");
    EXPECT_EQ(sys::deviceLanguage(), "zh");
    EXPECT_TRUE(sys::deviceLanguageIsChinese());

    // The environment now says the opposite of the override, so the answer cannot come from it by
    // chance.
    setenv("LANG", "zh_CN.UTF-8", 1);
    sys::setLanguageOverride("en");
    EXPECT_FALSE(sys::deviceLanguageIsChinese());

    sys::setLanguageOverride(std::nullopt);
    // With the override gone, the LANG set last counts again.
    EXPECT_TRUE(sys::deviceLanguageIsChinese());
}

}  // namespace
