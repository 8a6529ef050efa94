#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "RankingWatch.h"

namespace fuwarin::server {

// Listens on a connection of its own for the ranking announcements of other instances and
// calls changed() for each (those marked with this instance's token are its own). After the
// connection has been lost it reconnects, and calls changed() once, for what it may have missed.
class PgChangeListener : public RankingWatch {
public:
    static constexpr int kPollMs = 100;

    PgChangeListener(std::string url, std::string token, std::function<void()> changed);
    ~PgChangeListener() override;

private:
    void Run();

    const std::string url_;
    const std::string token_;
    const std::function<void()> changed_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace fuwarin::server
