#pragma once

#include "StoreReader.h"

namespace fuwarin::server {

class PgPool;

// Reads through a connection of the pool, borrowed for each read. Every read is one statement,
// so it sees every transaction committed before it began, by any instance.
class PgReader : public StoreReader {
public:
    explicit PgReader(PgPool& pool) : pool_(pool) {}

    void Release() override {}
    std::vector<RankingRow> Ranking(int count) override;
    std::optional<TakeOverRecord> FindUnusedTakeOver(std::string_view userId, std::string_view passHash) override;

private:
    PgPool& pool_;
};

}  // namespace fuwarin::server
