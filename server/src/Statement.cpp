/*
 * Wraps one prepared SQLite statement for repeated use: bind the values, Step through the rows or
 * Run to the end, read columns, then Reset before binding again. Parameters count from 1 and
 * columns from 0, as in SQLite. Errors go to the Database, which must outlive the statement.
 */
#include "Statement.h"

#include <sqlite3.h>

#include "Database.h"

namespace fuwarin::server {

Statement::Statement(Database& db, const char* sql) : db_(db) {
    // The flag tells SQLite that the statement will be kept and used many times.
    if (sqlite3_prepare_v3(db.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
        db.Fail("cannot prepare a statement");
    }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) db_.Fail("cannot bind a value");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        db_.Fail("cannot bind a value");
    }
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        db_.Fail("cannot bind a value");
    }
    return *this;
}

Statement& Statement::BindTextOrNull(int index, std::string_view text) {
    if (!text.empty()) return Bind(index, text);
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) db_.Fail("cannot bind a value");
    return *this;
}

Statement& Statement::BindBlobOrNull(int index, std::string_view bytes) {
    if (!bytes.empty()) return BindBlob(index, bytes);
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) db_.Fail("cannot bind a value");
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Fail must not return: there is no result to give after it.
    db_.Fail("a statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::ColumnInteger(int column) const { return sqlite3_column_int64(statement_, column); }

// Text and blob columns alike come back as their exact bytes.
std::string Statement::ColumnText(int column) const { return std::string(ColumnView(column)); }

std::string_view Statement::ColumnView(int column) const {
    // The pointer is fetched before the size, the order SQLite advises. The view holds until the
    // next Step, Reset or the statement's end; NULL and an empty value both give an empty view.
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string_view();
}

void Statement::Reset() {
    // Its result repeats the error of the last step, already reported there. Resetting keeps the
    // bound values, so they are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

}  // namespace fuwarin::server
