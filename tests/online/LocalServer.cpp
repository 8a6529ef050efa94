/*
 * Runs the game server as a child process and learns its address from the first line it prints.
 * The constructor does not throw when the pipe, the start or that line fails: it leaves the
 * address empty and sets the error text, which callers should check first. The destructor stops
 * the child before deleting the folder that holds its database and log.
 */
#include "online/LocalServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <vector>

// Handed to posix_spawn so that the server inherits the test's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Reads the first line the server prints, waiting at most timeoutMs.
std::string FirstLine(int fd, int timeoutMs) {
    // Reading single bytes consumes nothing past the newline. A timeout or a server that exits
    // before finishing the line gives an empty text.
    std::string line;
    char c;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return "";
        if (read(fd, &c, 1) != 1) return "";
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

LocalServer::LocalServer(const std::vector<std::string>& extraArgs) {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("fuwarin-server-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    const std::string db = (dir_ / "game.db").string();
    const std::string log = (dir_ / "server.log").string();
    int out[2];
    if (pipe(out) != 0) {
        error_ = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Port 0 lets the system pick a free port, which is why the address must be read back.
    std::vector<std::string> args{FUWARIN_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", db, "--threads", "2"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of args, so args must not change before the spawn; the
    // null marks the end.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, FUWARIN_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without this the parent itself would keep the pipe open, and a server that died early would
    // never show as end of file.
    close(out[1]);
    if (rc != 0) {
        // Keeps the destructor from signalling a process that was never started.
        pid_ = -1;
        close(out[0]);
        error_ = "cannot start " FUWARIN_SERVER_BINARY;
        return;
    }
    const std::string line = FirstLine(out[0], 20000);
    close(out[0]);
    const std::string prefix = "fuwarin-server listening on ";
    if (line.rfind(prefix, 0) != 0) {
        // pid_ stays set here, so the destructor still stops a server that printed something else.
        error_ = "unexpected first line: " + line;
        return;
    }
    url_ = line.substr(prefix.size());
}

LocalServer::~LocalServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits until the server has ended, so it no longer uses the folder removed below.
        waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}
