/*
 * Runs a private PostgreSQL server as a child process and hands out URLs of databases on it. When
 * PostgreSQL is selected, a global test environment builds the shared cluster before the first
 * test: the constructor creates a folder, runs initdb, starts the server and waits until it
 * answers. Stop and Start can then be called in turn on the same data, and the destructor kills
 * the server and deletes the folder. The mutex guards made_ and byKey_; Start and Stop change pid_
 * without it.
 */
#include "support/PostgresCluster.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kRunAs = "postgres";

// The newest Debian server version's programs, or those on the PATH.
std::string FindBinaries() {
    std::string best;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "postgres") && bin.string() > best) best = bin.string();
    }
    if (!best.empty()) return best;
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
        if (fs::exists(fs::path(dir) / "initdb") && fs::exists(fs::path(dir) / "postgres")) return dir;
    }
    return {};
}

// Null has two meanings: not root, so no change of user is needed, or root without such a user.
// Missing tells them apart.
const passwd* RunAsUser() { return ::geteuid() == 0 ? ::getpwnam(kRunAs) : nullptr; }

// In the child: becomes the unprivileged user, dies with the test process, runs args.
[[noreturn]] void Become(const std::vector<std::string>& args, int logFd, pid_t parent) {
    if (const passwd* user = RunAsUser()) {
        // The group goes first: once the user is changed, the process may no longer change its
        // group.
        if (::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0) ::_exit(126);
    }
    ::prctl(PR_SET_PDEATHSIG, SIGQUIT);  // after setuid, which clears it
    // A parent that died before prctl would send no signal; the changed parent id gives that away.
    if (::getppid() != parent) ::_exit(126);
    ::dup2(logFd, STDOUT_FILENO);
    ::dup2(logFd, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
    // Opened before the fork, so still with the test process's rights. Close-on-exec drops this
    // descriptor while the dup2 copies stay open, and appending keeps the earlier log when the
    // server is started again.
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) Become(args, logFd, parent);
    ::close(logFd);
    if (pid < 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal maps to 128 plus its number, as in a shell: SIGQUIT, 3, gives 131.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void PostgresCluster::Execute(const std::string& url, const std::string& sql) {
    PGconn* conn = PQconnectdb(url.c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    // A failed connection also ends up here as not ok. So does a statement that returns rows,
    // since its status is PGRES_TUPLES_OK.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) throw std::runtime_error(sql + ": " + message);
}

namespace {

// Every test of the PostgreSQL run needs the cluster: none runs when it cannot be had.
class SkipWithoutPostgres : public testing::Environment {
public:
    void SetUp() override {
        if (!PostgresCluster::Selected()) return;
        const std::string missing = PostgresCluster::Missing();
        if (!missing.empty()) GTEST_SKIP() << "no PostgreSQL to test on: " << missing;
        PostgresCluster::Shared();
    }
};

// Registers during static initialisation, before the tests run; GoogleTest owns and deletes the
// object.
[[maybe_unused]] const testing::Environment* const kSkipWithoutPostgres =
    testing::AddGlobalTestEnvironment(new SkipWithoutPostgres);

}  // namespace

std::string PostgresCluster::Missing() {
    if (FindBinaries().empty()) return "initdb and postgres are not installed (Debian package postgresql)";
    if (::geteuid() == 0 && !RunAsUser()) return std::string("running as root, and there is no user ") + kRunAs;
    return {};
}

bool PostgresCluster::Selected() {
    const char* store = std::getenv("FUWARIN_TEST_STORE");
    return store && std::string(store) == "postgresql";
}

PostgresCluster& PostgresCluster::Shared() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() : bin_(FindBinaries()) {
    // mkdtemp replaces the X's in place and makes the folder private to its owner, hence the chown
    // when the server runs as another user.
    std::string pattern = (fs::temp_directory_path() / "fuwarin-postgres-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (const passwd* user = RunAsUser()) {
        if (::chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) throw std::runtime_error("chown failed");
    }
    const std::vector<std::string> initdb = {
        bin_ + "/initdb", "-D",       (dir_ / "data").string(), "-A", "trust", "-E", "UTF8", "--locale=C", "-U",
        kRunAs,           "--no-sync"};
    // A throw here skips the destructor, so the folder and its log stay for reading.
    if (WaitFor(Spawn(initdb, dir_ / "initdb.log")) != 0)
        throw std::runtime_error("initdb failed, see " + dir_.string());
    Start();
}

PostgresCluster::~PostgresCluster() {
    // After Stop pid_ is -1, and kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGQUIT);
        WaitFor(pid_);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string PostgresCluster::Url(const std::string& database) const {
    // libpq takes a host that starts with a slash as a socket folder. The folder stays the same
    // over Stop and Start, so URLs handed out earlier remain valid.
    return "postgresql:///" + database + "?host=" + dir_.string() + "&user=" + kRunAs;
}

void PostgresCluster::Start() {
    // This overwrites pid_, so a running server must be stopped first.
    pid_ = Spawn({bin_ + "/postgres", "-D", (dir_ / "data").string(), "-k", dir_.string(), "-c",
                  "listen_addresses=", "-c", "max_connections=200", "-c", "fsync=on", "-c", "synchronous_commit=on"},
                 dir_ / "server.log");
    WaitUntilReady();
}

void PostgresCluster::WaitUntilReady() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PQping(Url("postgres").c_str()) != PQPING_OK) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("PostgreSQL did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PostgresCluster::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGINT);
    WaitFor(pid_);
    pid_ = -1;
}

std::string PostgresCluster::NewDatabase() {
    const std::lock_guard lock(mutex_);
    const std::string name = "t" + std::to_string(++made_);
    Execute(Url("postgres"), "CREATE DATABASE " + name);
    return Url(name);
}

std::string PostgresCluster::DatabaseFor(const std::string& key) {
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = byKey_.find(key); found != byKey_.end()) return found->second;
    }
    // The lock is released by now because NewDatabase takes the same mutex, which is not
    // recursive. Two threads may thus each make a database for one key; emplace keeps the first,
    // and both get its URL.
    std::string url = NewDatabase();
    const std::lock_guard lock(mutex_);
    return byKey_.emplace(key, std::move(url)).first->second;
}
