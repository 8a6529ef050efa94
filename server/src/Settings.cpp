/*
 * Declares the command-line options and checks the listen address they yield. CLI11 writes
 * straight into the fields of Settings, so the object must stay in place until parsing is done;
 * the library enforces required options, ranges and existing files. Validate comes after parsing:
 * it fills host and port from listen, which the server binds to, and refuses plain HTTP outside
 * loopback.
 */
#include "Settings.h"

#include <arpa/inet.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstring>

namespace fuwarin::server {

namespace {

// Splits "ADDR:PORT" or "[V6ADDR]:PORT".
bool SplitListen(const std::string& listen, std::string& host, unsigned short& port) {
    // The last colon, since an IPv6 address has colons of its own: [::1]:8080 gives the host ::1
    // and the port 8080.
    std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = listen.substr(0, colon);
    if (host.front() == '[') {
        if (host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    // Both Classify and Server::Listen accept numeric addresses only.
    if (host == "localhost") host = "127.0.0.1";
    const char* first = listen.data() + colon + 1;
    const char* last = listen.data() + listen.size();
    // from_chars skips no spaces and takes no plus sign, and the type of port sets the range:
    // 70000 fails as out of range. The check of end turns down 80x, which would otherwise pass as
    // 80.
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
    // Each needs the other, so UsesTls can look at the certificate alone and still be sure of a
    // key.
    cert->needs(key);
    key->needs(cert);
    app.add_option("--secret-file", secretFile,
                   "Key of the take-over password hashes; by default DB.secret, created (mode 0600) on first start");
    app.add_option("--ads-dir", adsDir, "Advert inventory folder (manifest.json and its pictures); none by default")
        ->check(CLI::ExistingDirectory);
    // Binds a field by reference with an inclusive range. The help shows the value the field holds
    // at this moment, so the defaults come from Settings.h and must be in place before this call.
    const auto number = [&app](const char* name, int& value, const char* what, int low, int high) {
        app.add_option(name, value, what)->check(CLI::Range(low, high))->capture_default_str();
    };
    // A bound high enough to switch a limit off in practice, and still within a 32-bit int.
    constexpr int kAttempts = 1000000000;
    number("--threads", threads, "Worker threads, each with its own connections", 1, 64);
    number("--max-connections", maxConnections,
           "Open connections at most; when full, the longest idle one is closed for a new one", 1, 100000);
    number("--max-connections-per-address", maxConnectionsPerAddress,
           "Open connections of one client address (an IPv6 /64) at most; more are closed at once", 1, 100000);
    number("--timeout-ms", timeoutMs, "Time limit for a request's body, its answer, and an idle keep-alive connection",
           100, 600000);
    number("--header-timeout-ms", headerTimeoutMs,
           "Time limit for the TLS handshake and a request's header, from its first byte (on a new connection, "
           "from the connection)",
           100, 600000);
    number("--restore-failures-per-address", restoreFailuresPerAddress,
           "Failed restores and other refused attempts a client address may make per window", 1, kAttempts);
    number("--restore-failures-per-id-and-address", restoreFailuresPerIdAndAddress,
           "Failed restores of one player id from one address per window", 1, kAttempts);
    number("--restore-failures-per-id", restoreFailuresPerId,
           "Failed restores of one player id from all addresses together per window", 1, kAttempts);
    // The upper bound is 2592000 seconds, or 30 days.
    number("--restore-window-s", restoreWindowSeconds, "Seconds over which failed attempts are forgiven", 1,
           86400 * 30);
    number("--limiter-keys", limiterKeys,
           "Addresses or ids each failure table remembers; the least recently used is forgotten first", 16, 10000000);
    number("--ranking-refresh-ms", rankingRefreshMs,
           "Least time between two rebuilds of the ranking under write load; 0 rebuilds after every change", 0, 60000);
    app.add_option("--access-log", accessLog, "Where request lines go: - for standard error, a file, or off")
        ->capture_default_str();
    number("--access-log-max-kb", accessLogMaxKb, "A log file past this size is renamed to FILE.1 and begun anew", 1,
           100000000);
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
