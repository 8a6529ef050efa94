#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

// A PostgreSQL of the test process's own: initdb into a temporary folder, served on a socket in
// that folder only, run as an unprivileged user (when the tests run as root, Debian's postgres
// user), and gone with the process, even one that crashes.
class PostgresCluster {
public:
    // Why no cluster can run on this machine, or empty when one can.
    static std::string Missing();
    // Whether the server's tests run on PostgreSQL instead of SQLite: FUWARIN_TEST_STORE=postgresql.
    static bool Selected();
    // The process's cluster, started on first use.
    static PostgresCluster& Shared();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Runs fixed SQL on the database at url; throws when it fails.
    static void Execute(const std::string& url, const std::string& sql);

    // The URL of a new, empty database.
    std::string NewDatabase();
    // The URL of the database kept for key, made on first use.
    std::string DatabaseFor(const std::string& key);
    // A fast shutdown, as an operator's: sessions are ended, committed work is kept.
    void Stop();
    void Start();

private:
    PostgresCluster();
    std::string Url(const std::string& database) const;
    void WaitUntilReady() const;

    std::string bin_;
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::mutex mutex_;
    int made_ = 0;
    std::map<std::string, std::string> byKey_;
};
