#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "postgres/PgConnection.h"

namespace fuwarin::server {

// The connections an instance's reads and attempt counts share, each lent to one thread for one
// use. A thread that finds every one lent out waits at most kWait, then the request gets a 503.
class PgPool {
public:
    static constexpr auto kWait = std::chrono::seconds(2);

    class Lease {
    public:
        Lease(PgPool& pool, PgConnection& connection) : pool_(pool), connection_(connection) {}
        ~Lease() { pool_.GiveBack(connection_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection* operator->() const { return &connection_; }

    private:
        PgPool& pool_;
        PgConnection& connection_;
    };

    PgPool(const std::string& url, int size, const std::vector<const char*>& statements, const std::string& setupSql);

    Lease Take();

private:
    void GiveBack(PgConnection& connection);

    std::vector<std::unique_ptr<PgConnection>> connections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<PgConnection*> idle_;
};

}  // namespace fuwarin::server
