#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "WorkerReads.h"

namespace fuwarin::server {

class AccessLog;
class Connections;
class Endpoints;

// What every connection shares.
struct ServerContext {
    Endpoints& endpoints;
    AccessLog& log;
    Connections& connections;
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds headerTimeout;
};

// A connection with a deadline: the worker looks at it a few times a second and ends it once the
// deadline has passed, so setting a deadline costs a store and no timer.
class Expiring {
public:
    virtual ~Expiring() = default;
    virtual void ExpireIfDue(std::chrono::steady_clock::time_point now) = 0;
};

// One thread with an event loop of its own and the connections handed to it: nothing a
// connection does is shared with another thread, so no strand, lock or wake-up stands between
// its steps. The thread reads the store through its own connection.
class Worker {
public:
    static constexpr auto kSweepInterval = std::chrono::milliseconds(100);

    Worker(ServerContext& context, const std::string& dbPath, const Ranking& ranking, const StoreVersion& version);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    boost::asio::io_context& Io() { return io_; }
    ServerContext& Context() { return context_; }
    WorkerReads& Reads() { return reads_; }

    void Start();
    void Stop();
    void Join();

    // On this worker's thread only. A connection is forgotten once it has gone.
    void Watch(std::weak_ptr<Expiring> connection) { watched_.push_back(std::move(connection)); }

private:
    void Sweep();
    void Run();

    ServerContext& context_;
    boost::asio::io_context io_{1};
    boost::asio::steady_timer sweep_{io_};
    WorkerReads reads_;
    std::list<std::weak_ptr<Expiring>> watched_;
    std::thread thread_;
};

}  // namespace fuwarin::server
