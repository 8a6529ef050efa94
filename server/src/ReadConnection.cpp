/*
 * Answers ranking and take-over lookups over a connection that cannot write. Both lookups first
 * call Follow, which compares the writer's current version with the one held: if they are equal
 * and the transaction is still open, the old snapshot is used again, otherwise Release commits it
 * and a new BEGIN follows. The owner calls Release itself when the connection goes idle.
 */
#include "ReadConnection.h"

#include "SecretHasher.h"
#include "StoreVersion.h"

namespace fuwarin::server {

namespace {

constexpr const char* kSetup = "PRAGMA query_only = 1;";

constexpr const char* kFindPassHash = R"sql(
SELECT pass_hash FROM takeovers WHERE userid = ?1 AND used = 0
)sql";

constexpr const char* kFindTakeOver = R"sql(
SELECT savedata, version, key_hash FROM takeovers WHERE userid = ?1 AND used = 0
)sql";

}  // namespace

const char* const ReadConnection::kRankingQuery = R"sql(
SELECT name, uid, public_id, rank, deckdata, key_hash FROM players ORDER BY rank DESC, rank_seq ASC LIMIT ?1
)sql";

ReadConnection::ReadConnection(const std::string& path, const StoreVersion* version)
    : version_(version),
      db_(path, false, kSetup),
      begin_(db_, "BEGIN"),
      commit_(db_, "COMMIT"),
      ranking_(db_, kRankingQuery),
      findPassHash_(db_, kFindPassHash),
      findTakeOver_(db_, kFindTakeOver) {}

// The version is read before the snapshot is taken (by the first read after BEGIN), so the
// snapshot holds at least that commit.
void ReadConnection::Follow() {
    // Without a version there is nothing to follow, so no explicit transaction is opened.
    if (!version_) return;
    const std::uint64_t current = version_->Current();
    // InTransaction is asked as well because SQLite can roll a transaction back by itself after
    // some errors, which held_ would not show.
    if (held_ && current == heldVersion_ && db_.InTransaction()) return;
    Release();
    Statement::Use use(begin_);
    begin_.Run();
    held_ = true;
    heldVersion_ = current;
}

void ReadConnection::Release() {
    if (!held_) return;
    // Cleared before COMMIT runs, so if that throws the next Follow does not take the snapshot for
    // a held one.
    held_ = false;
    if (!db_.InTransaction()) return;
    Statement::Use use(commit_);
    commit_.Run();
}

std::vector<RankingRow> ReadConnection::Ranking(int count) {
    Follow();
    Statement& s = ranking_;
    Statement::Use use(s);
    s.Bind(1, count);
    std::vector<RankingRow> rows;
    // count must not be negative: -1 would become a huge size here and reserve would throw.
    rows.reserve(static_cast<std::size_t>(count));
    while (s.Step()) {
        rows.push_back({s.ColumnText(0), s.ColumnText(1), s.ColumnText(2),
                        static_cast<std::int32_t>(s.ColumnInteger(3)), s.ColumnText(4), s.ColumnText(5)});
    }
    return rows;
}

// Both reads run in one read transaction, so a record replaced between them is never mixed up.
std::optional<TakeOverRecord> ReadConnection::FindUnusedTakeOver(std::string_view userId, std::string_view passHash) {
    Follow();
    Statement& pass = findPassHash_;
    Statement::Use usePass(pass);
    pass.Bind(1, userId);
    // An unknown player and a wrong password give the same empty result.
    if (!pass.Step() || !SecretHasher::SameHash(pass.ColumnText(0), passHash)) return std::nullopt;
    Statement& s = findTakeOver_;
    Statement::Use use(s);
    s.Bind(1, userId);
    if (!s.Step()) return std::nullopt;
    return TakeOverRecord{std::string(userId), std::string(passHash), s.ColumnText(0),
                          static_cast<std::int32_t>(s.ColumnInteger(1)), s.ColumnText(2)};
}

}  // namespace fuwarin::server
