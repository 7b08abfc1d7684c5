#pragma once
// The settings store in one SQLite file: a row per key with its type and value. Every write is
// its own committed statement (write-ahead log, synchronous=FULL), so it is on disk before the
// call returns and survives the game being killed at any moment.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public Store {
public:
    // Opens or creates the store in `file`; never null, never throws. A file that cannot be
    // opened or is not a sound store of ours (not a database, failing PRAGMA quick_check, other
    // tables) is kept aside (see KeepAside.h) with an error line and a fresh store takes its
    // place. When not even that works the store lives in memory for this run (error line), so
    // the game starts with its defaults. ":memory:" asks for an in-memory store directly.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // A read fails quietly to the fallback (one error line per kind of SQLite failure); a
    // write that fails logs an error line each time.
    bool readBool(const std::string& key, bool fallback) override;
    int readInt(const std::string& key, int fallback) override;
    float readFloat(const std::string& key, float fallback) override;
    std::optional<std::string> readAsText(const std::string& key) override;

    void writeBool(const std::string& key, bool value) override;
    void writeInt(const std::string& key, int value) override;
    void writeFloat(const std::string& key, float value) override;

    // True when nothing written will outlive this run.
    bool isInMemory() const { return inMemory_; }

private:
    SqliteStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, bool inMemory);
    static std::unique_ptr<SqliteStore> openInMemory();

    // Steps the cached lookup of `key` stored as `type`; on true the caller reads column 0.
    // Either way the caller calls finishRead afterwards.
    bool startRead(const std::string& key, const char* type);
    void finishRead();
    // Binds key and type into the cached upsert; the caller binds parameter 3, the value.
    bool startWrite(const std::string& key, const char* type);
    void finishWrite(const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool inMemory_ = false;
};

}  // namespace engine
