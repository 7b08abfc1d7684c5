/*
 * Checks where saved files go, when their folder is made and tidied, and that a file is replaced
 * whole or left as it was. The folder tests name a path with setWritableFolder, which must leave
 * the disk alone, and then call writableFolder, whose first use creates the folder and sweeps it.
 * The writing tests compare the full list of names in a fresh folder after a call, so a forgotten
 * temporary fails them just as wrong content does.
 */
#include "engine/files/WritableFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/engine/log/LogCapture.h"
#include "tests/support/SavedVariable.h"
#include "tests/support/TempFolder.h"

namespace {

namespace files = engine::files;

// The span only points into the string, so the text must outlive it. A literal passed here becomes
// a temporary string that lasts until the end of the full expression, long enough for the call it
// is an argument of.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(WritableFolder, DefaultFollowsXdgDataHomeElseHome) {
    // Declared before the first setenv, because the environment belongs to the whole process and
    // this test overwrites both names.
    const SavedVariable xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/data/xdg/staccato");

    // The XDG base-directory rules say a relative value is to be ignored.
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/home/player/.local/share/staccato");

    // Set but empty differs from unset: getenv returns an empty string, not null, so a check for
    // null alone would give "/staccato".
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/home/player/.local/share/staccato");

    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(files::defaultWritableFolder("staccato"), "/home/player/.local/share/staccato");
}

TEST(WritableFolder, IsCreatedOnFirstUse) {
    TempFolder temp;
    files::setWritableFolder(temp / "deep" / "data");
    // Checks the upper folder, so creating even part of the path too early fails. The
    // writableFolder call below must then make both levels.
    EXPECT_FALSE(std::filesystem::exists(temp / "deep"));
    EXPECT_EQ(files::writableFolder(), temp / "deep" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "deep" / "data"));
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
    TempFolder temp;
    writeText(temp / "screenshot.png", "the old picture, longer than the new one");
    EXPECT_TRUE(files::writeFileAtomically(temp / "screenshot.png", bytesOf("new")));
    // Writing over the old bytes in place without cutting the length would leave "new old picture,
    // longer than the new one".
    EXPECT_EQ(readText(temp / "screenshot.png"), "new");
    EXPECT_EQ(temp.names(), std::vector<std::string>{"screenshot.png"});

    // No bytes is still a valid write: it must succeed and leave a file of length zero.
    EXPECT_TRUE(files::writeFileAtomically(temp / "fresh.bin", bytesOf("")));
    EXPECT_EQ(readText(temp / "fresh.bin"), "");
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"fresh.bin", "screenshot.png"}));
}

TEST(WriteNewFileAtomically, WritesAFreshNameButNeverOverAnExistingFile) {
    TempFolder temp;
    CapturedLines log;
    EXPECT_TRUE(files::writeNewFileAtomically(temp / "12.plist", bytesOf("first")));
    // Cleared so that the EEXIST checked below can only come from the second write.
    errno = 0;
    EXPECT_FALSE(files::writeNewFileAtomically(temp / "12.plist", bytesOf("second")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readText(temp / "12.plist"), "first");
    EXPECT_EQ(temp.names(), std::vector<std::string>{"12.plist"}) << "no temporary left";
    EXPECT_TRUE(log.lines.empty()) << "the caller decides what a taken name means";
}

TEST(WriteFileAtomically, FailsWithAnErrorLineAndRemovesTheTemporary) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "taken" / "inside");
    CapturedLines captured;

    // A file cannot be renamed over a folder that is not empty.
    EXPECT_FALSE(files::writeFileAtomically(temp / "taken", bytesOf("bytes")));
    EXPECT_EQ(temp.names(), std::vector<std::string>{"taken"});

    // Here the parent folder is missing, and the names checked next show that the failed write did
    // not create it.
    EXPECT_FALSE(files::writeFileAtomically(temp / "no-such-folder" / "x.png", bytesOf("bytes")));
    EXPECT_EQ(temp.names(), std::vector<std::string>{"taken"});

    EXPECT_EQ(captured.containing("cannot write"), 2);
}

// Links planted where a screenshot is written, at the name it ends with and at the name the
// temporary used to have (the target's plus ".tmp-" and our process id), lead nowhere.
TEST(WriteFileAtomically, NeverWritesThroughAPlantedLink) {
    TempFolder temp;
    writeText(temp / "victim", "keep me");
    const std::string oldTemporary = "screenshot.png.tmp-" + std::to_string(::getpid());
    // The first pass plants the link at the target and the second at the old temporary name.
    // Removing the planted name after the first pass also removes the new picture, so the second
    // starts without one. It then removes only the link, which is why the picture and the victim
    // remain at the end.
    for (const std::string& planted : {std::string("screenshot.png"), oldTemporary}) {
        std::filesystem::create_symlink(temp / "victim", temp / planted);
        EXPECT_TRUE(files::writeFileAtomically(temp / "screenshot.png", bytesOf("picture"))) << planted;
        EXPECT_EQ(readText(temp / "victim"), "keep me") << planted;
        EXPECT_FALSE(std::filesystem::is_symlink(temp / "screenshot.png")) << planted;
        EXPECT_EQ(readText(temp / "screenshot.png"), "picture") << planted;
        std::filesystem::remove(temp / planted);
    }
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"screenshot.png", "victim"}));
}

TEST(WritableFolder, FirstUseSweepsTemporariesACrashLeft) {
    TempFolder temp;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // A file that is not stale keeps the time it was just written, which is what marks it as still
    // in use.
    auto plant = [&](const std::string& name, bool stale) {
        writeText(temp / name, "left over");
        if (stale) std::filesystem::last_write_time(temp / name, old);
    };
    plant("screenshot.png.tmp-4242", true);            // the old naming, by process id
    plant("screenshot.png.tmp-0a1b2c3d4e5f6071", true);
    plant("screenshot.png.tmp-9f8e7d6c5b4a3921", false);  // another copy of the game is writing it
    // These three are as old as the leftovers but must stay: age alone condemns nothing, and
    // ".tmp-" in the middle of a name followed by ordinary text does not either.
    plant("settings.sqlite", true);
    plant("screenshot.png", true);
    plant("notes.tmp-draft.txt", true);
    writeText(temp / "victim", "keep me");
    std::filesystem::create_symlink(temp / "victim", temp / "shot.png.tmp-1234");
    // The link itself is old; what it points to is not touched.
    const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
    // last_write_time would follow the link and age the victim, so the link's own time is set:
    // access time left alone, modification one second after the epoch.
    ASSERT_EQ(::utimensat(AT_FDCWD, (temp / "shot.png.tmp-1234").c_str(), times, AT_SYMLINK_NOFOLLOW), 0);

    // The records' replays are written the same way, in a folder of their own.
    std::filesystem::create_directory(temp / "replays");
    plant("replays/zen.txt.tmp-0a1b2c3d4e5f6071", true);
    plant("replays/zen.txt.tmp-9f8e7d6c5b4a3921", false);
    plant("replays/zen.txt", true);

    files::setWritableFolder(temp.path);
    files::writableFolder();
    // Gone are the two stale screenshot temporaries and the old link; the fresh temporary stays.
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"notes.tmp-draft.txt", "replays", "screenshot.png",
                                                      "screenshot.png.tmp-9f8e7d6c5b4a3921", "settings.sqlite",
                                                      "victim"}));
    EXPECT_EQ(TempFolder::namesIn(temp / "replays"),
              (std::vector<std::string>{"zen.txt", "zen.txt.tmp-9f8e7d6c5b4a3921"}));
    EXPECT_EQ(readText(temp / "victim"), "keep me");
}

}  // namespace
