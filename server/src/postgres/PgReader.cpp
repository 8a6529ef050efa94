/*
 * Runs the two reads of the store on pooled connections and turns their binary rows into records.
 * Both methods lend a connection for a single statement, then build strings of their own from the
 * result.
 */
#include "postgres/PgReader.h"

#include "postgres/PgPool.h"
#include "postgres/PgPoolStatements.h"

namespace fuwarin::server {

std::vector<RankingRow> PgReader::Ranking(int count) {
    // The lease is a temporary, so the connection is back in the pool before the rows are copied.
    const PgResult result = pool_.Take()->Run(PgPoolStatements::kRanking, PgParams().Integer(count));
    std::vector<RankingRow> rows;
    rows.reserve(static_cast<std::size_t>(result.Rows()));
    for (int i = 0; i < result.Rows(); ++i) {
        rows.push_back({result.Text(i, 0), result.Text(i, 1), result.Text(i, 2),
                        static_cast<std::int32_t>(result.Integer(i, 3)), result.Text(i, 4), result.Text(i, 5)});
    }
    return rows;
}

std::optional<TakeOverRecord> PgReader::FindUnusedTakeOver(std::string_view userId, std::string_view passHash) {
    const PgResult result =
        pool_.Take()->Run(PgPoolStatements::kFindTakeOver, PgParams().Bytes(userId).Bytes(passHash));
    // An unknown user, a wrong hash and a used code all end here alike.
    if (result.Rows() == 0) return std::nullopt;
    return TakeOverRecord{std::string(userId), std::string(passHash), result.Text(0, 0),
                          static_cast<std::int32_t>(result.Integer(0, 1)), result.Text(0, 2)};
}

}  // namespace fuwarin::server
