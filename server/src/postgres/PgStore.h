#pragma once

#include <string>

#include "Store.h"
#include "postgres/PgPool.h"

namespace fuwarin::server {

// A PostgreSQL database shared by any number of instances. Each instance has one writing
// connection, a pool of connections for its reads and attempt counts, and one that listens for
// the other instances' ranking changes.
class PgStore : public Store {
public:
    // Applies the missing migrations (waiting for another instance that is applying them).
    PgStore(std::string url, int poolSize);

    bool IsShared() const override { return true; }
    std::unique_ptr<StoreWriter> OpenWriter(const SecretHasher& hasher) override;
    std::unique_ptr<StoreReader> OpenReader(const StoreVersion* version) override;
    std::unique_ptr<AttemptCounter> OpenPlayerAttempts(const AttemptRules& rules) override;
    std::unique_ptr<RankingWatch> WatchRanking(std::function<void()> changed) override;

private:
    std::string url_;
    // Marks this instance's ranking announcements.
    std::string token_;
    PgPool pool_;
};

}  // namespace fuwarin::server
