#include "engine/files/WritableFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/log/LogCapture.h"
#include "tests/support/SavedVariable.h"
#include "tests/support/TempFolder.h"

namespace {

namespace files = engine::files;

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(WritableFolder, DefaultFollowsXdgDataHomeElseHome) {
    const SavedVariable xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/data/xdg/staccato");

    // The XDG base-directory rules say a relative value is to be ignored.
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/home/player/.local/share/staccato");

    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/home/player/.local/share/staccato");

    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/home/player/.local/share/staccato");
}

TEST(WritableFolder, IsCreatedOnFirstUse) {
    TempFolder temp;
    files::setWritableFolder(temp / "deep" / "data");
    EXPECT_FALSE(std::filesystem::exists(temp / "deep"));
    EXPECT_EQ(files::writableFolder(), temp / "deep" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "deep" / "data"));
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
    TempFolder temp;
    writeText(temp / "screenshot.png", "the old picture, longer than the new one");
    EXPECT_TRUE(files::writeFileAtomically(temp / "screenshot.png", bytesOf("new")));
    EXPECT_EQ(readText(temp / "screenshot.png"), "new");
    EXPECT_EQ(temp.names(), std::vector<std::string>{"screenshot.png"});

    EXPECT_TRUE(files::writeFileAtomically(temp / "fresh.bin", bytesOf("")));
    EXPECT_EQ(readText(temp / "fresh.bin"), "");
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"fresh.bin", "screenshot.png"}));
}

TEST(WriteFileAtomically, FailsWithAnErrorLineAndRemovesTheTemporary) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "taken" / "inside");
    CapturedLines captured;

    // A file cannot be renamed over a folder that is not empty.
    EXPECT_FALSE(files::writeFileAtomically(temp / "taken", bytesOf("bytes")));
    EXPECT_EQ(temp.names(), std::vector<std::string>{"taken"});

    EXPECT_FALSE(files::writeFileAtomically(temp / "no-such-folder" / "x.png", bytesOf("bytes")));
    EXPECT_EQ(temp.names(), std::vector<std::string>{"taken"});

    EXPECT_EQ(captured.containing("cannot write"), 2);
}

}  // namespace
