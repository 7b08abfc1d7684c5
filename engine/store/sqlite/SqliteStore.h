#pragma once
// The settings store in one SQLite file: a row per key with its type and value. Every write is
// its own committed statement (write-ahead log, synchronous=FULL), so it is on disk before the
// call returns and survives the game being killed at any moment. Two copies of the game may
// share the file: SQLite's locks keep it whole, and records are written with
// write...IfBetter, which keeps the better of two copies' values.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/Store.h"
#include "engine/store/sqlite/StoreConnection.h"

namespace engine {

class SqliteStore final : public Store {
public:
    // Opens or creates the store in `file`; never null, never throws.
    // - A file that is not a sound store (not a database, failing PRAGMA integrity_check, a
    //   database of another program) is kept aside (see KeepAside.h) with an error line and a
    //   fresh store takes its place.
    // - A read-only file, or one that cannot be opened for writing (a full disk, an I/O error),
    //   is read and its values served, those in its log too; what this run writes stays in
    //   memory (one error line).
    // - A file busy for longer than we wait, or from a newer game in a form this one cannot
    //   use, is left as it is and the store lives in memory for this run (error line), as it
    //   does when nothing else works, so the game starts with its defaults.
    // ":memory:" asks for an in-memory store directly.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);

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

    // The read, the comparison and the writes in one write transaction.
    Kept<int> writeIntIfBetter(const std::string& key, int value, int fallback, Better better,
                               const Entries& withIt) override;
    Kept<float> writeFloatIfBetter(const std::string& key, float value, float fallback, Better better,
                                   const Entries& withIt) override;

    // True when nothing written will outlive this run.
    bool isInMemory() const { return inMemory_; }

private:
    SqliteStore(StoreConnection connection, bool inMemory);
    static std::unique_ptr<SqliteStore> openInMemory();
    // `state` says why the file is only read ("is read-only"), `why` is SQLite's word on it.
    static std::unique_ptr<SqliteStore> openReadOnly(const std::filesystem::path& file, const char* state,
                                                     const std::string& why);
    static std::unique_ptr<SqliteStore> replaceUnusable(const std::filesystem::path& file, const std::string& why);

    // Steps the cached lookup of `key` stored as `type`; on true the caller reads column 0.
    // Either way the caller calls finishRead afterwards.
    bool startRead(const std::string& key, const char* type);
    void finishRead();
    // Steps the cached upsert of `key` as `type`, the value bound by `bindValue` as parameter 3.
    template <class Bind>
    bool put(const std::string& key, const char* type, Bind bindValue);
    bool putInt(const std::string& key, int value);
    bool putFloat(const std::string& key, float value);
    bool putBool(const std::string& key, bool value);
    // Each entry in its own type; false at the first that fails.
    bool putAll(const Entries& entries);

    template <class T, class Read, class Write>
    Kept<T> writeIfBetter(const std::string& key, T value, Better better, Read read, Write write);

    StoreConnection connection_;
    bool inMemory_ = false;
};

}  // namespace engine
