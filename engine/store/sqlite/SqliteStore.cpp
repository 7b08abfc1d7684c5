#include "engine/store/sqlite/SqliteStore.h"

#include <charconv>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/sqlite/KeepAside.h"

namespace engine {
namespace {

// Key text only ever reaches SQLite as a bound parameter.
constexpr const char* createSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* selectSql = "SELECT value FROM settings WHERE key = ?1 AND type = ?2";
constexpr const char* upsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* boolType = "bool";
constexpr const char* intType = "int";
constexpr const char* floatType = "float";

// One way of opening the file, and what it came to.
struct Attempt {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string problem;  // set when it failed
    bool inUse = false;   // failed because another program holds the file: keep it where it is

    bool ok() const { return problem.empty(); }
    // `sqliteSaysWhy`: the failure was an SQLite call's, so its error code tells whether the file
    // is merely busy; a verdict of our own (quick_check, schema) leaves that code meaningless.
    void fail(std::string what, bool sqliteSaysWhy = true) {
        if (db && sqliteSaysWhy) {
            const int code = sqlite3_extended_errcode(db) & 0xff;
            inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        }
        problem = std::move(what);
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
        db = nullptr;
        select = upsert = nullptr;
    }
};

std::string describe(sqlite3* db, const char* what) { return std::string(what) + ": " + sqlite3_errmsg(db); }

bool run(Attempt& a, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(a.db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    const std::string text = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(a.db));
    sqlite3_free(message);
    a.fail(text);
    return false;
}

// Runs `sql` and collects the text of one column of every row.
bool column(Attempt& a, const char* sql, int index, std::vector<std::string>& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(a.db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        a.fail(describe(a.db, sql));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, index);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        a.fail(describe(a.db, sql));
        return false;
    }
    return true;
}

bool passesQuickCheck(Attempt& a) {
    std::vector<std::string> report;
    if (!column(a, "PRAGMA quick_check", 0, report)) return false;
    if (report.size() == 1 && report[0] == "ok") return true;
    a.fail("PRAGMA quick_check: " + (report.empty() ? std::string("no answer") : report[0]), false);
    return false;
}

// An empty database becomes a store; one that holds anything but our table is not ours.
bool hasOurSchema(Attempt& a) {
    std::vector<std::string> tables;
    if (!column(a, "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                0, tables))
        return false;
    if (tables.empty()) return run(a, createSql);
    std::vector<std::string> columns, primary;
    if (tables.size() == 1 && tables[0] == "settings" && column(a, "PRAGMA table_info(settings)", 1, columns) &&
        column(a, "PRAGMA table_info(settings)", 5, primary) &&
        columns == std::vector<std::string>{"key", "type", "value"} &&
        primary == std::vector<std::string>{"1", "0", "0"})
        return true;
    if (a.ok()) {
        std::string list;
        for (const std::string& table : tables) list += (list.empty() ? "" : ", ") + table;
        a.fail("not a settings store (tables: " + list + ")", false);
    }
    return false;
}

// SQLite would open a stray "-wal" beside a file that is not a database and delete it on
// close, so such a file is recognised here, before SQLite sees it, and its side files are kept.
bool startsLikeADatabase(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return true;  // missing (a new store) or unreadable: SQLite has the last word
    char header[16] = {};
    const std::size_t n = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    return n == 0 || (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0);
}

Attempt tryOpen(const std::string& name) {
    Attempt a;
    const bool memory = name == ":memory:";
    if (!memory && !startsLikeADatabase(name)) {
        a.fail("file is not a database", false);
        return a;
    }
    if (sqlite3_open_v2(name.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        a.fail(a.db ? describe(a.db, "open") : "open: out of memory");
        return a;
    }
    sqlite3_extended_result_codes(a.db, 1);
    // A second copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(a.db, 2000);
    if (sqlite3_db_readonly(a.db, "main") == 1) {
        a.fail("open: the file is read-only", false);
        return a;
    }
    // The first statements read the header: a file that is not a database fails here.
    // WAL keeps a commit to one fsync of the log; FULL makes that fsync happen on every commit.
    if (!memory && !run(a, "PRAGMA journal_mode = WAL")) return a;
    if (!run(a, "PRAGMA synchronous = FULL")) return a;
    if (!passesQuickCheck(a) || !hasOurSchema(a)) return a;
    if (sqlite3_prepare_v3(a.db, selectSql, -1, SQLITE_PREPARE_PERSISTENT, &a.select, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(a.db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &a.upsert, nullptr) != SQLITE_OK)
        a.fail(describe(a.db, "prepare"));
    return a;
}

bool occupied(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert, bool inMemory)
    : db_(db), select_(select), upsert_(upsert), inMemory_(inMemory) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::openInMemory() {
    Attempt a = tryOpen(":memory:");
    if (!a.ok()) log::error("settings store: not even an in-memory store could be made (%s); reads give defaults",
                            a.problem.c_str());
    return std::unique_ptr<SqliteStore>(new SqliteStore(a.db, a.select, a.upsert, true));
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    const std::string name = file.string();
    if (name == ":memory:") return openInMemory();

    Attempt first = tryOpen(name);
    if (first.ok()) return std::unique_ptr<SqliteStore>(new SqliteStore(first.db, first.select, first.upsert, false));

    if (first.inUse) {
        log::error("settings store %s is in use by another program (%s); settings of this run stay in memory",
                   name.c_str(), first.problem.c_str());
        return openInMemory();
    }
    if (!occupied(file)) {
        log::error("cannot create settings store %s (%s); settings of this run stay in memory", name.c_str(),
                   first.problem.c_str());
        return openInMemory();
    }

    std::string whyNot;
    const std::optional<std::filesystem::path> aside = keepAside(file, keepAsideStampNow(), &whyNot);
    if (!aside) {
        log::error("settings store %s is unusable (%s) and could not be kept aside (%s); settings of this run "
                   "stay in memory",
                   name.c_str(), first.problem.c_str(), whyNot.c_str());
        return openInMemory();
    }
    log::error("settings store %s was unusable (%s); kept it aside as %s and started an empty store", name.c_str(),
               first.problem.c_str(), aside->c_str());
    if (!whyNot.empty()) log::error("settings store: %s", whyNot.c_str());

    Attempt fresh = tryOpen(name);
    if (fresh.ok()) return std::unique_ptr<SqliteStore>(new SqliteStore(fresh.db, fresh.select, fresh.upsert, false));
    log::error("cannot create a fresh settings store %s (%s); settings of this run stay in memory", name.c_str(),
               fresh.problem.c_str());
    return openInMemory();
}

bool SqliteStore::startRead(const std::string& key, const char* type) {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(select_, 2, type, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // Reads happen while scenes are built, many at a time: one line per kind of failure.
        const char* message = sqlite3_errmsg(db_);
        log::errorOnce(std::string("store read: ") + message, "settings store: cannot read %s: %s", key.c_str(),
                       message);
    }
    return false;
}

void SqliteStore::finishRead() {
    if (!select_) return;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
}

bool SqliteStore::readBool(const std::string& key, bool fallback) {
    bool result = fallback;
    if (startRead(key, boolType) && sqlite3_column_type(select_, 0) == SQLITE_INTEGER)
        result = sqlite3_column_int64(select_, 0) != 0;
    finishRead();
    return result;
}

int SqliteStore::readInt(const std::string& key, int fallback) {
    int result = fallback;
    if (startRead(key, intType) && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            result = static_cast<int>(value);
    }
    finishRead();
    return result;
}

float SqliteStore::readFloat(const std::string& key, float fallback) {
    float result = fallback;
    if (startRead(key, floatType)) {
        switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            result = static_cast<float>(sqlite3_column_double(select_, 0));
            break;
        case SQLITE_NULL:
            result = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a bound NaN as NULL
            break;
        default:
            break;
        }
    }
    finishRead();
    return result;
}

std::optional<std::string> SqliteStore::readAsText(const std::string& key) {
    for (const char* type : {boolType, intType, floatType}) {
        const bool found = startRead(key, type);
        finishRead();
        if (!found) continue;
        if (type == boolType) return readBool(key, false) ? "true" : "false";
        if (type == intType) return std::to_string(readInt(key, 0));
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, readFloat(key, 0));
        return ec == std::errc() ? std::string(buf, end) : "nan";
    }
    return std::nullopt;
}

bool SqliteStore::startWrite(const std::string& key, const char* type) {
    if (!upsert_) {
        log::error("settings store unavailable: %s was not written", key.c_str());
        return false;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    return true;
}

void SqliteStore::finishWrite(const std::string& key) {
    // Autocommit: the step is the whole transaction, so the value is durable when it returns.
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) log::error("settings store: cannot write %s: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SqliteStore::writeBool(const std::string& key, bool value) {
    if (!startWrite(key, boolType)) return;
    sqlite3_bind_int(upsert_, 3, value ? 1 : 0);
    finishWrite(key);
}

void SqliteStore::writeInt(const std::string& key, int value) {
    if (!startWrite(key, intType)) return;
    sqlite3_bind_int(upsert_, 3, value);
    finishWrite(key);
}

void SqliteStore::writeFloat(const std::string& key, float value) {
    if (!startWrite(key, floatType)) return;
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    finishWrite(key);
}

}  // namespace engine
