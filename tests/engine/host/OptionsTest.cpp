/*
 * Checks how command-line arguments become Options. parse() returns an empty optional for a line
 * it refuses and puts the reason in `error`, so the tests look at both.
 */
#include <gtest/gtest.h>

#include "engine/host/Options.h"

using namespace engine;

TEST(Options, ParsesWhatTheDriverAndTheWindowTake) {
    std::string error;
    auto o = Options::parse({"--headless", "--seed", "42", "--data", "/tmp/x", "--script", "s.txt", "--lang", "zh", "--log"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->log);
    EXPECT_EQ(o->seed, 42);
    EXPECT_EQ(o->dataFolder, "/tmp/x");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->language, "zh");
}

TEST(Options, RecordsInBothHostsAndReplaysInTheWindow) {
    std::string error;
    // Recording is allowed with and without --headless; a replay is tried in the window alone,
    // since the next test has it refused with --headless.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--record", "r.txt"}, {"--headless", "--record", "r.txt", "--script", "s.txt"}}) {
        auto o = Options::parse(args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->record, "r.txt");
    }
    auto o = Options::parse({"--replay", "r.txt", "--lang", "zh"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->replay, "r.txt");
}

TEST(Options, RefusesWhatItDoesNotKnow) {
    // Some lack a value or have one with letters after the number. Others hold good options in a
    // bad company: --script without --headless, or --replay together with --headless or --record.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"}, {"--seed", "12x"}, {"--fast"}, {"--script", "a.txt"}, {"--data"}, {"--record"},
        {"--replay", "r.txt", "--headless"}, {"--replay", "r.txt", "--record", "s.txt"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Options::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The same check as a script's `lang` line: the refusal names the languages there are.
TEST(Options, RefusesALanguageTheGameDoesNotSpeak) {
    std::string error;
    EXPECT_FALSE(Options::parse({"--lang", "xx"}, error));
    EXPECT_EQ(error, "--lang: unknown language 'xx' (the game speaks en, zh)");
    // A regional code passes although the list names just "zh".
    EXPECT_TRUE(Options::parse({"--lang", "zh_TW"}, error)) << error;
}
