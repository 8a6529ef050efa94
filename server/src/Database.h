#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace fuwarin::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection. Requests never reach SQL text: every value goes through Statement.
class Database {
public:
    // setupSql runs once the connection is open: pragmas and, for the writer, the schema.
    Database(const std::string& path, bool create, const char* setupSql);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL without values (schema, pragmas, transaction control).
    void Execute(const char* sql);
    int Changes() const;
    // Inside a transaction begun with BEGIN and not yet ended (SQLite ends one itself on some errors).
    bool InTransaction() const;
    sqlite3* Handle() const { return db_; }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace fuwarin::server
