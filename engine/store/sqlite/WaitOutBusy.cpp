/*
 * Both functions pass their SQLite call to one loop that repeats it, 5 ms apart, while it answers
 * busy, then hands back the last result code.
 */
#include "engine/store/sqlite/WaitOutBusy.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// The low byte is the primary code, so extended ones match too: SQLITE_BUSY_SNAPSHOT, 517, masks
// to 5, SQLITE_BUSY.
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

template <class Attempt>
int retryWhileBusy(Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyPatienceMs);
    for (;;) {
        const int rc = attempt();
        // Checked after the attempt, so the call runs at least once; past the deadline the caller
        // gets the busy code.
        if (!isBusy(rc) || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int stepWaitingOutBusy(sqlite3_stmt* statement) {
    return retryWhileBusy([statement] {
        const int rc = sqlite3_step(statement);
        if (isBusy(rc)) sqlite3_reset(statement);
        return rc;
    });
}

int execWaitingOutBusy(sqlite3* db, const char* sql, std::string* error) {
    const int rc = retryWhileBusy([&] { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK && error) *error = std::string(sql) + ": " + sqlite3_errmsg(db);
    return rc;
}

}  // namespace engine
