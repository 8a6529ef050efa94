/*
 * Opens one SQLite connection, runs the setup SQL on it and turns SQLite errors into StoreError.
 * The connection is opened without SQLite's own mutex, so two threads must not use it at the same
 * time.
 */
#include "Database.h"

#include <sqlite3.h>

namespace fuwarin::server {

Database::Database(const std::string& path, bool create, const char* setupSql) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; its message must be copied
        // before the handle is closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open the database " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    try {
        Execute(setupSql);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the handle is closed here.
        sqlite3_close(db_);
        throw;
    }
}

Database::~Database() { sqlite3_close(db_); }

void Database::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot run fixed SQL");
}

int Database::Changes() const { return sqlite3_changes(db_); }

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Database::Fail(const std::string& what) const { throw StoreError(what + ": " + sqlite3_errmsg(db_)); }

}  // namespace fuwarin::server
