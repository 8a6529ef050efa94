#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace fuwarin::server {

class Connection {
public:
    virtual ~Connection() = default;
    // The server is stopping: a connection waiting for a request closes now, one in the middle of
    // a request closes once its answer is sent.
    virtual void Shut() = 0;
};

// The open connections, so that a stop can end them instead of cutting off answers in flight.
class Connections {
public:
    void Add(const std::shared_ptr<Connection>& connection);
    void Remove(const Connection* connection);
    std::size_t Count() const;

    bool Stopping() const { return stopping_.load(); }
    // Marks the stop and shuts every open connection; later ones see Stopping() and close.
    void ShutAll();
    // False when connections are still open at the limit.
    bool WaitUntilEmpty(std::chrono::milliseconds limit);

private:
    mutable std::mutex mutex_;
    std::condition_variable emptied_;
    std::unordered_map<const Connection*, std::weak_ptr<Connection>> open_;
    std::atomic<bool> stopping_{false};
};

}  // namespace fuwarin::server
