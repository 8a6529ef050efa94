#include "Store.h"

#include <sqlite3.h>

namespace fuwarin::server {

namespace {

constexpr const char* kWriterSetup = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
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
  updated_at INTEGER NOT NULL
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
  used_at INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS takeovers_unused_pass ON takeovers(pass_hash) WHERE used = 0;
PRAGMA user_version = 1;
)sql";

constexpr const char* kReaderSetup = "PRAGMA query_only = 1;";

// rank_seq orders ties: a fresh number whenever the rank changes, the old one otherwise.
constexpr const char* kSaveProfile = R"sql(
INSERT INTO players(uid, name, rank, gold, crystal, expmeet, language, version, deckdata, rank_seq,
                    created_at, updated_at)
VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, (SELECT COALESCE(MAX(rank_seq), 0) + 1 FROM players), ?10, ?10)
ON CONFLICT(uid) DO UPDATE SET
  name = excluded.name, gold = excluded.gold, crystal = excluded.crystal, expmeet = excluded.expmeet,
  language = excluded.language, version = excluded.version, deckdata = excluded.deckdata,
  rank_seq = CASE WHEN players.rank = excluded.rank THEN players.rank_seq ELSE excluded.rank_seq END,
  rank = excluded.rank, updated_at = excluded.updated_at
)sql";

constexpr const char* kVoidCollision = R"sql(
UPDATE takeovers SET used = 1, savedata = '', used_at = ?3 WHERE pass_hash = ?1 AND used = 0 AND userid <> ?2
)sql";

constexpr const char* kSaveTakeOver = R"sql(
INSERT INTO takeovers(userid, pass_hash, savedata, version, used, uploaded_at, used_at)
VALUES(?1, ?2, ?3, ?4, 0, ?5, NULL)
ON CONFLICT(userid) DO UPDATE SET
  pass_hash = excluded.pass_hash, savedata = excluded.savedata, version = excluded.version, used = 0,
  uploaded_at = excluded.uploaded_at, used_at = NULL
)sql";

// A used record keeps only its id and hash: it can never be handed out again.
constexpr const char* kConsumeTakeOver = R"sql(
UPDATE takeovers SET used = 1, savedata = '', used_at = ?2 WHERE pass_hash = ?1 AND used = 0
)sql";

constexpr const char* kRanking = R"sql(
SELECT name, uid, rank, deckdata FROM players ORDER BY rank DESC, rank_seq ASC LIMIT ?1
)sql";

constexpr const char* kFindTakeOver = R"sql(
SELECT userid, pass_hash, savedata, version FROM takeovers WHERE userid = ?1 AND used = 0
)sql";

void CheckJournalMode(Database& db) {
    Statement mode(db, "PRAGMA journal_mode");
    if (!mode.Step() || mode.ColumnText(0) != "wal") throw StoreError("the database cannot use WAL journaling");
}

// A write transaction that rolls back unless committed, so an exception leaves nothing half-done.
class WriteTransaction {
public:
    WriteTransaction(Statement& begin, Statement& commit, Statement& rollback) : commit_(commit), rollback_(rollback) {
        Statement::Use use(begin);
        begin.Run();
    }
    ~WriteTransaction() {
        if (done_) return;
        Statement::Use use(rollback_);
        try {
            rollback_.Run();
        } catch (const StoreError&) {
            // SQLite has already rolled back when a statement failed hard enough to end the transaction
        }
    }
    void Commit() {
        Statement::Use use(commit_);
        commit_.Run();
        done_ = true;
    }

private:
    Statement& commit_;
    Statement& rollback_;
    bool done_ = false;
};

}  // namespace

Store::Writer::Writer(const std::string& path)
    : db(path, true, kWriterSetup),
      begin(db, "BEGIN IMMEDIATE"),
      commit(db, "COMMIT"),
      rollback(db, "ROLLBACK"),
      saveProfile(db, kSaveProfile),
      voidCollision(db, kVoidCollision),
      saveTakeOver(db, kSaveTakeOver),
      consumeTakeOver(db, kConsumeTakeOver) {
    CheckJournalMode(db);
}

Store::Reader::Reader(const std::string& path)
    : db(path, false, kReaderSetup), ranking(db, kRanking), findTakeOver(db, kFindTakeOver) {}

Store::Store(const std::string& path) : writer_(path), reader_(path) {}

void Store::SaveProfile(const PlayerProfile& profile, std::int64_t now) {
    const std::lock_guard lock(writeMutex_);
    Statement& s = writer_.saveProfile;
    Statement::Use use(s);
    s.Bind(1, profile.uid).Bind(2, profile.name).Bind(3, profile.rank).Bind(4, profile.gold);
    s.Bind(5, profile.crystal).Bind(6, profile.expMeet).Bind(7, profile.language).Bind(8, profile.version);
    s.Bind(9, profile.deckData).Bind(10, now);
    s.Run();
}

std::vector<RankingEntry> Store::Ranking(int count) {
    const std::lock_guard lock(readMutex_);
    Statement& s = reader_.ranking;
    Statement::Use use(s);
    s.Bind(1, count);
    std::vector<RankingEntry> entries;
    while (s.Step()) {
        entries.push_back(
            {s.ColumnText(0), s.ColumnText(1), static_cast<std::int32_t>(s.ColumnInteger(2)), s.ColumnText(3)});
    }
    return entries;
}

TakeOverUpload Store::SaveTakeOver(const TakeOverRecord& record, std::int64_t now) {
    const std::lock_guard lock(writeMutex_);
    WriteTransaction transaction(writer_.begin, writer_.commit, writer_.rollback);
    {
        Statement& s = writer_.voidCollision;
        Statement::Use use(s);
        s.BindBlob(1, record.passHash).Bind(2, record.userId).Bind(3, now);
        s.Run();
    }
    if (writer_.db.Changes() > 0) {
        transaction.Commit();
        return TakeOverUpload::PasswordTaken;
    }
    {
        Statement& s = writer_.saveTakeOver;
        Statement::Use use(s);
        s.Bind(1, record.userId).BindBlob(2, record.passHash).Bind(3, record.saveData).Bind(4, record.version);
        s.Bind(5, now);
        s.Run();
    }
    transaction.Commit();
    return TakeOverUpload::Stored;
}

std::optional<TakeOverRecord> Store::FindUnusedTakeOver(std::string_view userId) {
    const std::lock_guard lock(readMutex_);
    Statement& s = reader_.findTakeOver;
    Statement::Use use(s);
    s.Bind(1, userId);
    if (!s.Step()) return std::nullopt;
    return TakeOverRecord{s.ColumnText(0), s.ColumnText(1), s.ColumnText(2),
                          static_cast<std::int32_t>(s.ColumnInteger(3))};
}

bool Store::ConsumeTakeOver(std::string_view passHash, std::int64_t now) {
    const std::lock_guard lock(writeMutex_);
    Statement& s = writer_.consumeTakeOver;
    Statement::Use use(s);
    s.BindBlob(1, passHash).Bind(2, now);
    s.Run();
    return writer_.db.Changes() == 1;
}

}  // namespace fuwarin::server
