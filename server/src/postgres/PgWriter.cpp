#include "postgres/PgWriter.h"

#include <libpq-fe.h>

#include "SecretHasher.h"
#include "StoreError.h"

namespace fuwarin::server {

namespace {

enum : int {
    kBegin,
    kCommit,
    kRollback,
    kSavepoint,
    kRelease,
    kRollbackToSavepoint,
    kSaveProfile,
    kLockOwner,
    kVoidCollision,
    kSaveTakeOver,
    kConsumeTakeOver,
    kBindKey,
    kAnnounce,
};

// The owner's rule is the upsert's condition, so an insert that loses a race with another
// instance's insert of the same uid is judged against the row that won: a protected profile
// takes the write only with its key, an unprotected one only when the rank does not fall. No
// row back means refused.
constexpr const char* kSaveProfileSql = R"sql(
INSERT INTO players AS p(uid, name, rank, gold, crystal, expmeet, language, version, deckdata, rank_seq,
                         created_at, updated_at, key_hash, public_id)
VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, nextval('players_rank_seq'), $10, $10, $11, $12)
ON CONFLICT(uid) DO UPDATE SET
  name = excluded.name, gold = excluded.gold, crystal = excluded.crystal, expmeet = excluded.expmeet,
  language = excluded.language, version = excluded.version, deckdata = excluded.deckdata,
  rank_seq = CASE WHEN p.rank = excluded.rank THEN p.rank_seq ELSE excluded.rank_seq END,
  rank = excluded.rank, updated_at = excluded.updated_at,
  key_hash = COALESCE(p.key_hash, excluded.key_hash), public_id = COALESCE(p.public_id, excluded.public_id)
WHERE p.key_hash = excluded.key_hash OR (p.key_hash IS NULL AND excluded.rank >= p.rank)
RETURNING 1
)sql";

// Held until the commit, so no completed take-over can bind another key in between.
constexpr const char* kLockOwnerSql = "SELECT key_hash FROM players WHERE uid = $1 FOR SHARE";

constexpr const char* kVoidCollisionSql = R"sql(
UPDATE takeovers SET used = 1, savedata = ''::bytea, used_at = $3
WHERE pass_hash = $1 AND used = 0 AND userid <> $2
RETURNING 1
)sql";

constexpr const char* kSaveTakeOverSql = R"sql(
INSERT INTO takeovers(userid, pass_hash, savedata, version, used, uploaded_at, used_at, key_hash)
VALUES($1, $2, $3, $4, 0, $5, NULL, $6)
ON CONFLICT(userid) DO UPDATE SET
  pass_hash = excluded.pass_hash, savedata = excluded.savedata, version = excluded.version, used = 0,
  uploaded_at = excluded.uploaded_at, used_at = NULL, key_hash = excluded.key_hash
)sql";

// Of two transactions racing for one code, the second waits for the first's row lock and then
// finds the code used: exactly one gets the row back.
constexpr const char* kConsumeTakeOverSql = R"sql(
UPDATE takeovers SET used = 1, savedata = ''::bytea, used_at = $2
WHERE pass_hash = $1 AND used = 0 AND ($3::text IS NULL OR userid = $3::text)
RETURNING userid, key_hash
)sql";

constexpr const char* kBindKeySql = "UPDATE players SET key_hash = $2, public_id = $3 WHERE uid = $1";

constexpr const char* kAnnounceSql = "SELECT pg_notify('fuwarin_ranking', $1)";

constexpr const char* kSetup = "SET synchronous_commit = on; SET default_transaction_isolation = 'read committed'";

std::vector<const char*> Statements() {
    return {"BEGIN",
            "COMMIT",
            "ROLLBACK",
            "SAVEPOINT one_write",
            "RELEASE one_write",
            "ROLLBACK TO one_write",
            kSaveProfileSql,
            kLockOwnerSql,
            kVoidCollisionSql,
            kSaveTakeOverSql,
            kConsumeTakeOverSql,
            kBindKeySql,
            kAnnounceSql};
}

}  // namespace

PgWriter::PgWriter(const std::string& url, const SecretHasher& hasher, std::string token)
    : hasher_(hasher), token_(std::move(token)), connection_(url, Statements(), kSetup) {}

void PgWriter::Begin() { connection_.Run(kBegin); }

// COMMIT of a transaction that a failed statement has ended rolls back and still reports
// success, so that case is caught first.
void PgWriter::Commit() {
    if (connection_.IsOpen() && PQtransactionStatus(connection_.Handle()) == PQTRANS_INERROR) {
        throw StoreError("the transaction failed before its commit");
    }
    connection_.Run(kCommit);
}

void PgWriter::Rollback() {
    if (connection_.IsOpen()) connection_.Run(kRollback);
}

void PgWriter::BeginSavepoint() { connection_.Run(kSavepoint); }

void PgWriter::ReleaseSavepoint() { connection_.Run(kRelease); }

void PgWriter::RollbackToSavepoint() {
    if (connection_.IsOpen()) connection_.Run(kRollbackToSavepoint);
}

WriteOutcome PgWriter::SaveProfile(const PlayerProfile& profile, std::int64_t now) {
    PgParams params;
    params.Bytes(profile.uid).Bytes(profile.name).Integer(profile.rank).Integer(profile.gold);
    params.Integer(profile.crystal).Integer(profile.expMeet).Integer(profile.language).Integer(profile.version);
    params.Bytes(profile.deckData).Integer(now).BytesOrNull(profile.keyHash).BytesOrNull(profile.publicId);
    return connection_.Run(kSaveProfile, params).Rows() == 1 ? WriteOutcome::Stored : WriteOutcome::NotOwner;
}

WriteOutcome PgWriter::SaveTakeOver(const TakeOverRecord& record, std::int64_t now) {
    const PgResult owner = connection_.Run(kLockOwner, PgParams().Bytes(record.userId));
    if (owner.Rows() == 1 && !owner.View(0, 0).empty() && !SecretHasher::SameHash(owner.View(0, 0), record.keyHash)) {
        return WriteOutcome::NotOwner;
    }
    const PgResult voided =
        connection_.Run(kVoidCollision, PgParams().Bytes(record.passHash).Bytes(record.userId).Integer(now));
    if (voided.Rows() > 0) return WriteOutcome::PasswordTaken;
    PgParams params;
    params.Bytes(record.userId).Bytes(record.passHash).Bytes(record.saveData).Integer(record.version);
    params.Integer(now).BytesOrNull(record.keyHash);
    connection_.Run(kSaveTakeOver, params);
    return WriteOutcome::Stored;
}

std::optional<std::string> PgWriter::ConsumeTakeOver(std::string_view passHash, std::string_view userId,
                                                     std::int64_t now) {
    const PgResult consumed =
        connection_.Run(kConsumeTakeOver, PgParams().Bytes(passHash).Integer(now).BytesOrNull(userId));
    if (consumed.Rows() == 0) return std::nullopt;
    std::string consumedId = consumed.Text(0, 0);
    const std::string keyHash = consumed.Text(0, 1);
    PgParams params;
    params.Bytes(consumedId).BytesOrNull(keyHash).BytesOrNull(keyHash.empty() ? "" : hasher_.PublicId(consumedId));
    connection_.Run(kBindKey, params);
    return consumedId;
}

void PgWriter::AnnounceRankingChange() { connection_.Run(kAnnounce, PgParams().Bytes(token_)); }

}  // namespace fuwarin::server
