#pragma once

#include <vector>

namespace fuwarin::server {

// What the shared connections run: the reads and the failed-attempt counts.
class PgPoolStatements {
public:
    enum : int { kRanking, kFindTakeOver, kTakeAttempt, kGiveBackAttempt, kForgetAttempts };
    static std::vector<const char*> Sql();
    // Attempt counts may lose their last moments when the database crashes; a guesser gains a
    // few tries at most, and no failed restore waits for the disk.
    static constexpr const char* kSetup = "SET synchronous_commit = off";
};

}  // namespace fuwarin::server
