#include "engine/store/sqlite/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <random>

#include "tests/support/TempFolder.h"
#include "tests/engine/log/LogCapture.h"

namespace {

using engine::SqliteStore;

class Store : public testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path file = temp / "settings.sqlite";

    // The names in the folder that start with the kept-aside prefix.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> found;
        for (const std::string& name : temp.names())
            if (name.starts_with("settings.sqlite.corrupt-")) found.push_back(name);
        return found;
    }
};

std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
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
}

TEST_F(Store, ReadsBackEachTypeAsWritten) {
    auto store = SqliteStore::open(file);
    store->writeBool("beginner_v4_12", false);
    store->writeInt("bestNumMode2", 137);
    store->writeInt("min", INT_MIN);
    store->writeInt("max", INT_MAX);
    store->writeFloat("bestTime", 12.345f);
    store->writeFloat("tiny", 0.014166667f);
    store->writeFloat("nan", NAN);
    EXPECT_EQ(store->readBool("beginner_v4_12", true), false);
    EXPECT_EQ(store->readInt("bestNumMode2", 0), 137);
    EXPECT_EQ(store->readInt("min", 0), INT_MIN);
    EXPECT_EQ(store->readInt("max", 0), INT_MAX);
    EXPECT_EQ(store->readFloat("bestTime", 600), 12.345f);
    EXPECT_EQ(store->readFloat("tiny", 600), 0.014166667f);
    EXPECT_TRUE(std::isnan(store->readFloat("nan", 600)));
}

TEST_F(Store, ReadsAnyValueAsTextWithoutKnowingItsType) {
    auto store = SqliteStore::open(file);
    store->writeBool("isLogoOn", false);
    store->writeInt("pageNum", 2);
    store->writeFloat("bestTime", 12.345f);
    EXPECT_EQ(store->readAsText("isLogoOn"), "false");
    EXPECT_EQ(store->readAsText("pageNum"), "2");
    EXPECT_EQ(store->readAsText("bestTime"), "12.345");
    EXPECT_EQ(store->readAsText("never"), std::nullopt);
}

TEST_F(Store, AValueReadAsAnotherTypeGivesTheDefault) {
    auto store = SqliteStore::open(file);
    store->writeInt("bestSpeedMode4", 5);
    EXPECT_EQ(store->readFloat("bestSpeedMode4", 0.5f), 0.5f);
    EXPECT_EQ(store->readBool("bestSpeedMode4", false), false);
    EXPECT_EQ(store->readInt("bestSpeedMode4", 0), 5);

    // Writing under another type replaces the value and its type.
    store->writeFloat("bestSpeedMode4", 2.5f);
    EXPECT_EQ(store->readInt("bestSpeedMode4", -1), -1);
    EXPECT_EQ(store->readFloat("bestSpeedMode4", 0), 2.5f);

    store->writeBool("flag", true);
    EXPECT_EQ(store->readInt("flag", 7), 7);
}

TEST_F(Store, AWriteReplacesTheEarlierValue) {
    auto store = SqliteStore::open(file);
    store->writeInt("pageNum", 2);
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
    const std::string hostile = "x'); DROP TABLE settings; --";
    store->writeInt(hostile, 3);
    store->writeInt("最佳", 4);
    store->writeInt(std::string("a\0b", 3), 5);
    EXPECT_EQ(store->readInt(hostile, 0), 3);
    EXPECT_EQ(store->readInt("最佳", 0), 4);
    EXPECT_EQ(store->readInt(std::string("a\0b", 3), 0), 5);
    EXPECT_EQ(store->readInt("a", 0), 0);
}

TEST_F(Store, AGarbageFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string bytes = garbage(4096);
    writeText(file, bytes);
    writeText(temp / "settings.sqlite-wal", "stale log");

    CapturedLines captured;
    {
        auto store = SqliteStore::open(file);
        EXPECT_FALSE(store->isInMemory());
        EXPECT_EQ(store->readInt("soundMode", 1), 1);
        store->writeInt("soundMode", 2);
    }

    const std::vector<std::string> aside = keptAside();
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
        for (int i = 0; i < 2000; ++i) store->writeInt("key" + std::to_string(i), i);
    }
    ASSERT_FALSE(std::filesystem::exists(temp / "settings.sqlite-wal"));  // checkpointed on close
    // Keep the header page, wreck the rest.
    std::string bytes = readText(file);
    ASSERT_GT(bytes.size(), 8192u);
    const std::string noise = garbage(bytes.size() - 4096);
    bytes.replace(4096, noise.size(), noise);
    writeText(file, bytes);

    CapturedLines captured;
    auto store = SqliteStore::open(file);
    EXPECT_FALSE(store->isInMemory());
    EXPECT_EQ(store->readInt("key5", -1), -1);
    EXPECT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(captured.containing("kept it aside as"), 1);
}

TEST_F(Store, AnUnusablePlaceFallsBackToMemory) {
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
        close(reports[0]);
        alarm(60);  // never outlive a parent that went away
        auto store = SqliteStore::open(file);
        for (int i = 0; i < 1'000'000; ++i) {
            store->writeInt("k" + std::to_string(i), i);
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }
    close(reports[1]);

    int last = -1, index = 0;
    while (last < 300 && readWhole(reports[0], index)) last = index;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    while (readWhole(reports[0], index)) last = index;  // reported before it died
    close(reports[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_GE(last, 300);

    CapturedLines captured;
    auto store = SqliteStore::open(file);
    EXPECT_TRUE(captured.lines.empty());
    int lost = 0;
    for (int i = 0; i <= last; ++i) lost += store->readInt("k" + std::to_string(i), -1) != i;
    EXPECT_EQ(lost, 0) << "of " << last + 1 << " reported writes";
}

}  // namespace
