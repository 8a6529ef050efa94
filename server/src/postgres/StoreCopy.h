#pragma once

#include <cstdint>
#include <string>

namespace fuwarin::server {

// Moves an SQLite database into an empty PostgreSQL one in one transaction: every profile with
// its place among equal ranks, every take-over code, used or not, and every hash as it is, so
// that the same secret goes on redeeming the same codes.
class StoreCopy {
public:
    struct Counts {
        std::int64_t players = 0;
        std::int64_t takeOvers = 0;
    };

    // Throws when the target already holds records or the copy fails; then nothing is copied.
    static Counts Run(const std::string& sqlitePath, const std::string& postgresUrl);
};

}  // namespace fuwarin::server
