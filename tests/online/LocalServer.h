#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real game server on a free loopback port, over plain HTTP, with its own database in a
// temporary folder; stopped and removed with this object.
class LocalServer {
public:
    // extraArgs go to the server after its usual ones (e.g. --ads-dir DIR).
    explicit LocalServer(const std::vector<std::string>& extraArgs = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // "http://127.0.0.1:PORT", or empty when the server did not start.
    const std::string& Url() const { return url_; }
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string url_;
    std::string error_;
};
