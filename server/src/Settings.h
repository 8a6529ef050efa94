#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace fuwarin::server {

// What the operator chooses on the command line. Request sizes are fixed in Limits.h.
struct Settings {
    std::string listen;
    std::string dbPath;
    std::string certFile;
    std::string keyFile;
    std::string secretFile;
    std::string adsDir;  // the advert inventory; empty: no adverts
    int threads = 4;
    int maxConnections = 256;
    int maxConnectionsPerAddress = 32;
    int timeoutMs = 10000;
    int headerTimeoutMs = 3000;
    int restoreFailuresPerAddress = 20;
    int restoreFailuresPerIdAndAddress = 5;
    int restoreFailuresPerId = 50;
    int restoreWindowSeconds = 3600;
    int limiterKeys = 65536;
    int rankingRefreshMs = 20;
    std::string accessLog = "-";
    int accessLogMaxKb = 65536;

    // Filled by Validate from listen.
    std::string host;
    unsigned short port = 0;

    void AddOptions(CLI::App& app);
    // An error message, or nothing when the settings can be used: plain HTTP only on loopback.
    std::optional<std::string> Validate();

    bool UsesTls() const { return !certFile.empty(); }
    // The secret file, by default next to the database.
    std::string SecretPath() const { return secretFile.empty() ? dbPath + ".secret" : secretFile; }
    std::chrono::milliseconds Timeout() const { return std::chrono::milliseconds(timeoutMs); }
    std::chrono::milliseconds HeaderTimeout() const { return std::chrono::milliseconds(headerTimeoutMs); }
    std::chrono::milliseconds RankingRefresh() const { return std::chrono::milliseconds(rankingRefreshMs); }
    std::chrono::seconds RestoreWindow() const { return std::chrono::seconds(restoreWindowSeconds); }
};

}  // namespace fuwarin::server
