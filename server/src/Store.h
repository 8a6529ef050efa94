#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AttemptCounter.h"
#include "RankingWatch.h"
#include "StoreReader.h"
#include "StoreWriter.h"

namespace fuwarin::server {

class SecretHasher;
class StoreVersion;

// Where the server keeps its records: an SQLite file next to one instance, or a PostgreSQL
// database that several instances share. Both keep the same records under the same rules.
class Store {
public:
    struct AttemptRules {
        int attempts;
        std::chrono::seconds window;
        std::size_t maxKeys;
    };

    virtual ~Store() = default;

    // "postgresql://..." (or "postgres://...") names a PostgreSQL database; anything else is a file.
    static bool IsPostgres(std::string_view db);
    // Opens the store and brings its tables up to date. poolSize: the connections to PostgreSQL
    // that the reads share.
    static std::unique_ptr<Store> Open(const std::string& db, int poolSize);

    // Whether other instances may share the store, and with it everything kept in it.
    virtual bool IsShared() const = 0;
    virtual std::unique_ptr<StoreWriter> OpenWriter(const SecretHasher& hasher) = 0;
    // version: the writer's, when the reader may hold a snapshot until the writer's next commit.
    virtual std::unique_ptr<StoreReader> OpenReader(const StoreVersion* version) = 0;
    // The failed restores per player id; null when this process counts them alone.
    virtual std::unique_ptr<AttemptCounter> OpenPlayerAttempts(const AttemptRules& rules) = 0;
    // changed() runs on a thread of the watch's own when another instance may have changed the
    // ranking; null when no other instance can.
    virtual std::unique_ptr<RankingWatch> WatchRanking(std::function<void()> changed) = 0;
};

}  // namespace fuwarin::server
