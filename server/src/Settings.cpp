#include "Settings.h"

#include <arpa/inet.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstring>

namespace fuwarin::server {

namespace {

// Splits "ADDR:PORT" or "[V6ADDR]:PORT".
bool SplitListen(const std::string& listen, std::string& host, unsigned short& port) {
    std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = listen.substr(0, colon);
    if (host.front() == '[') {
        if (host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    if (host == "localhost") host = "127.0.0.1";
    const char* first = listen.data() + colon + 1;
    const char* last = listen.data() + listen.size();
    const auto [end, error] = std::from_chars(first, last, port);
    return first != last && error == std::errc() && end == last;
}

enum class HostKind { Invalid, Loopback, Other };

HostKind Classify(const std::string& host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127 ? HostKind::Loopback : HostKind::Other;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0 ? HostKind::Loopback : HostKind::Other;
    }
    return HostKind::Invalid;
}

}  // namespace

void Settings::AddOptions(CLI::App& app) {
    app.add_option("--listen", listen,
                   "Address and port to serve on, e.g. 0.0.0.0:443 or [::1]:8080; port 0 picks a free one")
        ->required();
    app.add_option("--db", dbPath, "SQLite database file; created when missing")->required();
    CLI::Option* cert = app.add_option("--cert", certFile, "TLS certificate chain (PEM)")->check(CLI::ExistingFile);
    CLI::Option* key = app.add_option("--key", keyFile, "TLS private key (PEM)")->check(CLI::ExistingFile);
    cert->needs(key);
    key->needs(cert);
    app.add_option("--secret-file", secretFile,
                   "Key of the take-over password hashes; by default DB.secret, created (mode 0600) on first start");
    app.add_option("--ads-dir", adsDir, "Advert inventory folder (manifest.json and its pictures); none by default")
        ->check(CLI::ExistingDirectory);
    app.add_option("--threads", threads, "Worker threads")->check(CLI::Range(1, 64))->capture_default_str();
    app.add_option("--max-connections", maxConnections, "Open connections at most; more are closed at once")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    app.add_option("--timeout-ms", timeoutMs,
                   "Time limit for the TLS handshake, a request's header, its body, and an answer")
        ->check(CLI::Range(100, 600000))
        ->capture_default_str();
    app.add_option("--restore-failures-per-address", restoreFailuresPerAddress,
                   "Failed restores a client address may make per window")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--restore-failures-per-id", restoreFailuresPerId, "Failed restores of one player id per window")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--restore-window-s", restoreWindowSeconds, "Seconds over which failed restores are forgiven")
        ->check(CLI::Range(1, 86400 * 30))
        ->capture_default_str();
}

std::optional<std::string> Settings::Validate() {
    if (!SplitListen(listen, host, port)) return "--listen wants ADDR:PORT, got " + listen;
    const HostKind kind = Classify(host);
    if (kind == HostKind::Invalid) return "--listen wants a numeric address or localhost, got " + host;
    if (!UsesTls() && kind != HostKind::Loopback) {
        return "plain HTTP is served only on a loopback address; give --cert and --key to listen on " + host;
    }
    return std::nullopt;
}

}  // namespace fuwarin::server
