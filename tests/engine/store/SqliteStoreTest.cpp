/*
 * Checks a settings store against real files: values and their types, files that are damaged,
 * foreign, from a later game or read-only, and what survives a killed process. The tests share a
 * fixture that gives a temporary folder and one file path; each builds a state there through the
 * store, raw SQL or raw bytes, opens the store on it, then compares values, captured log lines and
 * the names left in the folder. Where the closed file matters, an inner scope or a temporary
 * closes the store first. Simulated refusals start after the setup has written its data and end
 * before the file is reopened normally.
 */
#include "engine/store/sqlite/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <optional>
#include <random>

#include "tests/engine/log/LogCapture.h"
#include "tests/engine/store/FullDisk.h"
#include "tests/engine/store/ReadOnlyPlace.h"
#include "tests/engine/store/StoreFolder.h"

namespace {

using engine::SqliteStore;

// The fixed seed gives the same bytes at each call, so a failure can be repeated. A shorter result
// is the beginning of a longer one, as each call starts a new generator.
std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST_F(Store, AnEmptyStoreGivesEveryDefault) {
    CapturedLines captured;
    auto store = SqliteStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isInMemory());
    EXPECT_EQ(store->readInt("soundMode", 1), 1);
    EXPECT_EQ(store->readBool("isLogoOn", true), true);
    EXPECT_EQ(store->readBool("PingFen_v4_12", false), false);
    EXPECT_EQ(store->readFloat("bestTime", 600), 600);
    EXPECT_TRUE(captured.lines.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    // Read through a second, read-only connection while the store is still open. A new file
    // carries version 1, while the later-game tests below expect their 7 and 9 to stay.
    EXPECT_EQ(sqlValue(file, "PRAGMA user_version"), "1");
}

TEST_F(Store, ReadsBackEachTypeAsWritten) {
    auto store = SqliteStore::open(file);
    store->writeBool("beginner_v4_12", false);
    store->writeInt("bestNumMode2", 137);
    // The two ends of int show that neither the sign nor the width is lost on the way through
    // SQLite's 64-bit integers.
    store->writeInt("min", INT_MIN);
    store->writeInt("max", INT_MAX);
    store->writeFloat("bestTime", 12.345f);
    // Exact equality is fair here: SQLite keeps a real as a double, and a float widened to double
    // and narrowed again is the same float.
    store->writeFloat("tiny", 0.014166667f);
    EXPECT_EQ(store->readBool("beginner_v4_12", true), false);
    EXPECT_EQ(store->readInt("bestNumMode2", 0), 137);
    EXPECT_EQ(store->readInt("min", 0), INT_MIN);
    EXPECT_EQ(store->readInt("max", 0), INT_MAX);
    EXPECT_EQ(store->readFloat("bestTime", 600), 12.345f);
    EXPECT_EQ(store->readFloat("tiny", 600), 0.014166667f);
}

// No run can beat a NaN or show an infinite time: a value the game could never have stored
// reads as none, and the next result replaces it.
TEST_F(Store, AStoredNonFiniteValueReadsAsAbsent) {
    // SQLite turns a bound NaN into NULL but can hold infinities, so both kinds are tried. The
    // rounds share one file: from the second on, the 30 of the round before is stored, and the
    // non-finite write must displace it, or the read would give 30 instead of 600.
    for (const float value : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(value);
        auto store = SqliteStore::open(file);
        store->writeFloat("bestTime", value);
        EXPECT_EQ(store->readFloat("bestTime", 600), 600);
        EXPECT_EQ(store->readAsText("bestTime"), std::nullopt);
        // 30 has to be compared with the fallback 600, as nothing usable is stored. Were minus
        // infinity taken at its word, no time could be lower and this write would be refused.
        EXPECT_TRUE(store->writeFloatIfBetter("bestTime", 30, 600, engine::Better::Lower, {}).written);
        EXPECT_EQ(store->readFloat("bestTime", 600), 30);
    }
}

TEST_F(Store, ReadsAnyValueAsTextWithoutKnowingItsType) {
    auto store = SqliteStore::open(file);
    store->writeBool("isLogoOn", false);
    store->writeInt("pageNum", 2);
    store->writeFloat("bestTime", 12.345f);
    EXPECT_EQ(store->readAsText("isLogoOn"), "false");
    EXPECT_EQ(store->readAsText("pageNum"), "2");
    // The text has the float's own short form. As a double, 12.345f is about 12.34500027, so
    // printing it with a double's precision would show digits nobody wrote.
    EXPECT_EQ(store->readAsText("bestTime"), "12.345");
    EXPECT_EQ(store->readAsText("never"), std::nullopt);
}

TEST_F(Store, AValueReadAsAnotherTypeGivesTheDefault) {
    auto store = SqliteStore::open(file);
    store->writeInt("bestSpeedMode4", 5);
    // The stored 5 could be turned into 5.0 or true, but a type mismatch must give the caller's
    // default, here 0.5 and then false. Reading it as an int afterwards shows that the failed
    // reads left it alone.
    EXPECT_EQ(store->readFloat("bestSpeedMode4", 0.5f), 0.5f);
    EXPECT_EQ(store->readBool("bestSpeedMode4", false), false);
    EXPECT_EQ(store->readInt("bestSpeedMode4", 0), 5);

    // Writing under another type replaces the value and its type.
    store->writeFloat("bestSpeedMode4", 2.5f);
    EXPECT_EQ(store->readInt("bestSpeedMode4", -1), -1);
    EXPECT_EQ(store->readFloat("bestSpeedMode4", 0), 2.5f);

    // The default 7 is neither 0 nor 1, so a bool converted to an int would show up.
    store->writeBool("flag", true);
    EXPECT_EQ(store->readInt("flag", 7), 7);
}

TEST_F(Store, AWriteReplacesTheEarlierValue) {
    auto store = SqliteStore::open(file);
    store->writeInt("pageNum", 2);
    // The second value is the smaller one, so a store that kept the greater of the two would fail.
    // The defaults used in the reads differ from the expected values, so a lost row fails as well.
    store->writeInt("pageNum", 1);
    store->writeBool("isLogoOn", false);
    store->writeBool("isLogoOn", true);
    EXPECT_EQ(store->readInt("pageNum", 0), 1);
    EXPECT_EQ(store->readBool("isLogoOn", false), true);
}

TEST_F(Store, ValuesOutliveTheStore) {
    {
        auto store = SqliteStore::open(file);
        store->writeInt("tilesColorNum", 7);
        store->writeFloat("bestTimeMode15", 31.5f);
        store->writeBool("beginnerMode12_v4_12", false);
    }
    auto store = SqliteStore::open(file);
    EXPECT_EQ(store->readInt("tilesColorNum", 0), 7);
    EXPECT_EQ(store->readFloat("bestTimeMode15", 600), 31.5f);
    EXPECT_EQ(store->readBool("beginnerMode12_v4_12", true), false);
}

TEST_F(Store, KeysAreOnlyData) {
    auto store = SqliteStore::open(file);
    // If the key were pasted into the statement, its quote would end the string and the rest would
    // run as SQL, dropping the table.
    const std::string hostile = "x'); DROP TABLE settings; --";
    store->writeInt(hostile, 3);
    store->writeInt("最佳", 4);
    // The length 3 is needed because a string built from the bare literal ends at the NUL. A store
    // that cut the key there would file the 5 under "a", which the last check would then find
    // instead of its default 0.
    store->writeInt(std::string("a\0b", 3), 5);
    EXPECT_EQ(store->readInt(hostile, 0), 3);
    EXPECT_EQ(store->readInt("最佳", 0), 4);
    EXPECT_EQ(store->readInt(std::string("a\0b", 3), 0), 5);
    EXPECT_EQ(store->readInt("a", 0), 0);
}

TEST_F(Store, AGarbageFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string bytes = garbage(4096);
    writeText(file, bytes);
    // SQLite pairs a log with its database by name, so a log left behind would sit beside the
    // fresh store made at the same path. It has to move together with the file it belongs to.
    writeText(temp / "settings.sqlite-wal", "stale log");

    CapturedLines captured;
    {
        auto store = SqliteStore::open(file);
        EXPECT_FALSE(store->isInMemory());
        EXPECT_EQ(store->readInt("soundMode", 1), 1);
        store->writeInt("soundMode", 2);
    }

    const std::vector<std::string> aside = keptAside();
    // Must be an ASSERT: the next lines index both entries.
    ASSERT_EQ(aside.size(), 2u) << testing::PrintToString(temp.names());
    const std::string asideName = aside[0];  // sorted: the main file comes before its "-wal"
    EXPECT_EQ(aside[1], asideName + "-wal");
    EXPECT_EQ(readText(temp / asideName), bytes);
    EXPECT_EQ(readText(temp / (asideName + "-wal")), "stale log");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_NE(captured.lines[0].find(asideName), std::string::npos) << captured.lines[0];

    // The fresh store is a real file: what it took survives.
    EXPECT_EQ(SqliteStore::open(file)->readInt("soundMode", 1), 2);
}

TEST_F(Store, ADatabaseOfAnotherProgramIsKeptAside) {
    // This is a sound SQLite file, so opening it succeeds and the refusal must come from what it
    // contains.
    runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
    CapturedLines captured;
    auto store = SqliteStore::open(file);
    EXPECT_EQ(store->readInt("soundMode", 1), 1);
    store->writeInt("soundMode", 3);
    EXPECT_EQ(store->readInt("soundMode", 1), 3);
    EXPECT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(captured.containing("not a settings store"), 1);
}

TEST_F(Store, ATableOfTheRightNameButWrongColumnsIsKeptAside) {
    // The type column is missing, and the version is SQLite's default 0. An unusable table with a
    // higher version is treated differently: see the test of a newer form, where the file stays in
    // place.
    runSql(file, "CREATE TABLE settings (key TEXT PRIMARY KEY, value)");
    CapturedLines captured;
    auto store = SqliteStore::open(file);
    store->writeInt("soundMode", 3);
    EXPECT_EQ(store->readInt("soundMode", 1), 3);
    EXPECT_EQ(keptAside().size(), 1u);
}

TEST_F(Store, DamagedPagesAreKeptAside) {
    {
        auto store = SqliteStore::open(file);
        // Enough rows to fill several pages, so that there is something to wreck beyond the first
        // one.
        for (int i = 0; i < 2000; ++i) store->writeInt("key" + std::to_string(i), i);
    }
    // If a log still held the pages, SQLite would read them from there and could miss the damage
    // done to the main file.
    ASSERT_FALSE(std::filesystem::exists(temp / "settings.sqlite-wal"));  // checkpointed on close
    // Keep the header page, wreck the rest.
    std::string bytes = readText(file);
    // Leaves more than 4096 bytes after the header page, and keeps the subtraction below from
    // wrapping.
    ASSERT_GT(bytes.size(), 8192u);
    const std::string noise = garbage(bytes.size() - 4096);
    // The noise is exactly as long as what it replaces, so the file keeps its size and its first
    // page, which holds the header and the start of the schema. The damage therefore lies beyond
    // what identifies the file.
    bytes.replace(4096, noise.size(), noise);
    writeText(file, bytes);

    CapturedLines captured;
    auto store = SqliteStore::open(file);
    EXPECT_FALSE(store->isInMemory());
    // key5 was written as 5; getting -1 means the new store starts empty instead of carrying over
    // part of the wrecked one.
    EXPECT_EQ(store->readInt("key5", -1), -1);
    EXPECT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(captured.containing("kept it aside as"), 1);
}

TEST_F(Store, AnUnusablePlaceFallsBackToMemory) {
    // A plain file used as a folder makes the path impossible to open for root too, which
    // permissions would not.
    writeText(temp / "not-a-folder", "");
    CapturedLines captured;
    auto store = SqliteStore::open(temp / "not-a-folder" / "settings.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isInMemory());
    EXPECT_EQ(store->readInt("soundMode", 1), 1);
    store->writeInt("soundMode", 2);
    EXPECT_EQ(store->readInt("soundMode", 1), 2);
    EXPECT_EQ(captured.containing("stay in memory"), 1);
}

// A later game may add tables and columns; this one needs only its own three columns.
struct LaterSchema {
    const char* name;
    const char* sql;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const LaterSchema& c, std::ostream* os) { *os << c.name; }

class ALaterSchema : public Store, public testing::WithParamInterface<LaterSchema> {};

TEST_P(ALaterSchema, IsReadAndWrittenAsItIs) {
    runSql(file, GetParam().sql);
    CapturedLines captured;
    {
        auto store = SqliteStore::open(file);
        EXPECT_FALSE(store->isInMemory());
        EXPECT_EQ(store->readFloat("bestTime", 600), 41.5f);
        store->writeInt("soundMode", 2);
        // 40 is lower than the 41.5 put in by the SQL, so the compare-and-write step must also
        // work on the later table.
        EXPECT_TRUE(store->writeFloatIfBetter("bestTime", 40, 600, engine::Better::Lower, {}).written);
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(captured.lines.empty()) << captured.lines.front();
    EXPECT_TRUE(keptAside().empty());
    auto store = SqliteStore::open(file);
    EXPECT_EQ(store->readInt("soundMode", 1), 2);
    EXPECT_EQ(store->readFloat("bestTime", 600), 40);
    EXPECT_EQ(sqlValue(file, "PRAGMA user_version"), "7") << "the later game's version stays";
}

// Each schema breaks a different shortcut. An extra table rules out demanding an exact list of
// tables; an extra column makes an insert of three unnamed values fail; another column order would
// put such values in the wrong places, and its key is unique without being the primary key. All
// three hold 41.5 and version 7.
INSTANTIATE_TEST_SUITE_P(
    Store, ALaterSchema,
    testing::Values(
        LaterSchema{"extraTable",
                    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                    "CREATE TABLE history (key TEXT, at INTEGER); CREATE INDEX byTime ON history (at);"
                    "INSERT INTO settings VALUES ('bestTime', 'float', 41.5); PRAGMA user_version = 7;"},
        LaterSchema{"extraColumn",
                    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value,"
                    " changedAt INTEGER NOT NULL DEFAULT 0);"
                    "INSERT INTO settings (key, type, value) VALUES ('bestTime', 'float', 41.5);"
                    "PRAGMA user_version = 7;"},
        LaterSchema{"columnsInAnotherOrder",
                    "CREATE TABLE settings (value, type TEXT NOT NULL, key TEXT NOT NULL UNIQUE);"
                    "INSERT INTO settings (key, type, value) VALUES ('bestTime', 'float', 41.5);"
                    "PRAGMA user_version = 7;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, AStoreFromBeforeSchemaVersionsIsStampedAndKept) {
    // No user_version is set, so it is 0, yet the three columns are right: the store must accept
    // the file by its columns and raise the version to 1.
    runSql(file, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                 "INSERT INTO settings VALUES ('soundMode', 'int', 3);");
    EXPECT_EQ(SqliteStore::open(file)->readInt("soundMode", 1), 3);
    EXPECT_EQ(sqlValue(file, "PRAGMA user_version"), "1");
}

TEST_F(Store, ANewerFormThisGameCannotUseIsLeftAsItIs) {
    // Version 9 together with columns this game cannot use: moving the file aside would take the
    // settings away from the later game, so the run works in memory and the file keeps its version
    // and its one row.
    runSql(file, "CREATE TABLE settings (name TEXT PRIMARY KEY, data BLOB);"
                 "INSERT INTO settings VALUES ('soundMode', x'02'); PRAGMA user_version = 9;");
    CapturedLines captured;
    {
        auto store = SqliteStore::open(file);
        EXPECT_TRUE(store->isInMemory());
        store->writeInt("soundMode", 3);
        EXPECT_EQ(store->readInt("soundMode", 1), 3);
    }
    EXPECT_EQ(captured.containing("newer version"), 1);
    EXPECT_TRUE(keptAside().empty());
    EXPECT_EQ(sqlValue(file, "PRAGMA user_version"), "9");
    EXPECT_EQ(sqlValue(file, "SELECT count(*) FROM settings"), "1");
}

// The ways a store turns out read-only: the operating system refuses to write the file, or to
// make the store's side files in its folder (both for root too), and a file the player may not
// write (not for root, whom chmod does not stop).
enum class ReadOnlyWay { File, Folder, FileMode };

class AReadOnlyStore : public Store, public testing::WithParamInterface<ReadOnlyWay> {};

TEST_P(AReadOnlyStore, IsReadAndTheRunsWritesStayInMemory) {
    if (GetParam() == ReadOnlyWay::FileMode && geteuid() == 0) GTEST_SKIP() << "root writes any file";
    {
        auto store = SqliteStore::open(file);
        store->writeFloat("bestTime", 31.5f);
        store->writeInt("bestNumMode2", 40);
    }
    // Filled only after the first store has written and closed, since the setup needs a writable
    // file. An optional lets the refusal last exactly until reset(), and emplace builds it in
    // place because the class cannot be copied.
    std::optional<ReadOnlyPlace> readOnly;
    if (GetParam() == ReadOnlyWay::File) readOnly.emplace(file, ReadOnlyPlace::Scope::File);
    if (GetParam() == ReadOnlyWay::Folder) readOnly.emplace(file, ReadOnlyPlace::Scope::Folder);
    if (GetParam() == ReadOnlyWay::FileMode) std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    {
        CapturedLines captured;
        auto store = SqliteStore::open(file);
        // isInMemory() tells where writes go, not that the file was ignored: the stored 31.5 and
        // 40 are still read.
        EXPECT_TRUE(store->isInMemory());
        EXPECT_EQ(store->readFloat("bestTime", 600), 31.5f);
        EXPECT_EQ(store->readInt("bestNumMode2", 0), 40);
        // 45 has to beat the 40 read from the file, not just the fallback 0.
        EXPECT_TRUE(store->writeIntIfBetter("bestNumMode2", 45, 0, engine::Better::Higher, {}).written);
        store->writeInt("soundMode", 3);
        EXPECT_EQ(store->readInt("bestNumMode2", 0), 45);
        EXPECT_EQ(store->readInt("soundMode", 1), 3);
        // One line for the whole session: the two writes after opening add none.
        ASSERT_EQ(captured.lines.size(), 1u);
        EXPECT_NE(captured.lines[0].find("is read-only"), std::string::npos) << captured.lines[0];
    }
    readOnly.reset();
    // The FileMode case needs this before the reopening, which must be able to write; the other
    // cases already have these rights.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(keptAside().empty());
    auto store = SqliteStore::open(file);
    // 40 and the default 1 show that the run's 45 and 3 stayed out of the file.
    EXPECT_EQ(store->readInt("bestNumMode2", 0), 40);
    EXPECT_EQ(store->readInt("soundMode", 1), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, AReadOnlyStore,
                         testing::Values(ReadOnlyWay::File, ReadOnlyWay::Folder, ReadOnlyWay::FileMode),
                         [](const auto& info) {
                             // The returned text becomes the last part of the test's name, so it
                             // must be unique and hold only letters, digits or underscores.
                             switch (info.param) {
                             case ReadOnlyWay::File: return "file";
                             case ReadOnlyWay::Folder: return "folder";
                             default: return "fileMode";
                             }
                         });

// A disk that is full when the game starts: the store cannot take the log it writes through,
// but what it holds is read, so the records stay shown.
TEST_F(Store, AStoreThatCannotBeOpenedForWritingIsRead) {
    // The temporary store closes at the end of this statement, before the disk is made full.
    SqliteStore::open(file)->writeFloat("bestTime", 12.5f);
    {
        FullDisk full;
        CapturedLines captured;
        auto store = SqliteStore::open(file);
        EXPECT_TRUE(store->isInMemory());
        EXPECT_EQ(store->readFloat("bestTime", 600), 12.5f);
        // 20 would beat the fallback 600 but not the stored 12.5, so a refusal proves that the
        // comparison used the value read from the file.
        EXPECT_FALSE(store->writeFloatIfBetter("bestTime", 20, 600, engine::Better::Lower, {}).written)
            << "a worse run is no record";
        ASSERT_EQ(captured.lines.size(), 1u);
        EXPECT_NE(captured.lines[0].find("cannot be opened for writing"), std::string::npos) << captured.lines[0];
    }
    EXPECT_TRUE(keptAside().empty());
    EXPECT_EQ(SqliteStore::open(file)->readFloat("bestTime", 600), 12.5f);
}

// A store copied while the game ran, its newest values still in its log, without the log's
// index (-shm), to a place where none can be made: the log's values are read too, or the log
// line says plainly that they were not.
TEST_F(Store, AReadOnlyCopyReadsTheValuesInItsLog) {
    // The two values tell the sources apart: 25.5 lies in the main file and 12.5 in the log alone.
    SqliteStore::open(file)->writeFloat("bestTime", 25.5f);  // closed: in the file itself
    const std::filesystem::path copy = temp / "copy" / "settings.sqlite";
    std::filesystem::create_directory(copy.parent_path());
    {
        auto running = SqliteStore::open(file);
        running->writeFloat("bestTime", 12.5f);  // in its log while it stays open
        std::filesystem::copy_file(file, copy);
        // Copied while the store is open, because closing it would move the log's contents into
        // the main file and remove the log.
        std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
    }
    // Only the copy's own folder refuses new files, so a temporary folder elsewhere can still take
    // a copy to read the log from.
    ReadOnlyPlace readOnly(copy, ReadOnlyPlace::Scope::Folder);
    {
        CapturedLines captured;
        auto store = SqliteStore::open(copy);
        EXPECT_TRUE(store->isInMemory());
        EXPECT_EQ(store->readFloat("bestTime", 600), 12.5f);
        ASSERT_EQ(captured.lines.size(), 1u);
        EXPECT_NE(captured.lines[0].find("its values are read"), std::string::npos) << captured.lines[0];
    }
    const char* tmpdir = std::getenv("TMPDIR");
    // Kept as a string of its own, because setenv may invalidate the pointer from getenv. Whether
    // the variable was set at all is still told by the pointer, as an unset and an empty one both
    // give "" here.
    const std::string saved = tmpdir ? tmpdir : "";
    setenv("TMPDIR", (temp / "no such folder").c_str(), 1);  // nowhere to copy it to
    {
        CapturedLines captured;
        auto store = SqliteStore::open(copy);
        EXPECT_EQ(store->readFloat("bestTime", 600), 25.5f);
        ASSERT_EQ(captured.lines.size(), 1u);
        EXPECT_NE(captured.lines[0].find("not the newest ones in its log"), std::string::npos) << captured.lines[0];
    }
    if (tmpdir) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
}

// What a crash in the middle of keeping a store aside leaves: SQLite would delete the log
// when it creates the fresh store.
TEST_F(Store, ALogLeftWithoutItsStoreIsKeptAsideNotDeleted) {
    writeText(temp / "settings.sqlite.corrupt-20240102-030405", "the store kept aside before the crash");
    writeText(temp / "settings.sqlite-wal", "its log");
    CapturedLines captured;
    auto store = SqliteStore::open(file);
    EXPECT_FALSE(store->isInMemory());
    // Counted by content as well as ending, since the new name is not known beforehand. The file
    // planted above also has the kept-aside prefix but does not end in "-wal". Exactly one means
    // that the log was neither deleted nor duplicated.
    int logs = 0;
    for (const std::string& name : keptAside())
        logs += name.ends_with("-wal") && readText(temp / name) == "its log";
    EXPECT_EQ(logs, 1) << testing::PrintToString(temp.names());
    EXPECT_EQ(captured.containing("its log was there without it"), 1);
}

// Reads one int from a pipe, which may hand it over in pieces: after 3 of 4 bytes the next read
// asks for 1 byte at offset 3. An interrupted read is retried; end of data or an error gives
// false, and value may then be partly overwritten, so callers use it only after true.
bool readWhole(int fd, int& value) {
    char* at = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, at + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The game can be killed at any moment; a write that returned must be there afterwards.
TEST_F(Store, AWriterKilledMidStreamLosesNoCommittedWrite) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each side closes the end it does not use. The reader sees the end of the data only once
        // every write end is closed, so without the parent's own close its last loop would wait
        // forever.
        close(reports[0]);
        alarm(60);  // never outlive a parent that went away
        auto store = SqliteStore::open(file);
        for (int i = 0; i < 1'000'000; ++i) {
            store->writeInt("k" + std::to_string(i), i);
            // Sent only after writeInt has returned, so each number in the pipe stands for a write
            // that must survive. _exit skips the exit handlers the child inherited from the test
            // process.
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }
    close(reports[1]);

    // Waits until write 300 is reported, so the kill falls in the middle of a running stream.
    // Reports still in the pipe afterwards raise last further, as those writes had returned too.
    int last = -1, index = 0;
    while (last < 300 && readWhole(reports[0], index)) last = index;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    while (readWhole(reports[0], index)) last = index;  // reported before it died
    close(reports[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any other ending, such as the alarm or the child finishing its loop, would mean that the
    // kill did not interrupt a writer.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_GE(last, 300);

    CapturedLines captured;
    auto store = SqliteStore::open(file);
    EXPECT_TRUE(captured.lines.empty());
    int lost = 0;
    // The default -1 equals no index, so a missing key counts as lost. Writes after last may or
    // may not be there: they were not reported and are not judged.
    for (int i = 0; i <= last; ++i) lost += store->readInt("k" + std::to_string(i), -1) != i;
    EXPECT_EQ(lost, 0) << "of " << last + 1 << " reported writes";
}

}  // namespace
