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
    int timeoutMs = 10000;
    int restoreFailuresPerAddress = 20;
    int restoreFailuresPerId = 10;
    int restoreWindowSeconds = 3600;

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
};

}  // namespace fuwarin::server
