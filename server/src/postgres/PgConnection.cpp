/*
 * Run and Execute both pass through EnsureOpen, which opens a session when there is none, and both
 * hand a failed result to Fail, which sorts it into one of three exceptions. An open session is a
 * non-null conn_ with one prepared_ flag per statement; Drop resets both together.
 */
#include "postgres/PgConnection.h"

#include <libpq-fe.h>

#include <cstring>

#include "StoreError.h"

namespace fuwarin::server {

namespace {

// Serialization failure and deadlock: the server has given up the transaction, and running it
// again may succeed.
bool IsConflict(const char* state) {
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

// Connection failures (class 08) and a server that is shutting down or starting up (57P0x).
bool IsGone(const char* state) {
    // The four-character prefix leaves out 57014, a cancelled query, after which the session lives
    // on.
    return state && (std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P0", 4) == 0);
}

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

PgConnection::PgConnection(std::string url, std::vector<const char*> statements, std::string setupSql)
    : url_(std::move(url)), statements_(std::move(statements)), setupSql_(std::move(setupSql)) {}

PgConnection::~PgConnection() { Drop(); }

// Prepared statements belong to the server's session, so their flags must go with it. The retry
// time is kept, so dropping does not shorten the pause.
void PgConnection::Drop() {
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    prepared_.clear();
}

// The defaults come first, so that the same settings in the URL win over them. Keepalives and
// the TCP timeout notice a database host that vanishes without closing the connection.
void PgConnection::EnsureOpen() {
    if (conn_) return;
    const auto now = std::chrono::steady_clock::now();
    // The pause counts from the start of the last attempt, whether it succeeded or not: after one
    // at 0 ms, a call at 40 ms fails at once and one at 100 ms tries again.
    if (now < nextAttempt_) throw StoreUnavailable("the database is unreachable");
    nextAttempt_ = now + kRetryPause;
    const char* keys[] = {"connect_timeout",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "application_name",
                          "dbname",
                          nullptr};
    const char* values[] = {"3", "10", "3", "3", "15000", "fuwarin-server", url_.c_str(), nullptr};
    // The final 1 lets libpq expand dbname as a whole connection string.
    conn_ = PQconnectdbParams(keys, values, 1);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message lives inside the connection, so it is copied before Drop frees it.
        const std::string message = conn_ ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
        Drop();
        throw StoreUnavailable("cannot connect to the database: " + message);
    }
    // Without a processor of its own, libpq prints notices to stderr.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);  // "already exists, skipping" and the like
    prepared_.assign(statements_.size(), false);
    // Execute calls EnsureOpen again, which returns at once because conn_ is already set.
    if (!setupSql_.empty()) Execute(setupSql_);
}

void PgConnection::Fail(const char* what, const pg_result* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* reason = result ? PQresultErrorMessage(result) : "";
    if ((!reason || !*reason) && conn_) reason = PQerrorMessage(conn_);
    const std::string message = std::string(what) + ": " + Trimmed(reason);
    // Checked before the conflict codes, since a lost connection has to be dropped whatever the
    // statement reported. The text was copied above because Drop may free it.
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD || IsGone(state)) {
        Drop();
        throw StoreUnavailable(message);
    }
    if (IsConflict(state)) throw StoreConflict(message);
    throw StoreError(message);
}

void PgConnection::Prepare(int index) {
    const std::string name = "s" + std::to_string(index);
    PGresult* result = PQprepare(conn_, name.c_str(), statements_[static_cast<std::size_t>(index)], 0, nullptr);
    const bool ok = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok) {
        // Fail always throws, so the owner is what frees the result on this path.
        const PgResult owned(result);
        Fail("cannot prepare a statement", result);
    }
    PQclear(result);
    prepared_[static_cast<std::size_t>(index)] = true;
}

PgResult PgConnection::Run(int index, const PgParams& params) {
    EnsureOpen();
    // Must follow EnsureOpen: prepared_ is empty while disconnected. The index has to lie within
    // the statements given to the constructor.
    if (!prepared_[static_cast<std::size_t>(index)]) Prepare(index);
    const std::string name = "s" + std::to_string(index);
    const std::vector<const char*> values = params.Values();
    // The pointers lead into params, which must stay unchanged during the call. The final 1 asks
    // for results in binary format.
    PgResult result(
        PQexecPrepared(conn_, name.c_str(), params.Count(), values.data(), params.Lengths(), params.Formats(), 1));
    const ExecStatusType status = PQresultStatus(result.Raw());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("a statement failed", result.Raw());
    return result;
}

void PgConnection::Execute(const std::string& sql) {
    EnsureOpen();
    // PQexec takes several statements in one string, which a prepared statement cannot.
    PgResult result(PQexec(conn_, sql.c_str()));
    const ExecStatusType status = PQresultStatus(result.Raw());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("fixed SQL failed", result.Raw());
}

}  // namespace fuwarin::server
