/*
 * Picks a usable SQLite connection for the settings, then reads and writes typed values through
 * that connection's two cached statements. Opening turns the verdict on the file into one of three
 * outcomes: the file itself, a memory copy of its values, or an empty memory store, and a file
 * judged unusable is first moved out of the way. Reads share one select statement, so each lookup
 * has to be finished before the next begins. Plain writes are single upserts, while the
 * compare-and-write calls wrap a read and several upserts in one transaction. Failures end in a
 * log line and a fallback value or a false result.
 */
#include "engine/store/sqlite/SqliteStore.h"

#include <charconv>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <variant>

#include "engine/log/Log.h"
#include "engine/store/sqlite/KeepAside.h"
#include "engine/store/sqlite/WaitOutBusy.h"

namespace engine {
namespace {

// These tags are stored in the type column and matched by every lookup, so changing one would make
// the rows already written under it read as absent.
constexpr const char* boolType = "bool";
constexpr const char* intType = "int";
constexpr const char* floatType = "float";

// Looks at the path itself without following a link, so a dangling symlink counts as occupied. A
// status that fails for a reason other than absence also counts, because only not_found gives
// false.
bool occupied(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// What an interrupted keep-aside left: a log whose store has gone. SQLite would delete it when
// it creates the fresh store, so it is kept aside under a name of its own first.
void rescueLogWithoutStore(const std::filesystem::path& file) {
    std::string whyNot;
    const std::optional<std::filesystem::path> aside = keepAsideLogWithoutStore(file, keepAsideStampNow(), &whyNot);
    if (aside)
        log::error("settings store %s: its log was there without it; kept the log aside as %s-wal", file.c_str(),
                   aside->c_str());
    // Tested apart from the result above, so a reason is logged whether or not a path came back.
    if (!whyNot.empty()) log::error("settings store: %s", whyNot.c_str());
}

}  // namespace

SqliteStore::SqliteStore(StoreConnection connection, bool inMemory)
    : connection_(std::move(connection)), inMemory_(inMemory) {}

// Returns a store even when the connection failed. Its statements and database handle are then
// null, which startRead, put and writeIfBetter each check, so reads give the fallback and writes
// report failure.
std::unique_ptr<SqliteStore> SqliteStore::openInMemory() {
    StoreConnection c = StoreConnection::inMemory();
    if (c.verdict() != StoreConnection::Verdict::Usable)
        log::error("settings store: not even an in-memory store could be made (%s); reads give defaults",
                   c.problem().c_str());
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(c), true));
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    using Verdict = StoreConnection::Verdict;
    const std::string name = file.string();
    // Has to come before the log rescue and the file open, which would treat the name as a path on
    // disk.
    if (name == ":memory:") return openInMemory();

    rescueLogWithoutStore(file);
    StoreConnection first = StoreConnection::openFile(name);
    switch (first.verdict()) {
    case Verdict::Usable:
        return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(first), false));
    case Verdict::Damaged:
    case Verdict::NotOurs:
        // The failed connection has already closed its database handle when it recorded the
        // verdict, so SQLite no longer holds the file through it when the file is moved.
        return replaceUnusable(file, first.problem());
    case Verdict::ReadOnly:
        // This verdict also covers SQLite's "cannot open" code, which a missing folder can
        // produce. With nothing at the path there is nothing to read, so control drops to the
        // "cannot create" message below.
        if (occupied(file)) return openReadOnly(file, "is read-only", first.problem());
        break;
    case Verdict::InUse:
        log::error("settings store %s is in use by another program (%s); settings of this run stay in memory",
                   name.c_str(), first.problem().c_str());
        return openInMemory();
    case Verdict::Newer:
        log::error("settings store %s is from a newer version of the game in a form this one cannot use (%s); "
                   "it is left as it is and settings of this run stay in memory",
                   name.c_str(), first.problem().c_str());
        return openInMemory();
    case Verdict::Unavailable:
        // A full disk or an I/O error while opening for writing: what the file holds can
        // still be read, so the records stay shown and a worse run is not hailed as one.
        if (occupied(file)) return openReadOnly(file, "cannot be opened for writing", first.problem());
        break;
    }
    log::error("cannot %s settings store %s (%s); settings of this run stay in memory",
               occupied(file) ? "open" : "create", name.c_str(), first.problem().c_str());
    return openInMemory();
}

// Serves the file's values from a copy in memory. The store is marked in-memory because later
// writes change that copy and not the file.
std::unique_ptr<SqliteStore> SqliteStore::openReadOnly(const std::filesystem::path& file, const char* state,
                                                       const std::string& why) {
    std::string missed;
    StoreConnection copy = StoreConnection::copyOfReadOnlyFile(file.string(), &missed);
    if (copy.verdict() == StoreConnection::Verdict::Usable) {
        if (missed.empty())
            log::error("settings store %s %s (%s); its values are read, and settings of this run stay in memory",
                       file.c_str(), state, why.c_str());
        else
            log::error("settings store %s %s (%s); the values in the file itself are read, but not the newest ones "
                       "in its log (%s), and settings of this run stay in memory",
                       file.c_str(), state, why.c_str(), missed.c_str());
        return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(copy), true));
    }
    // The attempt to open for writing may have stopped before the integrity check, so damage can
    // first show up here while reading. The file then goes the same way as one found damaged at
    // once.
    if (copy.isUnusable()) return replaceUnusable(file, copy.problem());
    log::error("cannot read settings store %s (%s; %s); settings of this run stay in memory", file.c_str(),
               why.c_str(), copy.problem().c_str());
    return openInMemory();
}

// Moves the file first and creates the new one second, since opening the same name earlier would
// only meet the unusable file again. If the move fails, the name is not opened again and the run
// uses memory.
std::unique_ptr<SqliteStore> SqliteStore::replaceUnusable(const std::filesystem::path& file, const std::string& why) {
    const std::string name = file.string();
    std::string whyNot;
    const std::optional<std::filesystem::path> aside = keepAside(file, keepAsideStampNow(), &whyNot);
    if (!aside) {
        log::error("settings store %s is unusable (%s) and could not be kept aside (%s); settings of this run "
                   "stay in memory",
                   name.c_str(), why.c_str(), whyNot.c_str());
        return openInMemory();
    }
    log::error("settings store %s was unusable (%s); kept it aside as %s and started an empty store", name.c_str(),
               why.c_str(), aside->c_str());
    // A path can come back together with a message, so the message is logged even though the move
    // succeeded.
    if (!whyNot.empty()) log::error("settings store: %s", whyNot.c_str());

    // Calls openFile and not open, so a second bad verdict ends in memory instead of starting
    // another round of replacement.
    StoreConnection fresh = StoreConnection::openFile(name);
    if (fresh.verdict() == StoreConnection::Verdict::Usable)
        return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(fresh), false));
    log::error("cannot create a fresh settings store %s (%s); settings of this run stay in memory", name.c_str(),
               fresh.problem().c_str());
    return openInMemory();
}

// Finds a row only when both key and type match: a key stored as "int" is absent to a "float"
// lookup.
bool SqliteStore::startRead(const std::string& key, const char* type) {
    sqlite3_stmt* select = connection_.select();
    if (!select) return false;
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so key and type must
    // stay alive and unchanged until finishRead clears the bindings.
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(select, 2, type, -1, SQLITE_STATIC);
    const int rc = stepWaitingOutBusy(select);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // Reads happen while scenes are built, many at a time: one line per kind of failure.
        const char* message = sqlite3_errmsg(connection_.db());
        log::errorOnce(std::string("store read: ") + message, "settings store: cannot read %s: %s", key.c_str(),
                       message);
    }
    return false;
}

// Needed after a miss or an error as well as after a row. The reset ends the read and lets the
// shared statement be bound again; clearing drops the pointers into the caller's key.
void SqliteStore::finishRead() {
    sqlite3_stmt* select = connection_.select();
    if (!select) return;
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
}

bool SqliteStore::readBool(const std::string& key, bool fallback) {
    bool result = fallback;
    // The value column has no declared type, so the tag alone does not prove what it holds. A row
    // tagged "bool" with text or NULL in it gives the fallback.
    if (startRead(key, boolType) && sqlite3_column_type(connection_.select(), 0) == SQLITE_INTEGER)
        result = sqlite3_column_int64(connection_.select(), 0) != 0;
    finishRead();
    return result;
}

int SqliteStore::readInt(const std::string& key, int fallback) {
    int result = fallback;
    if (startRead(key, intType) && sqlite3_column_type(connection_.select(), 0) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(connection_.select(), 0);
        // SQLite integers have 64 bits. With a 32-bit int, a stored 3000000000 is out of range and
        // gives the fallback instead of a wrapped negative number.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            result = static_cast<int>(value);
    }
    finishRead();
    return result;
}

float SqliteStore::readFloat(const std::string& key, float fallback) {
    float result = fallback;
    if (startRead(key, floatType)) {
        const int type = sqlite3_column_type(connection_.select(), 0);
        // A NaN is stored as NULL, and no result is infinite: neither is a value the game can
        // show or beat, so both read as nothing stored.
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            const auto value = static_cast<float>(sqlite3_column_double(connection_.select(), 0));
            // Checked after narrowing, because a finite double can still be too large for a float.
            if (std::isfinite(value)) result = value;
        }
    }
    finishRead();
    return result;
}

std::optional<std::string> SqliteStore::readAsText(const std::string& key) {
    for (const char* type : {boolType, intType, floatType}) {
        const bool found = startRead(key, type);
        // The probe must be finished before the typed read below, which steps the same statement
        // again.
        finishRead();
        if (!found) continue;
        // Compares pointers, not text. This works because the loop runs over these same constants.
        if (type == boolType) return readBool(key, false) ? "true" : "false";
        if (type == intType) return std::to_string(readInt(key, 0));
        // readFloat returns only finite stored values or its fallback, so NaN here can only mean
        // that the row holds no usable number.
        const float value = readFloat(key, std::numeric_limits<float>::quiet_NaN());
        if (std::isnan(value)) return std::nullopt;
        char buf[32];
        // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f
        // becomes "0.1". No terminating zero is written, so the string is built from the range.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        if (ec == std::errc()) return std::string(buf, end);
        return std::nullopt;
    }
    return std::nullopt;
}

template <class Bind>
bool SqliteStore::put(const std::string& key, const char* type, Bind bindValue) {
    // The upsert replaces the type along with the value, so writing a float under a key that held
    // an int leaves one row, tagged "float".
    sqlite3_stmt* upsert = connection_.upsert();
    if (!upsert) {
        log::error("settings store unavailable: %s was not written", key.c_str());
        return false;
    }
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, type, -1, SQLITE_STATIC);
    bindValue(upsert);
    // Outside writeIfBetter the step is the whole transaction, so the value is durable when it
    // returns.
    const int rc = stepWaitingOutBusy(upsert);
    if (rc != SQLITE_DONE)
        log::error("settings store: cannot write %s: %s", key.c_str(), sqlite3_errmsg(connection_.db()));
    // Runs after failure too, so the cached statement is ready for the next write and keeps no
    // pointer to this key. The outcome was saved in rc beforehand.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE;
}

bool SqliteStore::putInt(const std::string& key, int value) {
    return put(key, intType, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool SqliteStore::putFloat(const std::string& key, float value) {
    return put(key, floatType, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

bool SqliteStore::putBool(const std::string& key, bool value) {
    return put(key, boolType, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value ? 1 : 0); });
}

// Entries written before a failing one are not undone here. The caller must hold a transaction and
// roll it back, as writeIfBetter does.
bool SqliteStore::putAll(const Entries& entries) {
    for (const Entry& e : entries) {
        const bool put = std::visit(
            [&](auto v) {
                using T = decltype(v);
                // The exact type is compared, so a bool is not taken for an int and keeps its own
                // tag. Any alternative other than bool and int takes the float path.
                if constexpr (std::is_same_v<T, bool>) return putBool(e.key, v);
                else if constexpr (std::is_same_v<T, int>) return putInt(e.key, v);
                else return putFloat(e.key, v);
            },
            e.value);
        if (!put) return false;
    }
    return true;
}

// The result can be dropped in these three calls because put has already logged any failure.
void SqliteStore::writeBool(const std::string& key, bool value) { putBool(key, value); }

void SqliteStore::writeInt(const std::string& key, int value) { putInt(key, value); }

void SqliteStore::writeFloat(const std::string& key, float value) { putFloat(key, value); }

// Returns the value from before the call and whether the new one was written. If higher is better,
// 100 is stored and 120 comes in, the row becomes 120 and the result is {100, true}; with 90 the
// row stays and the result is {100, false}.
template <class T, class Read, class Write>
Kept<T> SqliteStore::writeIfBetter(const std::string& key, T value, Better better, Read read, Write write) {
    sqlite3* db = connection_.db();
    // IMMEDIATE takes the write lock before the read: no other copy can write in between.
    if (!db || execWaitingOutBusy(db, "BEGIN IMMEDIATE") != SQLITE_OK) {
        log::error("settings store: cannot write %s: %s", key.c_str(),
                   db ? sqlite3_errmsg(db) : "the store is unavailable");
        // Without the write lock nothing is written, but the caller still gets the current value,
        // or the fallback if the store cannot be read.
        return {read(), false};
    }
    // An absent key reads as the fallback, so a first value is written only if it beats that
    // fallback.
    const T stored = read();
    if (!isBetter(value, stored, better)) {
        // Nothing was changed, so this only ends the transaction and releases the write lock. The
        // entries that go with the value are skipped too.
        execWaitingOutBusy(db, "COMMIT");
        return {stored, false};
    }
    std::string error;
    if (!write() || execWaitingOutBusy(db, "COMMIT", &error) != SQLITE_OK) {
        // The text is filled only by a failed COMMIT. A failed upsert leaves it empty, having
        // logged its own line in put.
        if (!error.empty()) log::error("settings store: cannot write %s: %s", key.c_str(), error.c_str());
        // Undoes the value and any accompanying entries already written, so they land together or
        // not at all. The result is ignored because SQLite may have rolled back by itself after
        // some errors.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return {stored, false};
    }
    return {stored, true};
}

Kept<int> SqliteStore::writeIntIfBetter(const std::string& key, int value, int fallback, Better better,
                                         const Entries& withIt) {
    // The value goes first and the accompanying entries follow only if it succeeds. Both lambdas
    // capture by reference, which is sound because they run before this call returns.
    return writeIfBetter(
        key, value, better, [&] { return readInt(key, fallback); },
        [&] { return putInt(key, value) && putAll(withIt); });
}

Kept<float> SqliteStore::writeFloatIfBetter(const std::string& key, float value, float fallback, Better better,
                                             const Entries& withIt) {
    return writeIfBetter(
        key, value, better, [&] { return readFloat(key, fallback); },
        [&] { return putFloat(key, value) && putAll(withIt); });
}

}  // namespace engine
