/*
 * Keeps a table of open connections and a count per address, both guarded by one mutex and changed
 * together in Admit and Remove. The table holds weak pointers, so it does not keep a connection
 * alive. Connections are closed only after the mutex is released.
 */
#include "Connections.h"

#include <vector>

namespace fuwarin::server {

Connections::Connections(std::size_t maxOpen, std::size_t maxPerAddress)
    : maxOpen_(maxOpen), maxPerAddress_(maxPerAddress) {}

// Reads open_ without locking, so the caller must hold mutex_.
std::shared_ptr<Connection> Connections::LongestIdle() const {
    std::shared_ptr<Connection> longest;
    std::int64_t since = 0;
    for (const auto& [key, entry] : open_) {
        const std::int64_t idle = key->IdleSince();
        // Zero means busy, and a smaller time means idle for longer: of 500 and 300, the
        // connection with 300 is chosen.
        if (idle == 0 || (longest && idle >= since)) continue;
        if (auto held = entry.connection.lock()) {
            longest = std::move(held);
            since = idle;
        }
    }
    return longest;
}

bool Connections::Admit(const std::shared_ptr<Connection>& connection, std::string_view address) {
    std::shared_ptr<Connection> makeRoom;
    {
        const std::lock_guard lock(mutex_);
        const auto count = perAddress_.find(address);
        if (count != perAddress_.end() && count->second >= maxPerAddress_) return false;
        if (open_.size() >= maxOpen_) {
            makeRoom = LongestIdle();
            if (!makeRoom) return false;
        }
        open_.emplace(connection.get(), Entry{connection, std::string(address)});
        ++perAddress_[std::string(address)];
    }
    // Closing waits until the lock is gone, since Remove takes the same mutex. The closed
    // connection stays counted until Remove, so the table can briefly exceed maxOpen_.
    if (makeRoom) makeRoom->CloseIfIdle();
    return true;
}

void Connections::Remove(const Connection* connection) {
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(connection);
    if (found == open_.end()) return;
    const auto count = perAddress_.find(found->second.address);
    if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
    open_.erase(found);
    if (open_.empty()) emptied_.notify_all();
}

std::size_t Connections::Count() const {
    const std::lock_guard lock(mutex_);
    return open_.size();
}

void Connections::ShutAll() {
    // Set before the idle ones are closed, so a connection that is busy now finds the flag after
    // its answer.
    stopping_ = true;
    std::vector<std::shared_ptr<Connection>> live;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [key, entry] : open_) {
            if (auto held = entry.connection.lock()) live.push_back(std::move(held));
        }
    }
    for (const auto& connection : live) connection->CloseIfIdle();
}

bool Connections::WaitUntilEmpty(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return emptied_.wait_for(lock, limit, [this] { return open_.empty(); });
}

}  // namespace fuwarin::server
