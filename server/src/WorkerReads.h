#pragma once

#include <string>

#include "RankingView.h"
#include "ReadConnection.h"

namespace fuwarin::server {

// What one worker thread reads through: its own connection to the store and its own hold on the
// ranking answer, so no read of one thread waits for another.
struct WorkerReads {
    WorkerReads(const std::string& dbPath, const Ranking& ranking, const StoreVersion& version)
        : store(dbPath, &version), ranking(ranking) {}

    ReadConnection store;
    RankingView ranking;
};

}  // namespace fuwarin::server
