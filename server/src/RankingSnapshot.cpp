/*
 * Renders the ranking's JSON once, in the constructor, and notes where each uid string lies. A
 * player's own answer is then made by replacing one such span instead of rendering every row
 * again. FindOwnRow yields the row index that WithOwnRow and AppendBody take, and the kept rows
 * also tell whether a write matters.
 */
#include "RankingSnapshot.h"

#include <algorithm>
#include <charconv>

#include "JsonText.h"
#include "SecretHasher.h"

namespace fuwarin::server {

RankingSnapshot::RankingSnapshot(std::vector<RankingRow> rows, std::size_t capacity)
    : rows_(std::move(rows)), capacity_(capacity) {
    // Reads the member rows_, since the parameter has already been moved from.
    AppendBody(body_, rows_, std::nullopt, &idSpans_);
}

void RankingSnapshot::AppendBody(std::string& out, const std::vector<RankingRow>& rows,
                                 std::optional<std::size_t> ownRow,
                                 std::vector<std::pair<std::size_t, std::size_t>>* idSpans) {
    // Only an estimate for the reservation: 2 for the brackets, 64 a row for the fixed text and
    // the rank, and double the name for its escapes. If it falls short, the string simply grows.
    std::size_t size = 2;
    for (const RankingRow& row : rows) size += 64 + row.name.size() * 2 + row.uid.size() + row.deckData.size();
    out.reserve(out.size() + size);
    out.push_back('[');
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RankingRow& row = rows[i];
        // A row without a public id is not protected and shows its uid. An empty ownRow equals no
        // index, so then every protected row keeps its public id.
        const bool real = row.publicId.empty() || ownRow == i;
        const auto idSpan = AppendRow(out, i == 0, row.name, real ? row.uid : row.publicId, row.rank, row.deckData);
        if (idSpans) idSpans->push_back(idSpan);
    }
    out.push_back(']');
}

std::pair<std::size_t, std::size_t> RankingSnapshot::AppendRow(std::string& out, bool first, std::string_view name,
                                                               std::string_view shownId, std::int32_t rank,
                                                               std::string_view deckData) {
    out.append(first ? "{\"name\":" : ",{\"name\":");
    JsonText::AppendString(out, name);
    out.append(",\"uid\":");
    // The span takes in the quotation marks, because WithOwnRow replaces the whole JSON string.
    const std::size_t idFrom = out.size();
    JsonText::AppendString(out, shownId);
    const std::size_t idSize = out.size() - idFrom;
    out.append(",\"rank\":\"");
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its error code needs no check.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, rank).ptr);
    out.append("\",\"deckdata\":");
    JsonText::AppendString(out, deckData);
    out.push_back('}');
    return {idFrom, idSize};
}

std::string RankingSnapshot::WithOwnRow(std::size_t row) const {
    // The index is not checked, so it must come from these same rows. If the body starts with
    // [{"name":"A","uid":"p1", from is 19 and size is 4: the first 19 bytes are kept, the real id
    // is written, and copying resumes at byte 23.
    const auto [from, size] = idSpans_[row];
    std::string answer;
    answer.reserve(body_.size() + rows_[row].uid.size());
    answer.append(body_, 0, from);
    JsonText::AppendString(answer, rows_[row].uid);
    answer.append(body_, from + size, std::string::npos);
    return answer;
}

bool RankingSnapshot::Holds(std::string_view uid) const {
    return std::any_of(rows_.begin(), rows_.end(), [&](const RankingRow& row) { return row.uid == uid; });
}

// A new rank takes the latest place among equal ranks, so it enters a full ranking only above
// the last rank in it.
bool RankingSnapshot::IsChangedBy(std::string_view uid, std::int32_t rank) const {
    // The size test comes first, so with a capacity above zero back() is never called on an empty
    // list. In a full ranking that ends at rank 50, a new player needs 51; a listed one changes
    // the answer at any rank, since its row may move or drop out.
    return rows_.size() < capacity_ || rank > rows_.back().rank || Holds(uid);
}

std::optional<std::size_t> RankingSnapshot::FindOwnRow(const std::vector<RankingRow>& rows, std::string_view uid,
                                                       std::string_view key, const SecretHasher& hasher) {
    if (uid.empty() || key.empty()) return std::nullopt;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const RankingRow& row) { return row.uid == uid; });
    // An unprotected row already shows the real id, so there is no separate answer to give.
    if (found == rows.end() || found->publicId.empty()) return std::nullopt;
    if (!SecretHasher::SameHash(found->keyHash, hasher.KeyHash(key))) return std::nullopt;
    return static_cast<std::size_t>(found - rows.begin());
}

}  // namespace fuwarin::server
