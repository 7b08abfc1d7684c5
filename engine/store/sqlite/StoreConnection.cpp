#include "engine/store/sqlite/StoreConnection.h"

#include <sqlite3.h>
#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/store/sqlite/WaitOutBusy.h"

namespace engine {
namespace {

// Key text only ever reaches SQLite as a bound parameter. IF NOT EXISTS: another copy of the
// game may have made the table since we looked.
constexpr const char* createSql =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* selectSql = "SELECT value FROM settings WHERE key = ?1 AND type = ?2";
constexpr const char* upsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* stampSql = "PRAGMA user_version = 1";
static_assert(storeSchemaVersion == 1, "stampSql names the version");

// Waits out a lock held by another copy inside each SQLite call; WaitOutBusy covers the rest.
constexpr int busyTimeoutMs = 2000;

StoreConnection::Verdict verdictOf(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreConnection::Verdict::Damaged;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return StoreConnection::Verdict::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreConnection::Verdict::InUse;
    default:
        return StoreConnection::Verdict::Unavailable;
    }
}

// SQLite would open a stray "-wal" beside a file that is not a database and delete it on
// close, so such a file is recognised here, before SQLite sees it, and its side files are kept.
// SQLite writes a new file's first page in one write, so another copy creating the store at
// this moment shows either an empty file or a whole header.
bool startsLikeADatabase(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return true;  // missing (a new store) or unreadable: SQLite has the last word
    char header[16] = {};
    const std::size_t n = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    return n == 0 || (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0);
}

// `name` as an SQLite URI that opens the file as one nobody changes: no locks, no side files.
std::string immutableUri(const std::string& name) {
    std::string uri = "file:";
    for (const char c : name) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

StoreConnection::~StoreConnection() { close(); }

StoreConnection::StoreConnection(StoreConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      select_(std::exchange(other.select_, nullptr)),
      upsert_(std::exchange(other.upsert_, nullptr)),
      verdict_(other.verdict_),
      problem_(std::move(other.problem_)) {}

StoreConnection& StoreConnection::operator=(StoreConnection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        select_ = std::exchange(other.select_, nullptr);
        upsert_ = std::exchange(other.upsert_, nullptr);
        verdict_ = other.verdict_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

void StoreConnection::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    select_ = upsert_ = nullptr;
}

bool StoreConnection::fail(Verdict verdict, std::string problem) {
    verdict_ = verdict;
    problem_ = std::move(problem);
    close();
    return false;
}

bool StoreConnection::failFromSqlite(const std::string& what) {
    if (!db_) return fail(Verdict::Unavailable, what + ": out of memory");
    return fail(verdictOf(sqlite3_extended_errcode(db_)), what + ": " + sqlite3_errmsg(db_));
}

bool StoreConnection::run(const char* sql) {
    if (execWaitingOutBusy(db_, sql) == SQLITE_OK) return true;
    return failFromSqlite(sql);
}

// Runs `sql` and collects the text of the first column of every row.
bool StoreConnection::collect(const char* sql, std::vector<std::string>& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return failFromSqlite(sql);
    int rc;
    while ((rc = stepWaitingOutBusy(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE || failFromSqlite(sql);
}

bool StoreConnection::passesIntegrityCheck() {
    std::vector<std::string> report;
    if (!collect("PRAGMA integrity_check(1)", report)) return false;
    if (report.size() == 1 && report[0] == "ok") return true;
    return fail(Verdict::Damaged, "PRAGMA integrity_check: " + (report.empty() ? std::string("no answer") : report[0]));
}

bool StoreConnection::prepareStatements(Verdict ifUnusable) {
    if (sqlite3_prepare_v3(db_, selectSql, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK)
        return true;
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    // A missing table or column is a schema we cannot use; anything else is SQLite's own verdict.
    if (code == SQLITE_ERROR) return fail(ifUnusable, std::string("unusable settings table: ") + sqlite3_errmsg(db_));
    return failFromSqlite("prepare");
}

// Looking and creating happen in one write transaction, so two copies of the game starting on
// an empty folder agree on one table.
bool StoreConnection::settleSchema() {
    if (!run("BEGIN IMMEDIATE")) return false;
    std::vector<std::string> version, tables;
    if (!collect("PRAGMA user_version", version) ||
        !collect("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 tables))
        return false;
    const int stamped = version.empty() ? 0 : std::atoi(version[0].c_str());
    bool hasTable = false;
    for (const std::string& table : tables) hasTable = hasTable || table == "settings";
    if (!hasTable && !tables.empty() && stamped == 0) {
        std::string list;
        for (const std::string& table : tables) list += (list.empty() ? "" : ", ") + table;
        return fail(Verdict::NotOurs, "not a settings store (tables: " + list + ")");
    }
    if (!hasTable && !run(createSql)) return false;
    if (!prepareStatements(stamped > storeSchemaVersion ? Verdict::Newer : Verdict::NotOurs)) return false;
    if (stamped < storeSchemaVersion && !run(stampSql)) return false;
    return run("COMMIT");
}

StoreConnection StoreConnection::openFile(const std::string& name) {
    StoreConnection c;
    const bool memory = name == ":memory:";
    if (!memory && !startsLikeADatabase(name)) {
        c.fail(Verdict::Damaged, "file is not a database");
        return c;
    }
    if (sqlite3_open_v2(name.c_str(), &c.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        c.failFromSqlite("open");
        return c;
    }
    sqlite3_extended_result_codes(c.db_, 1);
    sqlite3_busy_timeout(c.db_, busyTimeoutMs);
    if (sqlite3_db_readonly(c.db_, "main") == 1) {
        c.fail(Verdict::ReadOnly, "open: the file is read-only");
        return c;
    }
    // The first statements read the header: a file that is not a database fails here.
    // WAL keeps a commit to one fsync of the log; FULL makes that fsync happen on every commit.
    if (!memory && !c.run("PRAGMA journal_mode = WAL")) return c;
    if (!c.run("PRAGMA synchronous = FULL")) return c;
    if (!c.passesIntegrityCheck()) return c;
    c.settleSchema();
    return c;
}

StoreConnection StoreConnection::inMemory() { return openFile(":memory:"); }

StoreConnection StoreConnection::openForReading(const std::string& name, bool immutable) {
    StoreConnection file;
    const std::string uri = immutable ? immutableUri(name) : name;
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(uri.c_str(), &file.db_, flags, nullptr) != SQLITE_OK) {
        file.failFromSqlite("open read-only");
        return file;
    }
    sqlite3_extended_result_codes(file.db_, 1);
    sqlite3_busy_timeout(file.db_, busyTimeoutMs);
    file.passesIntegrityCheck();
    return file;
}

StoreConnection StoreConnection::copyIntoMemory() {
    std::vector<std::string> version, tables;
    if (!collect("PRAGMA user_version", version) ||
        !collect("SELECT name FROM sqlite_schema WHERE name = 'settings'", tables))
        return std::move(*this);
    StoreConnection copy = inMemory();
    if (tables.empty() || !copy.select_) return copy;  // nothing stored yet

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &rows, nullptr) != SQLITE_OK) {
        const int stamped = version.empty() ? 0 : std::atoi(version[0].c_str());
        fail(stamped > storeSchemaVersion ? Verdict::Newer : Verdict::NotOurs,
             std::string("unusable settings table: ") + sqlite3_errmsg(db_));
        return std::move(*this);
    }
    int rc;
    // A row our own table refuses (a key that is not there) could never be read: it is left out.
    while ((rc = stepWaitingOutBusy(rows)) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(copy.upsert_, column + 1, sqlite3_column_value(rows, column));
        sqlite3_step(copy.upsert_);
        sqlite3_reset(copy.upsert_);
    }
    sqlite3_clear_bindings(copy.upsert_);
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) {
        failFromSqlite("read");
        return std::move(*this);
    }
    return copy;
}

StoreConnection StoreConnection::copyOfPrivateCopy(const std::string& name, std::string& whyNot) {
    StoreConnection copy;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "staccato-store-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        whyNot = "no private folder to read it in: " + (ec ? ec.message() : std::string(std::strerror(errno)));
        copy.fail(Verdict::Unavailable, whyNot);
        return copy;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path copyName = folder / "settings.sqlite";
    std::filesystem::copy_file(name, copyName, ec);
    if (!ec) std::filesystem::copy_file(name + "-wal", copyName.string() + "-wal", ec);
    if (ec) {
        whyNot = "cannot copy it: " + ec.message();
        copy.fail(Verdict::Unavailable, whyNot);
    } else {
        StoreConnection file = openForReading(copyName.string(), false);
        copy = file.verdict() == Verdict::Usable ? file.copyIntoMemory() : std::move(file);
        if (copy.verdict() != Verdict::Usable) whyNot = copy.problem();
    }
    std::filesystem::remove_all(folder, ec);
    return copy;
}

StoreConnection StoreConnection::copyOfReadOnlyFile(const std::string& name, std::string* missedLog) {
    StoreConnection file = openForReading(name, false);
    if (file.isUnusable()) return file;
    if (file.verdict() == Verdict::Usable) return file.copyIntoMemory();
    // A store in write-ahead mode needs its side files even to be read. Where they cannot be
    // made, a log beside the file holds the newest values: it is read from a private copy of
    // the two files, and only when that fails is the main file read alone.
    std::error_code ec;
    if (std::filesystem::file_size(name + "-wal", ec) > 0 && !ec) {
        std::string whyNot;
        StoreConnection copy = copyOfPrivateCopy(name, whyNot);
        if (copy.verdict() == Verdict::Usable || copy.isUnusable()) return copy;
        if (missedLog) *missedLog = whyNot;
    }
    file = openForReading(name, true);
    if (file.verdict() != Verdict::Usable) return file;
    return file.copyIntoMemory();
}

}  // namespace engine
