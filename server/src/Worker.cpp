#include "Worker.h"

#include "AccessLog.h"

namespace fuwarin::server {

Worker::Worker(ServerContext& context, const std::string& dbPath, const Ranking& ranking, const StoreVersion& version)
    : context_(context), reads_(dbPath, ranking, version) {}

void Worker::Start() {
    Sweep();
    thread_ = std::thread([this] { Run(); });
}

void Worker::Stop() { io_.stop(); }

void Worker::Join() {
    if (thread_.joinable()) thread_.join();
}

// Ending a connection only closes its socket; it goes away once its handlers have run. The read
// snapshot is let go too, so an idle worker never holds the log back.
void Worker::Sweep() {
    reads_.store.Release();
    const auto now = std::chrono::steady_clock::now();
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (const std::shared_ptr<Expiring> connection = it->lock()) {
            connection->ExpireIfDue(now);
            ++it;
        } else {
            it = watched_.erase(it);
        }
    }
    sweep_.expires_after(kSweepInterval);
    sweep_.async_wait([this](const boost::system::error_code& error) {
        if (!error) Sweep();
    });
}

// A handler that throws is a fault in this server; the worker logs it and goes on serving.
void Worker::Run() {
    for (;;) {
        try {
            io_.run();
            return;
        } catch (const std::exception& fault) {
            context_.log.Note(std::string("fault in a worker: ") + fault.what());
        }
    }
}

}  // namespace fuwarin::server
