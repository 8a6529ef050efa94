#include "postgres/PgMigrations.h"

#include <iterator>
#include <string>

#include "StoreError.h"
#include "postgres/PgConnection.h"

namespace fuwarin::server {

namespace {

// Savedata is kept as bytes, so the record comes back exactly as stored whatever it holds.
// rank_seq orders equal ranks; the sequence hands out numbers to every instance alike.
constexpr const char* kSteps[] = {
    R"sql(
CREATE TABLE players(
  uid TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  rank INTEGER NOT NULL,
  gold INTEGER NOT NULL,
  crystal INTEGER NOT NULL,
  expmeet INTEGER NOT NULL,
  language INTEGER NOT NULL,
  version INTEGER NOT NULL,
  deckdata TEXT NOT NULL,
  rank_seq BIGINT NOT NULL,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  key_hash BYTEA,
  public_id TEXT
);
CREATE SEQUENCE players_rank_seq;
CREATE INDEX players_by_rank ON players(rank DESC, rank_seq);
CREATE TABLE takeovers(
  userid TEXT PRIMARY KEY,
  pass_hash BYTEA NOT NULL,
  savedata BYTEA NOT NULL,
  version INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  uploaded_at BIGINT NOT NULL,
  used_at BIGINT,
  key_hash BYTEA
);
CREATE UNIQUE INDEX takeovers_unused_pass ON takeovers(pass_hash) WHERE used = 0;
CREATE TABLE restore_failures(
  userid TEXT PRIMARY KEY,
  attempts DOUBLE PRECISION NOT NULL,
  updated DOUBLE PRECISION NOT NULL
);
)sql",
};

// Any number will do, as long as nothing else sharing the database takes it.
constexpr const char* kLock = "SELECT pg_advisory_lock(7318802251)";
constexpr const char* kUnlock = "SELECT pg_advisory_unlock(7318802251)";

constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS schema_migrations(
  version INTEGER PRIMARY KEY,
  applied_at TIMESTAMPTZ NOT NULL DEFAULT now()
)
)sql";

enum : int { kApplied, kNote };

constexpr const char* kAppliedSql = "SELECT COALESCE(MAX(version), 0)::int8 FROM schema_migrations";
constexpr const char* kNoteSql = "INSERT INTO schema_migrations(version) VALUES($1)";

// Leaves a failed step or lock behind only when the connection has gone, which ends both.
void Undo(PgConnection& connection, const char* sql) {
    try {
        if (connection.IsOpen()) connection.Execute(sql);
    } catch (const StoreError&) {
        // the connection went with the fault
    }
}

void ApplyMissing(PgConnection& connection) {
    connection.Execute(kCreateTable);
    const int applied = static_cast<int>(connection.Run(kApplied).Integer(0, 0));
    if (applied > PgMigrations::Latest()) {
        throw StoreError("the database was migrated by a later version of the server (step " + std::to_string(applied) +
                         ")");
    }
    for (int step = applied + 1; step <= PgMigrations::Latest(); ++step) {
        connection.Execute("BEGIN");
        try {
            connection.Execute(kSteps[step - 1]);
            connection.Run(kNote, PgParams().Integer(step));
            connection.Execute("COMMIT");
        } catch (...) {
            Undo(connection, "ROLLBACK");
            throw;
        }
    }
}

}  // namespace

int PgMigrations::Latest() { return static_cast<int>(std::size(kSteps)); }

void PgMigrations::Apply(const std::string& url) {
    PgConnection connection(url, {kAppliedSql, kNoteSql});
    connection.Execute(kLock);
    try {
        ApplyMissing(connection);
    } catch (...) {
        Undo(connection, kUnlock);
        throw;
    }
    connection.Execute(kUnlock);
}

}  // namespace fuwarin::server
