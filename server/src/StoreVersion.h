#pragma once

#include <atomic>
#include <cstdint>

namespace fuwarin::server {

// How many transactions the writer has committed. A reader that sees the number unchanged knows
// that its snapshot of the store is still the latest; the writer moves it on after each commit and
// before it answers any write of that commit, so a read that follows an answer always sees it.
class StoreVersion {
public:
    std::uint64_t Current() const { return commits_.load(std::memory_order_acquire); }
    void Advance() { commits_.fetch_add(1, std::memory_order_release); }

private:
    std::atomic<std::uint64_t> commits_{0};
};

}  // namespace fuwarin::server
