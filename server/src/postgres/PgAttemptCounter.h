#pragma once

#include <atomic>
#include <chrono>

#include "AttemptCounter.h"

namespace fuwarin::server {

class PgPool;

// Failed attempts per key counted in the database, so that every instance sharing it draws on
// one allowance per key. Keys left alone for a whole window are forgotten now and then.
class PgAttemptCounter : public AttemptCounter {
public:
    static constexpr auto kForgetEvery = std::chrono::seconds(60);

    PgAttemptCounter(PgPool& pool, int attempts, std::chrono::seconds window);

    // Throws StoreUnavailable when the database cannot count.
    bool TryAcquire(std::string_view key) override;
    // An attempt that cannot be given back stays taken: the player loses one try, nothing more.
    void Release(std::string_view key) override;

private:
    void ForgetOldKeys();

    PgPool& pool_;
    const double capacity_;
    const double perSecond_;
    const std::chrono::seconds window_;
    std::atomic<std::chrono::steady_clock::rep> nextForget_{0};
};

}  // namespace fuwarin::server
