#pragma once

#include <memory>
#include <string>

namespace fuwarin::server {

class AccessLog;
class Endpoints;
class Ranking;
class StoreVersion;
struct Settings;

// The network side: accepts connections on the listen address, speaks HTTP/1.1 over TLS (or
// plain on loopback), and hands each complete request to the endpoints. Each worker thread has
// its own event loop; new connections are dealt to them in turn.
class Server {
public:
    Server(const Settings& settings, Endpoints& endpoints, AccessLog& log, const Ranking& ranking,
           const StoreVersion& version);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the listen address; the URL it serves under, with the port actually bound.
    std::string Listen();
    // Serves until Stop() or SIGINT/SIGTERM.
    void Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fuwarin::server
