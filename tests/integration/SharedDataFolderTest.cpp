// Two copies of the game started at the same moment on one empty data folder, the way a player
// double-clicks twice: both use the one settings store, none is moved aside, none runs in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Process.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SharedDataFolder, TwoGamesStartedTogetherShareTheStore) {
    TempFolder temp;
    const std::string script = (temp / "script.txt").string();
    writeText(script, "tick 2\nquit\n");
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path data = temp / std::to_string(round);
        std::filesystem::create_directory(data);
        const std::string outputs[2] = {(temp / (std::to_string(round) + "-a.txt")).string(),
                                        (temp / (std::to_string(round) + "-b.txt")).string()};
        {
            Process a({STACCATO_BINARY, "--headless", "--data", data.string(), "--script", script}, {}, outputs[0]);
            Process b({STACCATO_BINARY, "--headless", "--data", data.string(), "--script", script}, {}, outputs[1]);
            ASSERT_TRUE(a.started() && b.started());
            EXPECT_TRUE(a.wait(std::chrono::seconds(60)));
            EXPECT_TRUE(b.wait(std::chrono::seconds(60)));
        }
        // Every way of not using the file (kept aside, in memory) says so on a line of its own.
        for (const std::string& output : outputs)
            EXPECT_EQ(readText(output).find("settings store"), std::string::npos) << readText(output);
        for (const std::string& name : TempFolder::namesIn(data))
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        EXPECT_EQ(engine::SqliteStore::open(data / "settings.sqlite")->readAsText("beginner_v4_12"), "false");
        if (HasFailure()) break;
    }
}

}  // namespace
