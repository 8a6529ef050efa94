#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "StoreRecords.h"

namespace fuwarin::server {

// What a thread reads from the store, through a connection of its own or one it borrows for
// the read. Not thread-safe: one per thread.
class StoreReader {
public:
    virtual ~StoreReader() = default;

    // Lets go of whatever the reader holds between requests (an open snapshot).
    virtual void Release() = 0;
    // The best players, highest rank first; of equal ranks, the one who reached it first.
    virtual std::vector<RankingRow> Ranking(int count) = 0;
    // The player's unused record, when passHash is its password's; a wrong password costs no
    // read of the record itself.
    virtual std::optional<TakeOverRecord> FindUnusedTakeOver(std::string_view userId, std::string_view passHash) = 0;
};

}  // namespace fuwarin::server
