#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Database.h"
#include "Statement.h"
#include "StoreRecords.h"
#include "StoreWriter.h"

namespace fuwarin::server {

class SecretHasher;

// The SQLite file's one writing connection, in WAL mode with synchronous=FULL: once a transaction
// has committed, it survives a kill or a power cut, and one cut short leaves nothing behind.
class WriteConnection : public StoreWriter {
public:
    WriteConnection(const std::string& path, const SecretHasher& hasher);

    WriteOutcome SaveProfile(const PlayerProfile& profile, std::int64_t now) override;
    WriteOutcome SaveTakeOver(const TakeOverRecord& record, std::int64_t now) override;
    std::optional<std::string> ConsumeTakeOver(std::string_view passHash, std::string_view userId,
                                               std::int64_t now) override;

protected:
    void Begin() override { Run(begin_); }
    void Commit() override { Run(commit_); }
    void Rollback() override { Run(rollback_); }
    void BeginSavepoint() override { Run(savepoint_); }
    void ReleaseSavepoint() override { Run(release_); }
    void RollbackToSavepoint() override;

private:
    struct Owner {
        std::int32_t rank;
        std::string keyHash;
    };
    std::optional<Owner> FindOwner(std::string_view uid);
    void Run(Statement& statement);

    const SecretHasher& hasher_;
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement savepoint_;
    Statement release_;
    Statement rollbackToSavepoint_;
    Statement findOwner_;
    Statement saveProfile_;
    Statement voidCollision_;
    Statement saveTakeOver_;
    Statement consumeTakeOver_;
    Statement bindKey_;
};

}  // namespace fuwarin::server
