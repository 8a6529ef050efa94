/*
 * Owns a fixed set of connections and lends each to one caller at a time, as PgConnection is not
 * thread-safe. The idle list holds plain pointers into the owned set and is guarded by the mutex.
 */
#include "postgres/PgPool.h"

#include "StoreError.h"

namespace fuwarin::server {

// Connections open on their first use, so an instance can start while the database restarts.
PgPool::PgPool(const std::string& url, int size, const std::vector<const char*>& statements,
               const std::string& setupSql) {
    for (int i = 0; i < size; ++i) {
        connections_.push_back(std::make_unique<PgConnection>(url, statements, setupSql));
        idle_.push_back(connections_.back().get());
    }
}

PgPool::Lease PgPool::Take() {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, kWait, [this] { return !idle_.empty(); })) {
        throw StoreUnavailable("every connection to the database is busy");
    }
    // The last one returned goes out first, so a light load keeps reusing sessions already open.
    PgConnection& connection = *idle_.back();
    idle_.pop_back();
    return Lease(*this, connection);
}

void PgPool::GiveBack(PgConnection& connection) {
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(&connection);
    }
    // One returned connection can serve one waiter, so waking more would be useless.
    returned_.notify_one();
}

}  // namespace fuwarin::server
