#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Database.h"
#include "Statement.h"
#include "StoreRecords.h"

namespace fuwarin::server {

class StoreVersion;

// A read-only connection to the store, one per thread that reads, so that no read waits for
// another or for a commit. Not thread-safe.
//
// Given the writer's version, the connection keeps one read transaction open from one commit to
// the next instead of opening one per statement: beginning a read in WAL mode takes locks that
// every thread shares, and under load they cost more than the reads themselves.
class ReadConnection {
public:
    // Columns name, uid, public_id, rank, deckdata, key_hash of the best ?1 players.
    static const char* const kRankingQuery;

    explicit ReadConnection(const std::string& path, const StoreVersion* version = nullptr);

    // Ends the open read transaction, so that an idle reader holds no old snapshot that would
    // keep the log from being checkpointed.
    void Release();

    // The best players, highest rank first; of equal ranks, the one who reached it first.
    std::vector<RankingRow> Ranking(int count);
    // The player's unused record, when passHash is its password's; a wrong password costs no
    // read of the record itself.
    std::optional<TakeOverRecord> FindUnusedTakeOver(std::string_view userId, std::string_view passHash);

private:
    // Before each read: a snapshot no older than the writer's last commit.
    void Follow();

    const StoreVersion* version_;
    std::uint64_t heldVersion_ = 0;
    bool held_ = false;
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement ranking_;
    Statement findPassHash_;
    Statement findTakeOver_;
};

}  // namespace fuwarin::server
