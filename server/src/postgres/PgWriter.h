#pragma once

#include <string>

#include "StoreWriter.h"
#include "postgres/PgConnection.h"

namespace fuwarin::server {

class SecretHasher;

// An instance's writing connection to PostgreSQL, with synchronous commit on: a commit returns
// once the transaction is on the database's disk. Other instances write at the same time, so
// every rule is checked in the statement that writes (a conditional upsert, a row lock, an
// update that matches only an unused code): of two instances racing, one wins, the other sees
// its result.
class PgWriter : public StoreWriter {
public:
    // token: this instance's mark on its ranking announcements, which its own watch skips.
    PgWriter(const std::string& url, const SecretHasher& hasher, std::string token);

    WriteOutcome SaveProfile(const PlayerProfile& profile, std::int64_t now) override;
    WriteOutcome SaveTakeOver(const TakeOverRecord& record, std::int64_t now) override;
    std::optional<std::string> ConsumeTakeOver(std::string_view passHash, std::string_view userId,
                                               std::int64_t now) override;
    void AnnounceRankingChange() override;

protected:
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    void BeginSavepoint() override;
    void ReleaseSavepoint() override;
    void RollbackToSavepoint() override;

private:
    const SecretHasher& hasher_;
    const std::string token_;
    PgConnection connection_;
};

}  // namespace fuwarin::server
