/*
 * Brings an SQLite database to the current table layout in one transaction. The layout's number
 * lives in user_version: Prepare reads it, refuses a newer one, adds the columns version 1 lacked,
 * creates what is absent and writes the new number. A failure on the way rolls the whole change
 * back.
 */
#include "StoreSchema.h"

#include <string>

#include "Database.h"
#include "Statement.h"

namespace fuwarin::server {

namespace {

// players_by_rank_seq lets MAX(rank_seq) be found without a scan. The unique index covers unused
// records only, so used ones may share a pass_hash.
constexpr const char* kCreate = R"sql(
CREATE TABLE IF NOT EXISTS players(
  uid TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  rank INTEGER NOT NULL,
  gold INTEGER NOT NULL,
  crystal INTEGER NOT NULL,
  expmeet INTEGER NOT NULL,
  language INTEGER NOT NULL,
  version INTEGER NOT NULL,
  deckdata TEXT NOT NULL,
  rank_seq INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  key_hash BLOB,
  public_id TEXT
);
CREATE INDEX IF NOT EXISTS players_by_rank ON players(rank DESC, rank_seq);
CREATE INDEX IF NOT EXISTS players_by_rank_seq ON players(rank_seq);
CREATE TABLE IF NOT EXISTS takeovers(
  userid TEXT PRIMARY KEY,
  pass_hash BLOB NOT NULL,
  savedata TEXT NOT NULL,
  version INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  uploaded_at INTEGER NOT NULL,
  used_at INTEGER,
  key_hash BLOB
);
CREATE UNIQUE INDEX IF NOT EXISTS takeovers_unused_pass ON takeovers(pass_hash) WHERE used = 0;
)sql";

// Version 1 had no profile keys: every profile stays unprotected until its owner claims it.
constexpr const char* kFromVersion1 = R"sql(
ALTER TABLE players ADD COLUMN key_hash BLOB;
ALTER TABLE players ADD COLUMN public_id TEXT;
ALTER TABLE takeovers ADD COLUMN key_hash BLOB;
)sql";

int UserVersion(Database& db) {
    Statement version(db, "PRAGMA user_version");
    return version.Step() ? static_cast<int>(version.ColumnInteger(0)) : 0;
}

}  // namespace

void StoreSchema::Prepare(Database& db) {
    // Takes the write lock before the version is read, so two processes opening one file cannot
    // both run the upgrade.
    db.Execute("BEGIN IMMEDIATE");
    try {
        const int version = UserVersion(db);
        if (version > kVersion) {
            throw StoreError("the database was made by a later version of the server (schema " +
                             std::to_string(version) + ")");
        }
        // IF NOT EXISTS leaves an existing table's columns alone, so version 1 needs the ALTERs; a
        // new database reads 0 and skips them.
        if (version == 1) db.Execute(kFromVersion1);
        db.Execute(kCreate);
        db.Execute(("PRAGMA user_version = " + std::to_string(kVersion)).c_str());
        db.Execute("COMMIT");
    } catch (...) {
        db.Execute("ROLLBACK");
        throw;
    }
}

}  // namespace fuwarin::server
