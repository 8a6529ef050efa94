#include "Connections.h"

namespace fuwarin::server {

void Connections::Add(const std::shared_ptr<Connection>& connection) {
    const std::lock_guard lock(mutex_);
    open_.emplace(connection.get(), connection);
}

void Connections::Remove(const Connection* connection) {
    const std::lock_guard lock(mutex_);
    open_.erase(connection);
    if (open_.empty()) emptied_.notify_all();
}

std::size_t Connections::Count() const {
    const std::lock_guard lock(mutex_);
    return open_.size();
}

void Connections::ShutAll() {
    stopping_ = true;
    std::vector<std::shared_ptr<Connection>> live;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [key, connection] : open_) {
            if (auto held = connection.lock()) live.push_back(std::move(held));
        }
    }
    for (const auto& connection : live) connection->Shut();
}

bool Connections::WaitUntilEmpty(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return emptied_.wait_for(lock, limit, [this] { return open_.empty(); });
}

}  // namespace fuwarin::server
