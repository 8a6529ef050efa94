#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StoreRecords.h"

namespace fuwarin::server {

class SecretHasher;

// The ranking answer as its finished bytes, with what is needed to tell whether a write changes
// it and to show a player its own row: a protected player appears under a public id, and only a
// request that names the player's id and key gets that row with the real id.
class RankingSnapshot {
public:
    RankingSnapshot(std::vector<RankingRow> rows, std::size_t capacity);

    const std::string& Body() const { return body_; }
    // The answer with row `row` under its real id.
    std::string WithOwnRow(std::size_t row) const;
    const std::vector<RankingRow>& Rows() const { return rows_; }

    // Whether a profile stored with this uid and rank would change the answer.
    bool IsChangedBy(std::string_view uid, std::int32_t rank) const;
    bool Holds(std::string_view uid) const;

    // The row of a protected player whose id and key the request named. The key's hash is worked
    // out only when such a player is in the rows.
    static std::optional<std::size_t> FindOwnRow(const std::vector<RankingRow>& rows, std::string_view uid,
                                                 std::string_view key, const SecretHasher& hasher);
    // The JSON array of the rows, each as {"name","uid","rank","deckdata"}; ownRow, if any, under
    // its real id. idSpans, if given, gets where each row's uid string lies in out.
    static void AppendBody(std::string& out, const std::vector<RankingRow>& rows, std::optional<std::size_t> ownRow,
                           std::vector<std::pair<std::size_t, std::size_t>>* idSpans = nullptr);
    // One {"name","uid","rank","deckdata"} of the array, after a comma unless first; where its
    // uid string lies in out.
    static std::pair<std::size_t, std::size_t> AppendRow(std::string& out, bool first, std::string_view name,
                                                         std::string_view shownId, std::int32_t rank,
                                                         std::string_view deckData);

private:
    std::vector<RankingRow> rows_;
    std::size_t capacity_;
    std::string body_;
    std::vector<std::pair<std::size_t, std::size_t>> idSpans_;
};

}  // namespace fuwarin::server
