#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "postgres/PgParams.h"
#include "postgres/PgResult.h"

struct pg_conn;

namespace fuwarin::server {

// One connection to PostgreSQL with the statements it may run, each prepared on its first use
// in a session. A connection that breaks is dropped; its next use reconnects, at most once per
// kRetryPause, so that a database that has gone away costs a request no wait. Not thread-safe.
class PgConnection {
public:
    static constexpr auto kRetryPause = std::chrono::milliseconds(100);

    // statements: the SQL of each statement, run by its index. setupSql runs on every new session.
    PgConnection(std::string url, std::vector<const char*> statements, std::string setupSql = {});
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs statement `index` with its values. Throws StoreUnavailable when the database cannot
    // be reached, StoreConflict when the transaction lost a race with another, StoreError else.
    PgResult Run(int index, const PgParams& params = {});
    // Fixed SQL without values (schema, session settings, LISTEN).
    void Execute(const std::string& sql);
    // Whether the connection is up now, without trying to reconnect.
    bool IsOpen() const { return conn_ != nullptr; }
    // Connects when not connected; throws StoreUnavailable when that fails.
    void EnsureOpen();
    // Gives up the connection, as after a fault; the next use reconnects.
    void Drop();
    pg_conn* Handle() const { return conn_; }

private:
    void Prepare(int index);
    // Inspects a failed result (or none): drops the connection when it has gone and throws.
    [[noreturn]] void Fail(const char* what, const struct pg_result* result);

    std::string url_;
    std::vector<const char*> statements_;
    std::string setupSql_;
    pg_conn* conn_ = nullptr;
    std::vector<bool> prepared_;
    std::chrono::steady_clock::time_point nextAttempt_{};
};

}  // namespace fuwarin::server
