#pragma once
// Another copy of the game may share the store file and hold its lock for a moment. SQLite's
// busy handler covers most such moments, but not all (a log being recovered, a snapshot gone
// stale), so every step that touches the file is retried while it answers busy, up to a limit.

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How long one step may keep waiting for another copy before it gives up.
constexpr int busyPatienceMs = 5000;

// sqlite3_step, retried while busy; the statement is reset before each retry.
int stepWaitingOutBusy(sqlite3_stmt* statement);

// sqlite3_exec of `sql` without rows, retried while busy; on failure `error` says why.
int execWaitingOutBusy(sqlite3* db, const char* sql, std::string* error = nullptr);

}  // namespace engine
