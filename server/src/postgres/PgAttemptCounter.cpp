/*
 * Keeps no counts in memory: each call leases a pooled connection for one statement, hands it the
 * key with the capacity and the refill rate, and TryAcquire reads the verdict from the number of
 * rows.
 */
#include "postgres/PgAttemptCounter.h"

#include <algorithm>

#include "StoreError.h"
#include "postgres/PgPool.h"
#include "postgres/PgPoolStatements.h"

namespace fuwarin::server {

// Ten attempts in 600 seconds give a capacity of 10 and about 0.0167 per second. The lower bounds
// of one attempt and one second keep the rate positive and the division defined.
PgAttemptCounter::PgAttemptCounter(PgPool& pool, int attempts, std::chrono::seconds window)
    : pool_(pool),
      capacity_(std::max(attempts, 1)),
      perSecond_(capacity_ / std::max<double>(std::chrono::duration<double>(window).count(), 1.0)),
      window_(window) {}

bool PgAttemptCounter::TryAcquire(std::string_view key) {
    ForgetOldKeys();
    const PgResult result =
        pool_.Take()->Run(PgPoolStatements::kTakeAttempt, PgParams().Bytes(key).Real(capacity_).Real(perSecond_));
    return result.Rows() == 1;
}

void PgAttemptCounter::Release(std::string_view key) {
    try {
        pool_.Take()->Run(PgPoolStatements::kGiveBackAttempt, PgParams().Bytes(key).Real(capacity_).Real(perSecond_));
    } catch (const StoreError&) {
        // the attempt stays taken
    }
}

// One thread at a time wins the turn; the others go on at once.
void PgAttemptCounter::ForgetOldKeys() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    auto due = nextForget_.load(std::memory_order_relaxed);
    if (now < due) return;
    const auto next = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kForgetEvery).count();
    // Fails when another thread has moved the time since it was loaded. The turn is claimed before
    // the statement runs, so after a fault the next try waits a full kForgetEvery.
    if (!nextForget_.compare_exchange_strong(due, next)) return;
    pool_.Take()->Run(PgPoolStatements::kForgetAttempts,
                      PgParams().Integer(static_cast<std::int64_t>(window_.count())));
}

}  // namespace fuwarin::server
