#pragma once
// One opened store database with its two cached statements, or the verdict on why it could not
// be opened. Opening judges the file: only a file that fails a real check (not a database,
// integrity_check, a database of another program) is unusable and may be kept aside; a file
// that is busy, read-only or from a newer game is never moved.

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store's schema, in PRAGMA user_version: one table "settings (key, type, value)" with the
// key unique. A later version may add tables and columns; this one reads what it needs and
// ignores the rest.
constexpr int storeSchemaVersion = 1;

class StoreConnection {
public:
    enum class Verdict {
        Usable,
        Damaged,   // not a database, or failing integrity_check
        NotOurs,   // a sound database of another program (no schema version, no usable table)
        Newer,     // a later game's schema that this one cannot read or write
        ReadOnly,  // the file can be read but not written
        InUse,     // another program held it longer than we wait
        Unavailable,  // anything else: a missing folder, no memory, an I/O error
    };

    // The store in `name`, read-write, created when missing.
    static StoreConnection openFile(const std::string& name);
    // A store in memory holding a copy of what the file `name` holds, opened for reading only;
    // its log is read too. When the log is there but cannot be read, the main file alone is,
    // and `missedLog` says why.
    static StoreConnection copyOfReadOnlyFile(const std::string& name, std::string* missedLog = nullptr);
    // An empty store in memory.
    static StoreConnection inMemory();

    StoreConnection() = default;
    ~StoreConnection();
    StoreConnection(StoreConnection&& other) noexcept;
    StoreConnection& operator=(StoreConnection&& other) noexcept;
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    Verdict verdict() const { return verdict_; }
    const std::string& problem() const { return problem_; }
    // Whether the store may be kept aside for a fresh one.
    bool isUnusable() const { return verdict_ == Verdict::Damaged || verdict_ == Verdict::NotOurs; }

    sqlite3* db() const { return db_; }
    // SELECT value FROM settings WHERE key = ?1 AND type = ?2
    sqlite3_stmt* select() const { return select_; }
    // Writes ?3 under key ?1 with type ?2, replacing any value and type.
    sqlite3_stmt* upsert() const { return upsert_; }

private:
    // `name` opened read-only and checked; `immutable` reads the main file without its side files.
    static StoreConnection openForReading(const std::string& name, bool immutable);
    // What this open store holds, copied into a store in memory; on failure this connection
    // with its verdict.
    StoreConnection copyIntoMemory();
    // The file and its log copied to a private folder and read there, where SQLite may make
    // the side files it needs; on failure `whyNot` says why.
    static StoreConnection copyOfPrivateCopy(const std::string& name, std::string& whyNot);
    bool run(const char* sql);
    bool collect(const char* sql, std::vector<std::string>& out);
    bool passesIntegrityCheck();
    bool settleSchema();
    bool prepareStatements(Verdict ifUnusable);
    // Both record the verdict, close everything and return false; failFromSqlite takes the
    // verdict from the last SQLite error code.
    bool fail(Verdict verdict, std::string problem);
    bool failFromSqlite(const std::string& what);
    void close();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Verdict verdict_ = Verdict::Usable;
    std::string problem_;
};

}  // namespace engine
