/*
 * Starts the server binary as a child process, learns its address from the first line it prints,
 * and later ends and reaps it. The constructor builds the arguments, spawns with standard output
 * on a pipe and standard error in the log, then blocks until that line comes. Stop and Kill both
 * go through Wait, which stores the exit code and clears pid_; a positive pid_ thus means a child
 * still to be reaped. RunToExit stands apart from this state and works on locals.
 */
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/PostgresCluster.h"
#include "support/TestCertificate.h"

extern char** environ;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(30);

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(FUWARIN_SERVER_BINARY));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies on the standard descriptors lose close-on-exec, so the child keeps those two,
    // while the pipe and log descriptors opened with O_CLOEXEC vanish from it.
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, FUWARIN_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " FUWARIN_SERVER_BINARY);
    return pid;
}

// Reads from fd until text holds a full line or the deadline passes.
bool ReadLine(int fd, std::string& text, std::chrono::steady_clock::time_point deadline) {
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[256];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) return false;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

// The secret a first start would have made, so that tests of it read the same file on both stores.
void WriteSecretOnce(const std::string& path) {
    // O_EXCL leaves a secret already in place untouched, so a restart on the same dir reads the
    // same file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string secret = "0f1ea523e31d01c0254141b42fe3715125d047544f0ceb58c39d1500dff5a33a\n";
    const bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write " + path);
}

bool Names(const std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

std::string DbOf(const std::string& dir, std::string db) {
    if (!db.empty()) return db;
    if (!PostgresCluster::Selected()) return dir + "/server.db";
    return PostgresCluster::Shared().DatabaseFor(dir);
}

}  // namespace

ServerProcess::ServerProcess(const std::string& dir, Options options, std::string db)
    : dir_(dir), db_(DbOf(dir, std::move(db))) {
    std::vector<std::string> args = {"--listen", options.listen, "--db", db_};
    if (db_.starts_with("postgresql:") && !Names(options.extraArgs, "--secret-file")) {
        WriteSecretOnce(DbPath() + ".secret");
        args.insert(args.end(), {"--secret-file", DbPath() + ".secret"});
    }
    if (options.tls) {
        const TestCertificate& certificate = TestCertificate::Get();
        args.insert(args.end(), {"--cert", certificate.certFile, "--key", certificate.keyFile});
    }
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const int logFd = ::open((dir_ + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = Spawn(args, pipeFds[1], logFd);
    ::close(pipeFds[1]);
    ::close(logFd);
    stdoutFd_ = pipeFds[0];

    // The parent's write end is closed by now, so a child that dies before printing gives end of
    // file and ReadLine fails at once instead of after kStartLimit.
    std::string line;
    if (!ReadLine(stdoutFd_, line, std::chrono::steady_clock::now() + kStartLimit)) {
        // The destructor does not run when the constructor throws, so the child is ended here,
        // before the log is read for the message.
        Kill();
        throw std::runtime_error("the server did not start:\n" + LogText());
    }
    // Takes what follows the last space, cuts the line end and reads the port after the last
    // colon: a line ending in ":40123" and a newline gives port_ 40123.
    baseUrl_ = line.substr(line.rfind(' ') + 1);
    baseUrl_.erase(baseUrl_.find_last_not_of("\r\n") + 1);
    port_ = std::stoi(baseUrl_.substr(baseUrl_.rfind(':') + 1));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Kill();
    if (stdoutFd_ >= 0) ::close(stdoutFd_);
}

std::string ServerProcess::LogText() const {
    std::ifstream in(dir_ + "/server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServerProcess::Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the pid may go to another process, so it is dropped before Stop, Kill or the
    // destructor could signal it.
    pid_ = -1;
    // A child ended by a signal reports 128 plus the signal's number, as shells do: SIGKILL, 9,
    // gives 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_;
}

int ServerProcess::Stop() {
    if (pid_ <= 0) return exitCode_;
    ::kill(pid_, SIGTERM);
    return Wait();
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
}

ServerProcess::Exit ServerProcess::RunToExit(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = Spawn(args, pipeFds[1], pipeFds[1]);
    ::close(pipeFds[1]);
    Exit exit;
    char chunk[4096];
    // Reads to end of file before waiting: a child with more output than the pipe holds would
    // block on its write and never exit.
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) exit.output.append(chunk, got);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit;
}
