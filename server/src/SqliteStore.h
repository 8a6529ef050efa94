#pragma once

#include <string>

#include "Store.h"

namespace fuwarin::server {

// One SQLite file served by one instance: a writer in WAL mode and a read connection per thread.
class SqliteStore : public Store {
public:
    // Creates the file with its tables when missing, and brings older tables up to date.
    explicit SqliteStore(std::string path);

    bool IsShared() const override { return false; }
    std::unique_ptr<StoreWriter> OpenWriter(const SecretHasher& hasher) override;
    std::unique_ptr<StoreReader> OpenReader(const StoreVersion* version) override;
    std::unique_ptr<AttemptCounter> OpenPlayerAttempts(const AttemptRules&) override { return nullptr; }
    std::unique_ptr<RankingWatch> WatchRanking(std::function<void()>) override { return nullptr; }

private:
    std::string path_;
};

}  // namespace fuwarin::server
