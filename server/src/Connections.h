#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "StringHash.h"

namespace fuwarin::server {

class Connection {
public:
    virtual ~Connection() = default;
    // Closes the connection if it is waiting for a request; one in the middle of a request is
    // left to finish it (and closes after its answer once the server is stopping).
    virtual void CloseIfIdle() = 0;

    // Since when the connection has been waiting for the first byte of a request, or none while
    // it is reading, handling or answering one. Set by the connection's own thread only.
    void MarkIdle() { idleSince_.store(std::chrono::steady_clock::now().time_since_epoch().count(), kOrder); }
    void MarkBusy() { idleSince_.store(0, kOrder); }
    std::int64_t IdleSince() const { return idleSince_.load(kOrder); }

private:
    static constexpr std::memory_order kOrder = std::memory_order_relaxed;
    std::atomic<std::int64_t> idleSince_{0};
};

// The open connections: how many in all and per client address, so that neither a full server
// nor one address can shut everyone else out, and so that a stop can end them instead of cutting
// off answers in flight.
class Connections {
public:
    Connections(std::size_t maxOpen, std::size_t maxPerAddress);

    // Takes a new connection in, or says to close it: its address has its fill, or the server is
    // full and no connection is idle. When the server is full, the connection idle the longest is
    // closed to make room.
    bool Admit(const std::shared_ptr<Connection>& connection, std::string_view address);
    void Remove(const Connection* connection);
    std::size_t Count() const;

    bool Stopping() const { return stopping_.load(); }
    // Marks the stop and closes every idle connection; the others see Stopping() after their answer.
    void ShutAll();
    // False when connections are still open at the limit.
    bool WaitUntilEmpty(std::chrono::milliseconds limit);

private:
    struct Entry {
        std::weak_ptr<Connection> connection;
        std::string address;
    };
    std::shared_ptr<Connection> LongestIdle() const;

    const std::size_t maxOpen_;
    const std::size_t maxPerAddress_;
    mutable std::mutex mutex_;
    std::condition_variable emptied_;
    std::unordered_map<const Connection*, Entry> open_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> perAddress_;
    std::atomic<bool> stopping_{false};
};

}  // namespace fuwarin::server
