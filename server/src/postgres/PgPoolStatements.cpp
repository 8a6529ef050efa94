#include "postgres/PgPoolStatements.h"

namespace fuwarin::server {

namespace {

constexpr const char* kRankingSql = R"sql(
SELECT name, uid, public_id, rank, deckdata, key_hash FROM players ORDER BY rank DESC, rank_seq ASC LIMIT $1
)sql";

constexpr const char* kFindTakeOverSql = R"sql(
SELECT savedata, version, key_hash FROM takeovers WHERE userid = $1 AND used = 0 AND pass_hash = $2
)sql";

// A bucket of attempts per id, refilled evenly over the window by the database's own clock, so
// that instances whose clocks differ still count alike. $2: attempts per window, $3: per second.
constexpr const char* kTakeAttemptSql = R"sql(
INSERT INTO restore_failures AS f(userid, attempts, updated)
VALUES($1, $2::float8 - 1, extract(epoch FROM clock_timestamp())::float8)
ON CONFLICT(userid) DO UPDATE SET
  attempts = LEAST($2::float8, f.attempts + GREATEST(excluded.updated - f.updated, 0) * $3::float8) - 1,
  updated = excluded.updated
WHERE LEAST($2::float8, f.attempts + GREATEST(excluded.updated - f.updated, 0) * $3::float8) >= 1
RETURNING 1
)sql";

constexpr const char* kGiveBackAttemptSql = R"sql(
UPDATE restore_failures AS f SET
  attempts = LEAST($2::float8, f.attempts + GREATEST(t.now - f.updated, 0) * $3::float8 + 1), updated = t.now
FROM (SELECT extract(epoch FROM clock_timestamp())::float8 AS now) AS t
WHERE f.userid = $1
)sql";

// A bucket untouched for a whole window is full again, the same as none.
constexpr const char* kForgetAttemptsSql = R"sql(
DELETE FROM restore_failures WHERE updated < extract(epoch FROM clock_timestamp())::float8 - $1::float8
)sql";

}  // namespace

std::vector<const char*> PgPoolStatements::Sql() {
    return {kRankingSql, kFindTakeOverSql, kTakeAttemptSql, kGiveBackAttemptSql, kForgetAttemptsSql};
}

}  // namespace fuwarin::server
