#pragma once
// A store file in a fresh folder, and SQL run on it behind the store's back.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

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

inline void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The first column of the first row of `sql`, as text; "" when there is none.
inline std::string sqlValue(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}
