/*
 * Runs a server program as a child process for as long as one OwnServer object lives. The
 * constructor picks the program, spawns it with its standard output on a pipe, reads the address
 * from its first line and then tries to connect until the port accepts. Only when all of that
 * succeeds is url_ set, so an empty url_ is the sign of failure and error_ holds the reason. pid_
 * stays above 0 while there is a child left to stop, so Stop may be called twice.
 */
#include "OwnServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "fuwarin-server";
constexpr const char* kListening = "fuwarin-server listening on ";

// Tries the game's own folder, then server/ below it: for /opt/game/fuwarin that is
// /opt/game/fuwarin-server, then /opt/game/server/fuwarin-server. A candidate must be a regular
// file this user may execute.
std::string FindProgram(const std::string& gameBinary) {
    std::error_code ec;
    const fs::path folder = fs::path(gameBinary).parent_path();
    for (const fs::path& candidate : {folder / kProgram, folder / "server" / kProgram}) {
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return kProgram;  // looked up on PATH
}

// The first line the server prints, waiting at most until the deadline.
std::string FirstLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    char c;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // Each wait gets only the time left, so a server that prints slowly cannot stretch the
        // total. Stopping at 0 or less also matters because poll takes a negative timeout as no
        // limit.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
        // The pipe ending before a newline means no full line will come; the partial one is thrown
        // away.
        if (read(fd, &c, 1) != 1) return "";
        if (c == '\n') return line;
        line += c;
    }
}

// Whether something accepts connections on the loopback port of an "http://127.0.0.1:PORT" url.
bool Answers(const std::string& url) {
    const size_t colon = url.rfind(':');
    if (colon == std::string::npos) return false;
    // A url ending in :8080 gives 8080; text without digits gives 0, which the range check
    // refuses.
    const int port = std::atoi(url.c_str() + colon + 1);
    if (port <= 0 || port > 65535) return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

OwnServer::OwnServer(const std::string& gameBinary, const std::string& dataFolder, const std::string& adsFolder) {
    Start(FindProgram(gameBinary), dataFolder, adsFolder);
    // A start that failed after the spawn still has a child to end and reap; error_ stays for the
    // caller.
    if (url_.empty()) Stop();
}

OwnServer::~OwnServer() { Stop(); }

// The caller must keep the returned object for as long as it uses serverUrl: dropping it stops the
// server, while the url stays in the string.
std::unique_ptr<OwnServer> OwnServer::StartUnlessSet(std::string& serverUrl, const std::string& gameBinary,
                                                     const std::string& dataFolder, const std::string& adsFolder) {
    if (!serverUrl.empty()) return nullptr;
    auto server = std::make_unique<OwnServer>(gameBinary, dataFolder, adsFolder);
    if (server->Url().empty()) {
        std::fprintf(stderr, "playing offline: %s\n", server->Error().c_str());
        return nullptr;
    }
    serverUrl = server->Url();
    return server;
}

void OwnServer::Start(const std::string& program, const std::string& dataFolder, const std::string& adsFolder) {
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    const std::string db = (fs::path(dataFolder) / "server.db").string();
    const std::string log = (fs::path(dataFolder) / "server.log").string();
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 puts on
    // its standard output does not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = "no pipe for " + program;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Port 0 makes the system pick a free port, which is why the address has to be read back from
    // the server's output.
    std::vector<std::string> args{program, "--listen", "127.0.0.1:0", "--db", db, "--threads", "2"};
    if (!adsFolder.empty()) args.insert(args.end(), {"--ads-dir", adsFolder});
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and outlive
    // the spawn call.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that exits early ends the pipe, and FirstLine
    // returns at once instead of waiting out the deadline.
    close(out[1]);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified, and Stop must not signal it.
        pid_ = -1;
        close(out[0]);
        error_ = "cannot start " + program;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    const std::string line = FirstLine(out[0], deadline);
    close(out[0]);
    if (!line.starts_with(kListening)) {
        error_ = program + " did not start; see " + log;
        return;
    }
    const std::string url = line.substr(std::string(kListening).size());
    while (!Answers(url)) {
        // This is the deadline FirstLine used, so printing the address and answering at it share
        // the 5000 ms.
        if (std::chrono::steady_clock::now() > deadline) {
            error_ = program + " does not answer at " + url;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    url_ = url;
}

// The guard comes first because kill with -1 would signal every process the user may signal. After
// SIGTERM come up to 200 checks 10 ms apart, about 2 seconds, then SIGKILL, which a process cannot
// ignore. Either way the child is reaped, so no zombie stays behind.
void OwnServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // The server finishes the requests it is answering; one that hangs is not waited for.
    for (int tries = 0; tries < 200; ++tries) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
