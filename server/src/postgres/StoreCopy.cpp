/*
 * Copies the players and take-overs of an SQLite file into PostgreSQL. Both schemas are dealt with
 * first, then a transaction on the target covers the emptiness check and all inserts. Rows stream
 * one at a time from a SELECT into an INSERT with the same column order, and the rank sequence is
 * moved on before the commit.
 */
#include "postgres/StoreCopy.h"

#include <algorithm>
#include <initializer_list>

#include "Database.h"
#include "Statement.h"
#include "StoreError.h"
#include "StoreSchema.h"
#include "postgres/PgConnection.h"
#include "postgres/PgMigrations.h"

namespace fuwarin::server {

namespace {

// Indexes into the statement list that Run gives the connection, so both must keep the same order.
enum : int { kCount, kPlayer, kTakeOver, kFollowSequence };

// Adding the two counts lets a row in either table stop the copy.
constexpr const char* kCountSql = "SELECT (SELECT count(*) FROM players) + (SELECT count(*) FROM takeovers)";

constexpr const char* kPlayerSql = R"sql(
INSERT INTO players(uid, name, rank, gold, crystal, expmeet, language, version, deckdata, rank_seq, created_at,
                    updated_at, key_hash, public_id)
VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)
)sql";

constexpr const char* kTakeOverSql = R"sql(
INSERT INTO takeovers(userid, pass_hash, savedata, version, used, uploaded_at, used_at, key_hash)
VALUES($1, $2, $3, $4, $5, $6, $7, $8)
)sql";

// New ranks must come after every copied one.
constexpr const char* kFollowSequenceSql =
    "SELECT setval('players_rank_seq', GREATEST((SELECT COALESCE(MAX(rank_seq), 0) FROM players), 1))";

constexpr const char* kPlayers = R"sql(
SELECT uid, name, rank, gold, crystal, expmeet, language, version, deckdata, rank_seq, created_at, updated_at,
       key_hash, public_id
FROM players
)sql";

constexpr const char* kTakeOvers = R"sql(
SELECT userid, pass_hash, savedata, version, used, uploaded_at, used_at, key_hash FROM takeovers
)sql";

// The columns of the row as values, in order: integers as integers, NULL as NULL.
PgParams ParamsOf(Statement& row, int columns, std::initializer_list<int> integerColumns, int nullableFrom) {
    PgParams params;
    for (int column = 0; column < columns; ++column) {
        const bool integer = std::find(integerColumns.begin(), integerColumns.end(), column) != integerColumns.end();
        // NULL is tested before the type, because used_at is both an integer and nullable.
        if (row.IsNull(column) && column >= nullableFrom) {
            params.BytesOrNull({});
        } else if (integer) {
            params.Integer(row.ColumnInteger(column));
        } else {
            params.Bytes(row.ColumnView(column));
        }
    }
    return params;
}

std::int64_t CopyRows(Statement& rows, PgConnection& target, int insert, int columns,
                      std::initializer_list<int> integerColumns, int nullableFrom) {
    std::int64_t copied = 0;
    Statement::Use use(rows);
    while (rows.Step()) {
        target.Run(insert, ParamsOf(rows, columns, integerColumns, nullableFrom));
        ++copied;
    }
    return copied;
}

}  // namespace

StoreCopy::Counts StoreCopy::Run(const std::string& sqlitePath, const std::string& postgresUrl) {
    // With query_only set, SQLite refuses writes through this connection.
    Database source(sqlitePath, false, "PRAGMA query_only = 1;");
    StoreSchema::Check(source);
    // The statements below name tables and a sequence that the migrations create.
    PgMigrations::Apply(postgresUrl);
    PgConnection target(postgresUrl, {kCountSql, kPlayerSql, kTakeOverSql, kFollowSequenceSql});
    target.Execute("BEGIN");
    if (const std::int64_t held = target.Run(kCount).Integer(0, 0); held > 0) {
        throw StoreError("the target database already holds " + std::to_string(held) + " records");
    }
    Statement players(source, kPlayers);
    Statement takeOvers(source, kTakeOvers);
    Counts counts;
    // One read transaction gives both SELECTs the same snapshot, even if something writes to the
    // file between them.
    source.Execute("BEGIN");
    // Columns count from 0: 8 is deckdata, sent as bytes, and from 12 on key_hash and public_id
    // may be NULL.
    counts.players = CopyRows(players, target, kPlayer, 14, {2, 3, 4, 5, 6, 7, 9, 10, 11}, 12);
    counts.takeOvers = CopyRows(takeOvers, target, kTakeOver, 8, {3, 4, 5, 6}, 6);
    source.Execute("COMMIT");
    // If the highest copied rank_seq is 57, the next one handed out is 58. With no players the
    // sequence is set to 1, as 0 is below its minimum.
    target.Run(kFollowSequence);
    target.Execute("COMMIT");
    return counts;
}

}  // namespace fuwarin::server
