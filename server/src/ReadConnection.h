#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Database.h"
#include "Statement.h"
#include "StoreRecords.h"

namespace fuwarin::server {

// A read-only connection to the store, one per thread that reads, so that no read waits for
// another or for a commit. Not thread-safe.
class ReadConnection {
public:
    explicit ReadConnection(const std::string& path);

    // The best players, highest rank first; of equal ranks, the one who reached it first.
    std::vector<RankingRow> Ranking(int count);
    // The player's unused record, when passHash is its password's; a wrong password costs no
    // read of the record itself.
    std::optional<TakeOverRecord> FindUnusedTakeOver(std::string_view userId, std::string_view passHash);

private:
    Database db_;
    Statement ranking_;
    Statement findPassHash_;
    Statement findTakeOver_;
};

}  // namespace fuwarin::server
