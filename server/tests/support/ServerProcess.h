#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The real fuwarin-server binary, started on an ephemeral loopback port with its database in dir,
// or, when the tests run on PostgreSQL, in a database of the test cluster kept for dir (with the
// secret in dir's secret file, as an operator of instances would give it). Its standard error
// (the request log) goes to dir/server.log, appended across restarts.
class ServerProcess {
public:
    struct Options {
        bool tls = true;
        std::string listen = "127.0.0.1:0";
        std::vector<std::string> extraArgs;
    };

    struct Exit {
        int code = -1;
        std::string output;  // standard output and standard error together
    };

    explicit ServerProcess(const std::string& dir) : ServerProcess(dir, Options{}) {}
    // db: the --db to use instead of dir's.
    ServerProcess(const std::string& dir, Options options, std::string db = "");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& BaseUrl() const { return baseUrl_; }
    int Port() const { return port_; }
    std::string DbPath() const { return dir_ + "/server.db"; }
    // What --db names: the SQLite file at DbPath(), or a PostgreSQL database's URL.
    const std::string& Db() const { return db_; }
    std::string LogText() const;

    // SIGTERM and wait; the exit code (0 for a clean stop that leaked nothing under ASan). Once
    // stopped, the same code again.
    int Stop();
    // SIGKILL: the process gets no chance to finish anything.
    void Kill();

    // Runs the binary with args to its end, for the command line checks.
    static Exit RunToExit(const std::vector<std::string>& args);

private:
    int Wait();

    std::string dir_;
    std::string db_;
    pid_t pid_ = -1;
    int exitCode_ = -1;
    int stdoutFd_ = -1;
    std::string baseUrl_;
    int port_ = 0;
};
