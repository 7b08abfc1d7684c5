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

TEST(Options, RefusesWhatItDoesNotKnow) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"}, {"--seed", "12x"}, {"--fast"}, {"--script", "a.txt"}, {"--data"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Options::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
