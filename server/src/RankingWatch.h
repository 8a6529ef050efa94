#pragma once

namespace fuwarin::server {

// Tells this instance when another one sharing the database may have changed the ranking, for
// as long as it lives.
class RankingWatch {
public:
    virtual ~RankingWatch() = default;
};

}  // namespace fuwarin::server
