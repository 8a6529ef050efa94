/*
 * Writes profiles and take-over records to SQLite through statements prepared once on a single
 * connection. The caller opens a Transaction, may wrap each write in a Savepoint, and must call
 * Commit or Release to keep the work; the write methods open neither themselves. Each write checks
 * ownership or an unused code before it changes the profile or record. Refusals come back as
 * return values and only store failures as exceptions, so a refusal undoes nothing by itself.
 */
#include "WriteConnection.h"

#include "SecretHasher.h"
#include "StoreSchema.h"

namespace fuwarin::server {

namespace {

// WAL mode is recorded in the database file, but synchronous holds only for the connection that
// set it.
constexpr const char* kSetup = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
)sql";

constexpr const char* kFindOwner = "SELECT rank, key_hash FROM players WHERE uid = ?1";

// rank_seq orders ties: a fresh number whenever the rank changes, the old one otherwise. A key,
// once set, stays: the caller has checked that the write carries it.
constexpr const char* kSaveProfile = R"sql(
INSERT INTO players(uid, name, rank, gold, crystal, expmeet, language, version, deckdata, rank_seq,
                    created_at, updated_at, key_hash, public_id)
VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, (SELECT COALESCE(MAX(rank_seq), 0) + 1 FROM players), ?10, ?10, ?11, ?12)
ON CONFLICT(uid) DO UPDATE SET
  name = excluded.name, gold = excluded.gold, crystal = excluded.crystal, expmeet = excluded.expmeet,
  language = excluded.language, version = excluded.version, deckdata = excluded.deckdata,
  rank_seq = CASE WHEN players.rank = excluded.rank THEN players.rank_seq ELSE excluded.rank_seq END,
  rank = excluded.rank, updated_at = excluded.updated_at,
  key_hash = COALESCE(players.key_hash, excluded.key_hash), public_id = COALESCE(players.public_id, excluded.public_id)
)sql";

// The userid test spares the player's own unused code, so uploading again with the same password
// is no collision.
constexpr const char* kVoidCollision = R"sql(
UPDATE takeovers SET used = 1, savedata = '', used_at = ?3 WHERE pass_hash = ?1 AND used = 0 AND userid <> ?2
)sql";

// One row per player: a new upload overwrites even a used record and makes it unused again.
constexpr const char* kSaveTakeOver = R"sql(
INSERT INTO takeovers(userid, pass_hash, savedata, version, used, uploaded_at, used_at, key_hash)
VALUES(?1, ?2, ?3, ?4, 0, ?5, NULL, ?6)
ON CONFLICT(userid) DO UPDATE SET
  pass_hash = excluded.pass_hash, savedata = excluded.savedata, version = excluded.version, used = 0,
  uploaded_at = excluded.uploaded_at, used_at = NULL, key_hash = excluded.key_hash
)sql";

// A used record keeps only its id and hash: it can never be handed out again.
constexpr const char* kConsumeTakeOver = R"sql(
UPDATE takeovers SET used = 1, savedata = '', used_at = ?2
WHERE pass_hash = ?1 AND used = 0 AND (?3 IS NULL OR userid = ?3)
RETURNING userid, key_hash
)sql";

// Overwrites the key outright, unlike kSaveProfile, which keeps one already set; this is how a
// take-over changes or clears a profile's key.
constexpr const char* kBindKey = "UPDATE players SET key_hash = ?2, public_id = ?3 WHERE uid = ?1";

// The statements below need the tables, so the schema is made before the first is prepared.
Database& Prepared(Database& db) {
    {
        // SQLite raises no error when it cannot switch to WAL but stays in its old mode, so the
        // mode is read back. The block destroys this statement before Prepare begins its
        // transaction.
        Statement mode(db, "PRAGMA journal_mode");
        if (!mode.Step() || mode.ColumnText(0) != "wal") throw StoreError("the database cannot use WAL journaling");
    }
    StoreSchema::Prepare(db);
    return db;
}

}  // namespace

WriteConnection::Transaction::Transaction(WriteConnection& connection) : connection_(connection) {
    // If this throws, the destructor does not run, so no rollback is tried for a transaction that
    // never began.
    connection_.Run(connection_.begin_);
}

WriteConnection::Transaction::~Transaction() {
    if (done_) return;
    try {
        connection_.Run(connection_.rollback_);
    } catch (const StoreError&) {
        // SQLite has already rolled back when a statement failed hard enough to end the transaction
    }
}

void WriteConnection::Transaction::Commit() {
    connection_.Run(connection_.commit_);
    // Set only after COMMIT has succeeded; when it throws, the destructor still rolls back.
    done_ = true;
}

WriteConnection::Savepoint::Savepoint(WriteConnection& connection) : connection_(connection) {
    connection_.Run(connection_.savepoint_);
}

WriteConnection::Savepoint::~Savepoint() {
    if (done_) return;
    try {
        connection_.Run(connection_.rollbackToSavepoint_);
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released
        // as well.
        connection_.Run(connection_.release_);
    } catch (const StoreError&) {
        // the whole transaction has gone; its own rollback follows
    }
}

// Keeps the changes as part of the enclosing transaction; they become durable only when that
// commits.
void WriteConnection::Savepoint::Release() {
    connection_.Run(connection_.release_);
    done_ = true;
}

// Members are initialized in the order the class declares them, so db_ must stay ahead of the
// statements and begin_ must stay first among them: its initializer makes the tables that the
// later statements refer to. Destruction runs in reverse, so the statements go before the
// database.
WriteConnection::WriteConnection(const std::string& path, const SecretHasher& hasher)
    : hasher_(hasher),
      db_(path, true, kSetup),
      begin_(Prepared(db_), "BEGIN IMMEDIATE"),
      commit_(db_, "COMMIT"),
      rollback_(db_, "ROLLBACK"),
      savepoint_(db_, "SAVEPOINT one_write"),
      release_(db_, "RELEASE one_write"),
      rollbackToSavepoint_(db_, "ROLLBACK TO one_write"),
      findOwner_(db_, kFindOwner),
      saveProfile_(db_, kSaveProfile),
      voidCollision_(db_, kVoidCollision),
      saveTakeOver_(db_, kSaveTakeOver),
      consumeTakeOver_(db_, kConsumeTakeOver),
      bindKey_(db_, kBindKey) {}

void WriteConnection::Run(Statement& statement) {
    Statement::Use use(statement);
    statement.Run();
}

// Returns copies, since the row is gone once Use resets the statement. Nothing means the uid has
// no profile yet; an empty keyHash means the profile is unprotected.
std::optional<WriteConnection::Owner> WriteConnection::FindOwner(std::string_view uid) {
    Statement& s = findOwner_;
    Statement::Use use(s);
    s.Bind(1, uid);
    if (!s.Step()) return std::nullopt;
    return Owner{static_cast<std::int32_t>(s.ColumnInteger(0)), s.ColumnText(1)};
}

// A uid without a profile is stored unchecked. With a matching key the rank may fall; without
// protection, a profile at rank 10 refuses 9 but takes 10 or 11. On a rank change the row gets the
// highest rank_seq plus one: with 9 the highest, a player moving from rank 5 to 6 gets 10, while
// saving rank 5 again keeps the old number.
WriteOutcome WriteConnection::SaveProfile(const PlayerProfile& profile, std::int64_t now) {
    if (const std::optional<Owner> owner = FindOwner(profile.uid)) {
        const bool protectedByKey = !owner->keyHash.empty();
        if (protectedByKey && !SecretHasher::SameHash(owner->keyHash, profile.keyHash)) return WriteOutcome::NotOwner;
        if (!protectedByKey && profile.rank < owner->rank) return WriteOutcome::NotOwner;
    }
    Statement& s = saveProfile_;
    Statement::Use use(s);
    s.Bind(1, profile.uid).Bind(2, profile.name).Bind(3, profile.rank).Bind(4, profile.gold);
    s.Bind(5, profile.crystal).Bind(6, profile.expMeet).Bind(7, profile.language).Bind(8, profile.version);
    s.Bind(9, profile.deckData).Bind(10, now).BindBlobOrNull(11, profile.keyHash).BindTextOrNull(12, profile.publicId);
    s.Run();
    return WriteOutcome::Stored;
}

WriteOutcome WriteConnection::SaveTakeOver(const TakeOverRecord& record, std::int64_t now) {
    // Only a profile that has a key restricts the upload; a player without a profile may store a
    // record.
    if (const std::optional<Owner> owner = FindOwner(record.userId)) {
        if (!owner->keyHash.empty() && !SecretHasher::SameHash(owner->keyHash, record.keyHash)) {
            return WriteOutcome::NotOwner;
        }
    }
    {
        Statement& s = voidCollision_;
        Statement::Use use(s);
        s.BindBlob(1, record.passHash).Bind(2, record.userId).Bind(3, now);
        s.Run();
    }
    // Reads the count left by the UPDATE above, so no other statement may run in between. The
    // voiding lasts only if the caller keeps this write despite the refusal: a Savepoint dropped
    // without Release would make the other player's code live again. Past this line no other
    // unused record has the hash, so the insert cannot break the unique index.
    if (db_.Changes() > 0) return WriteOutcome::PasswordTaken;
    Statement& s = saveTakeOver_;
    Statement::Use use(s);
    s.Bind(1, record.userId).BindBlob(2, record.passHash).Bind(3, record.saveData).Bind(4, record.version);
    s.Bind(5, now).BindBlobOrNull(6, record.keyHash);
    s.Run();
    return WriteOutcome::Stored;
}

std::optional<std::string> WriteConnection::ConsumeTakeOver(std::string_view passHash, std::string_view userId,
                                                            std::int64_t now) {
    std::string consumedId;
    std::string keyHash;
    {
        Statement& s = consumeTakeOver_;
        Statement::Use use(s);
        s.BindBlob(1, passHash).Bind(2, now).BindTextOrNull(3, userId);
        // The UPDATE both checks and uses up the code. The unique index on unused hashes means
        // that at most one row comes back.
        if (!s.Step()) return std::nullopt;
        consumedId = s.ColumnText(0);
        keyHash = s.ColumnText(1);
        // Runs the statement to its end. The columns are copied first because stepping on discards
        // the row.
        s.Run();
    }
    // With no key in the record, both columns become NULL and the profile is open to the next
    // write that brings a key. If the player has no profile, this changes no row and the id is
    // still returned.
    Statement& s = bindKey_;
    Statement::Use use(s);
    s.Bind(1, consumedId)
        .BindBlobOrNull(2, keyHash)
        .BindTextOrNull(3, keyHash.empty() ? "" : hasher_.PublicId(consumedId));
    s.Run();
    return consumedId;
}

}  // namespace fuwarin::server
