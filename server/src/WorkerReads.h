#pragma once

#include <memory>

#include "RankingView.h"
#include "Store.h"

namespace fuwarin::server {

// What one worker thread reads through: its own connection to the store and its own hold on the
// ranking answer, so no read of one thread waits for another.
struct WorkerReads {
    WorkerReads(Store& from, const Ranking& ranking, const StoreVersion& version)
        : store(from.OpenReader(&version)), ranking(ranking) {}

    std::unique_ptr<StoreReader> store;
    RankingView ranking;
};

}  // namespace fuwarin::server
