/*
 * Swaps the shared snapshot under a mutex and signals the change through a version number.
 */
#include "Ranking.h"

namespace fuwarin::server {

void Ranking::Publish(std::shared_ptr<const RankingSnapshot> snapshot) {
    {
        const std::lock_guard lock(mutex_);
        current_ = std::move(snapshot);
    }
    // Raised only after the swap, so a reader that sees the new number gets this snapshot or a
    // later one.
    version_.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<const RankingSnapshot> Ranking::Current() const {
    const std::lock_guard lock(mutex_);
    return current_;
}

}  // namespace fuwarin::server
