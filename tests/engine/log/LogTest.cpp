/*
 * Checks the process-wide log: which lines are written, how they are formatted and where they go.
 * The switch, the sink and the keys errorOnce has seen are shared by the whole program, so each
 * test sets the switch it depends on and leaves it off, and the sink is removed again at the end.
 * Most tests collect lines through CapturedLines; one reads stderr.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/log/LogCapture.h"

namespace {

namespace log = engine::log;

// The default is decided once per process, so each case runs in a fresh copy of this program.
TEST(LogDeathTest, EnvironmentDecidesWhetherDeveloperLinesAreOn) {
    // The threadsafe style starts the program anew for each death test, where the default is still
    // undecided. A plain fork would inherit a decision made by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the answer out of the child: 0 means enabled, 1 means not. The
    // environment is changed in the child only.
    EXPECT_EXIT(
        {
            setenv("STACCATO_LOG", "1", 1);
            std::exit(log::isEnabled() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            setenv("STACCATO_LOG", "0", 1);
            std::exit(log::isEnabled() ? 0 : 1);
        },
        testing::ExitedWithCode(1), "");
#ifdef STACCATO_DEBUG_LOG
    // An exit code and not a flag: 0 says that developer lines are on by default in this build.
    const int buildDefault = 0;
#else
    const int buildDefault = 1;
#endif
    EXPECT_EXIT(
        {
            unsetenv("STACCATO_LOG");
            std::exit(log::isEnabled() ? 0 : 1);
        },
        testing::ExitedWithCode(buildDefault), "");
}

TEST(Log, DeveloperLinesOnlyWhileEnabled) {
    CapturedLines captured;
    log::setEnabled(false);
    log::write("hidden %d", 1);
    EXPECT_TRUE(captured.lines.empty());

    log::setEnabled(true);
    EXPECT_TRUE(log::isEnabled());
    log::write("!!! POSX : %.3f POSY : %.3f !!!", 12.5, 100.0);
    log::setEnabled(false);
    EXPECT_EQ(captured.lines, std::vector<std::string>{"!!! POSX : 12.500 POSY : 100.000 !!!"});
}

TEST(Log, ErrorLinesAreAlwaysWritten) {
    CapturedLines captured;
    log::setEnabled(false);
    log::error("missing content file: %s", "foo.png");
    EXPECT_EQ(captured.lines, std::vector<std::string>{"missing content file: foo.png"});
}

TEST(Log, ErrorOnceRemembersItsKey) {
    // The key decides, not the text: a is written once, with i = 0, and "first kind again" is
    // dropped although its words are new.
    const std::string a = freshName("key"), b = freshName("key");
    CapturedLines captured;
    for (int i = 0; i < 3; ++i) log::errorOnce(a, "first kind %d", i);
    log::errorOnce(b, "second kind");
    log::errorOnce(a, "first kind again");
    EXPECT_EQ(captured.lines, (std::vector<std::string>{"first kind 0", "second kind"}));
}

// Text outside ASCII must come through byte for byte, both in the format itself, with its
// full-width colon, and in an argument.
TEST(Log, ChineseTextPassesThroughUnchanged) {
    CapturedLines captured;
    log::setEnabled(true);
    log::write("~~摸到了~~");
    log::write("%s：%d", "最佳", 42);
    log::setEnabled(false);
    EXPECT_EQ(captured.lines, (std::vector<std::string>{"~~摸到了~~", "最佳：42"}));
}

TEST(Log, LongLinesAreNotCut) {
    CapturedLines captured;
    // The closing bar shows that the end of the line arrived, which a fixed buffer shorter than
    // 5001 characters would have cut off.
    const std::string text(5000, 'x');
    log::error("%s|", text.c_str());
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0], text + "|");
}

// On stderr an error gains the prefix "error: " and each line a newline, while a sink receives the
// bare text. Developer lines get no prefix.
TEST(Log, WithoutASinkLinesGoToStderr) {
    log::setSink(nullptr);
    log::setEnabled(false);
    testing::internal::CaptureStderr();
    log::write("not shown");
    log::error("shown %s", "always");
    log::setEnabled(true);
    log::write("~~摸到了~~");
    log::setEnabled(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: shown always\n~~摸到了~~\n");
}

// The sink logs while it is itself being called, so the log must not hold a plain lock around that
// call. The size check stops it after one nested line; without it the sink would call itself
// endlessly.
TEST(Log, ASinkMayLogInTurn) {
    std::vector<std::string> lines;
    log::setSink([&](std::string_view line) {
        lines.emplace_back(line);
        if (lines.size() == 1) log::error("from the sink");
    });
    log::error("outer");
    // The sink refers to the local lines, so it has to be removed before they go out of scope.
    log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"outer", "from the sink"}));
}

}  // namespace
