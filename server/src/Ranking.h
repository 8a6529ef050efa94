#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "RankingSnapshot.h"

namespace fuwarin::server {

// The current ranking answer: written by the store's writer thread after a change, read by every
// worker thread. A reader looks at the version number first and takes the lock only when it has
// changed.
class Ranking {
public:
    void Publish(std::shared_ptr<const RankingSnapshot> snapshot);
    std::shared_ptr<const RankingSnapshot> Current() const;
    std::uint64_t Version() const { return version_.load(std::memory_order_acquire); }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const RankingSnapshot> current_;
    std::atomic<std::uint64_t> version_{0};
};

}  // namespace fuwarin::server
