/*
 * Checks how a store file and its side files are renamed out of the way under a stamped name. Each
 * test builds a small folder of text files, calls keepAside or keepAsideLogWithoutStore with a
 * fixed stamp, and compares the names left in the folder. The rename and sync steps can be passed
 * in as FolderSteps, which lets the tests record their order or make a rename fail. The last test
 * covers the form of the stamp itself.
 */
#include "engine/store/sqlite/KeepAside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

TEST(KeepAside, TakesTheFirstFreeNameAndMovesTheSideFiles) {
    TempFolder temp;
    writeText(temp / "s.sqlite", "main");
    writeText(temp / "s.sqlite-wal", "wal");
    writeText(temp / "s.sqlite-shm", "shm");
    // The plain stamped name is taken by a store, and the -1 name only by a leftover log. Either
    // is enough to rule a name out, since the new side files would otherwise mix with older ones,
    // so -2 is the first free name.
    writeText(temp / "s.sqlite.corrupt-20240102-030405", "older");
    writeText(temp / "s.sqlite.corrupt-20240102-030405-1-wal", "older log");

    std::string whyNot;
    const auto aside = engine::keepAside(temp / "s.sqlite", "20240102-030405", &whyNot);
    ASSERT_TRUE(aside) << whyNot;
    EXPECT_TRUE(whyNot.empty()) << whyNot;
    EXPECT_EQ(*aside, temp / "s.sqlite.corrupt-20240102-030405-2");
    EXPECT_EQ(readText(*aside), "main");
    EXPECT_EQ(readText(aside->string() + "-wal"), "wal");
    EXPECT_EQ(readText(aside->string() + "-shm"), "shm");
    // The older files must stay under their own names beside the three that moved.
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"s.sqlite.corrupt-20240102-030405",
                                                      "s.sqlite.corrupt-20240102-030405-1-wal",
                                                      "s.sqlite.corrupt-20240102-030405-2",
                                                      "s.sqlite.corrupt-20240102-030405-2-shm",
                                                      "s.sqlite.corrupt-20240102-030405-2-wal"}));
}

// A crash between two renames must find the first one on disk: the folder is synced after
// each, and the store goes before its log, so a crash can leave a log without its store
// (which the next start keeps aside) but never a log beside a fresh store.
TEST(KeepAside, EachRenameReachesTheDiskBeforeTheNext) {
    TempFolder temp;
    writeText(temp / "s.sqlite", "main");
    writeText(temp / "s.sqlite-wal", "wal");
    writeText(temp / "s.sqlite-shm", "shm");
    std::vector<std::string> steps;
    const engine::FolderSteps real = engine::FolderSteps::real();
    // Each step is noted and then really carried out, so both the order and the resulting files
    // can be checked.
    const engine::FolderSteps watched{
        [&](const std::filesystem::path& from, const std::filesystem::path& to) {
            steps.push_back("rename " + from.filename().string());
            return real.rename(from, to);
        },
        [&](const std::filesystem::path& folder) {
            // A sync of some other folder is recorded with its path, which would break the
            // expected list.
            steps.push_back(folder == temp.path ? "sync" : "sync " + folder.string());
            return real.sync(folder);
        }};

    std::string whyNot;
    const auto aside = engine::keepAside(temp / "s.sqlite", "20240102-030405", &whyNot, watched);
    ASSERT_TRUE(aside) << whyNot;
    EXPECT_EQ(steps, (std::vector<std::string>{"rename s.sqlite", "sync", "rename s.sqlite-wal", "sync",
                                               "rename s.sqlite-shm", "sync"}));
    EXPECT_EQ(readText(aside->string() + "-wal"), "wal");
}

TEST(KeepAside, AStoreThatCannotMoveKeepsItsLog) {
    TempFolder temp;
    writeText(temp / "s.sqlite", "main");
    writeText(temp / "s.sqlite-wal", "wal");
    // Fails each rename the way the system call would, with errno set, while syncs succeed.
    const engine::FolderSteps refusing{[](const std::filesystem::path&, const std::filesystem::path&) {
                                           errno = EACCES;
                                           return false;
                                       },
                                       [](const std::filesystem::path&) { return true; }};
    std::string whyNot;
    EXPECT_FALSE(engine::keepAside(temp / "s.sqlite", "20240102-030405", &whyNot, refusing));
    EXPECT_NE(whyNot.find("cannot rename"), std::string::npos) << whyNot;
    // The store is tried first, and its failure must end the work there: moving the log alone
    // would part it from the store it belongs to.
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"s.sqlite", "s.sqlite-wal"}));
}

// Only the log of a store that is gone moves; the store's own name is left to whoever is
// creating it now.
TEST(KeepAside, ALogWithoutItsStoreMovesAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> after;
    };
    // Only the last case changes the folder. A store that is present keeps its log, a journal
    // stays where it is, and with a lone log the -wal file moves while the -shm file stays. The
    // names in each list are in the sorted order that the comparison expects.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"aWholeStore", {"s.sqlite", "s.sqlite-wal"}, {"s.sqlite", "s.sqlite-wal"}},
        {"aJournalBeingMade", {"s.sqlite-journal"}, {"s.sqlite-journal"}},
        {"aLogAlone", {"s.sqlite-wal", "s.sqlite-shm"}, {"s.sqlite-shm", "s.sqlite.corrupt-20240102-030405-wal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        for (const std::string& name : c.files) writeText(temp / name, name);
        std::string whyNot;
        const auto aside = engine::keepAsideLogWithoutStore(temp / "s.sqlite", "20240102-030405", &whyNot);
        // A path comes back only when something moved, which is the case exactly when the two
        // lists differ.
        EXPECT_EQ(aside.has_value(), c.after != c.files);
        // Having nothing to move is not a failure, so no reason is given then either.
        EXPECT_EQ(whyNot, "");
        EXPECT_EQ(temp.names(), c.after);
    }
}

TEST(KeepAside, StampIsLocalDateAndTime) {
    const std::string stamp = engine::keepAsideStampNow();
    // Eight digits of date, a dash and six digits of time make 8 + 1 + 6 = 15, with the dash at
    // index 8, as in 20240102-030405.
    ASSERT_EQ(stamp.size(), 15u);
    EXPECT_EQ(stamp[8], '-');
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8) continue;
        EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
    }
}

}  // namespace
