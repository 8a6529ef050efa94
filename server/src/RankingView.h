#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Ranking.h"

namespace fuwarin::server {

// One worker thread's hold on the current ranking. The answers it hands out share a holder of
// this thread's own, so the many requests of a thread count their references there instead of
// on the one counter that every thread would otherwise fight over. Not thread-safe.
class RankingView {
public:
    explicit RankingView(const Ranking& ranking) : ranking_(ranking) {}

    const RankingSnapshot& Snapshot();
    // The finished answer, kept alive for as long as a connection still sends it.
    std::shared_ptr<const std::string> Body();

private:
    using Holder = std::shared_ptr<const RankingSnapshot>;

    const Ranking& ranking_;
    std::uint64_t version_ = 0;
    std::shared_ptr<const Holder> local_;
};

}  // namespace fuwarin::server
