/*
 * Stores string keys and values in one SQLite table. Opening takes an exclusive lock unless access
 * is shared, checks the file, then creates the table and its prepared statements; if any of this
 * fails, an in-memory database takes over and fault_ and error_ keep the reason. The first write
 * begins a transaction that gathers later writes until Flush commits them. One failed write rolls
 * back the whole batch and makes the next Flush return false. PutAside and DefaultPath work on
 * paths alone, without an open store.
 */
#include "engine/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {

namespace {
// How long SQLite keeps retrying a locked database before it reports busy: 5 seconds.
constexpr int kBusyTimeoutMs = 5000;

Prefs::Fault FaultOfCode(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Prefs::Fault::Locked;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Prefs::Fault::ReadOnly;
        case SQLITE_FULL:
            return Prefs::Fault::Full;
        case SQLITE_CORRUPT:
            return Prefs::Fault::Damaged;
        case SQLITE_NOTADB:
            return Prefs::Fault::NotDatabase;
        default:
            return Prefs::Fault::Io;
    }
}

// SQLite says only that it cannot open the file; the file system says why.
Prefs::Fault FaultOfPath(const std::string& path, int error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    // The path is examined before the error number, since a folder in the file's place or a
    // missing parent explains the failure more exactly. The error_code overloads keep these
    // queries from throwing.
    if (fs::is_directory(file, ec)) return Prefs::Fault::IsFolder;
    // A bare file name has no parent path and belongs to the current directory.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return Prefs::Fault::NoFolder;
    if (error == EROFS || error == EACCES || error == EPERM) return Prefs::Fault::ReadOnly;
    if (error == ENOSPC || error == EDQUOT) return Prefs::Fault::Full;
    return Prefs::Fault::Io;
}
}  // namespace

void Prefs::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Prefs::Prefs(std::string path, Access access) : path_(std::move(path)) {
    if ((access == Access::Shared || LockFile()) && OpenFile()) {
        // Set only once the file is open; Flush returns it, so callers can tell saved data from
        // data held in memory.
        durable_ = true;
        return;
    }
    OpenInMemory();
}

Prefs::~Prefs() {
    // Writes that were not flushed are discarded, so Flush must come before destruction.
    if (inTransaction_) Exec("ROLLBACK");
    Close();
    // Only after SQLite let go: closing any descriptor of the file drops its locks too.
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool Prefs::IsDamage(Fault fault) {
    // These faults concern what the file contains; the others concern reaching or writing it.
    return fault == Fault::Damaged || fault == Fault::NotDatabase || fault == Fault::Unexpected;
}

bool Prefs::LockFile() {
    // Locking needs no write access, so an existing file is opened for reading, and it is created
    // only when missing.
    lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0 && errno == ENOENT) lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        FailOpen("cannot open " + path_);
        return false;
    }
    // Returns at once instead of waiting for the other holder. The lock lasts as long as lockFd_
    // stays open.
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved because close may change errno.
    const int error = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (error == EWOULDBLOCK) {
        fault_ = Fault::AlreadyRunning;
        error_ = path_ + " is already running in another copy of the game";
    } else {
        fault_ = Fault::Io;
        error_ = "cannot lock " + path_;
    }
    return false;
}

void Prefs::FailOpen(const std::string& what) {
    // Read first, before the file system queries in FaultOfPath can overwrite it.
    const int error = errno;
    fault_ = FaultOfPath(path_, error);
    error_ = what + ": " + std::generic_category().message(error);
}

bool Prefs::OpenFile() {
    // Cleared so that an error left by some earlier call is not blamed if SQLite fails without
    // setting one.
    errno = 0;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const int error = errno;
        Fail("cannot open " + path_);
        // Replaces the fault that Fail took from SQLite's code with the more precise one from the
        // path.
        fault_ = FaultOfPath(path_, error);
        // SQLite usually hands back a handle even when opening fails, and it must be closed.
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A file SQLite could open only for reading would fail at the first save instead.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        fault_ = Fault::ReadOnly;
        error_ = "cannot write " + path_ + ": the file is read-only";
        Close();
        return false;
    }
    // Nothing is written before the check passes, so a damaged file stays as it was.
    bool ok = CheckIntegrity() && Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL");
    if (ok && !CreateTable()) {
        // A prefs table of other columns: some other program's database.
        if (fault_ == Fault::Io) fault_ = Fault::Unexpected;
        ok = false;
    }
    if (!ok) Close();
    return ok;
}

void Prefs::OpenInMemory() {
    // Kept aside because a failure below would overwrite why the file was not used. If memory
    // fails too, the statements stay null: Get finds nothing and Set returns false.
    const std::string reason = error_;
    const Fault fault = fault_;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !CreateTable()) Close();
    error_ = reason;
    fault_ = fault;
}

bool Prefs::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        Fail("integrity check of " + path_ + " failed");
        return false;
    }
    Statement check(raw);
    std::string verdict;
    int rc;
    // quick_check answers with the single row "ok" or with one row per problem, which are joined
    // by "; ".
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict.empty()) verdict += "; ";
        verdict += text != nullptr ? text : "";
    }
    if (rc != SQLITE_DONE) {
        Fail("integrity check of " + path_ + " failed");
        return false;
    }
    // No rows at all leave the verdict empty, which also counts as damage.
    if (verdict != "ok") {
        fault_ = Fault::Damaged;
        error_ = "integrity check of " + path_ + " failed: " + verdict;
        return false;
    }
    return true;
}

bool Prefs::CreateTable() {
    // An existing table is left as it is, whatever its columns; preparing the statements below is
    // what tests them.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) return false;
    getStatement_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
    setStatement_ =
        Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    deleteStatement_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    return getStatement_ && setStatement_ && deleteStatement_;
}

Prefs::Statement Prefs::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail(std::string("cannot prepare \"") + sql + "\"");
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

bool Prefs::Exec(const char* sql) {
    Statement statement = Prepare(sql);
    if (!statement) return false;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        Fail(std::string("\"") + sql + "\" failed");
        return false;
    }
    return true;
}

void Prefs::Close() {
    // Statements go first, since sqlite3_close refuses a connection that still has some.
    getStatement_.reset();
    setStatement_.reset();
    deleteStatement_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

// Must follow the failed call before another call on the connection replaces its error. Without a
// connection only the message changes, and fault_ stays as it was.
void Prefs::Fail(const std::string& what) const {
    error_ = what;
    if (db_ == nullptr) return;
    error_ += std::string(": ") + sqlite3_errmsg(db_);
    fault_ = FaultOfCode(sqlite3_extended_errcode(db_));
}

// Sees writes of the open transaction before they are flushed. A missing key and a failed read
// both give nullopt, but only the failure sets an error.
std::optional<std::string> Prefs::Get(const std::string& key) const {
    if (!getStatement_) return std::nullopt;
    sqlite3_stmt* statement = getStatement_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::string> value;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The length comes from SQLite rather than a terminator, so text with embedded zero bytes
        // survives. A stored empty string stays distinct from a missing key.
        value.emplace(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (rc != SQLITE_DONE) {
        Fail("cannot read \"" + key + "\"");
        // The caller may take nullopt for "not set" and save a default; remembering the key lets
        // Writable protect the value that could not be read.
        unreadable_.insert(key);
    }
    sqlite3_reset(statement);
    // SQLITE_STATIC makes SQLite keep the caller's pointer instead of a copy, so the binding must
    // not outlive this call.
    sqlite3_clear_bindings(statement);
    return value;
}

bool Prefs::Writable(const std::string& key) {
    if (!unreadable_.contains(key)) return true;
    error_ = "\"" + key + "\" could not be read, so it is not replaced";
    // A refused write fails its whole batch, like any failed write.
    writeFailed_ = true;
    // Querying the transaction state needs an open connection.
    if (db_ != nullptr) Rollback();
    return false;
}

// True means the value is in the open transaction, not on disk; Flush saves it. If a is set and
// then b fails, a is rolled back as well.
bool Prefs::Set(const std::string& key, const std::string& value) {
    if (!Writable(key) || !setStatement_ || !Begin()) return false;
    sqlite3_stmt* statement = setStatement_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return Write(statement, "cannot write \"" + key + "\"");
}

bool Prefs::Delete(const std::string& key) {
    if (!Writable(key) || !deleteStatement_ || !Begin()) return false;
    sqlite3_stmt* statement = deleteStatement_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Deleting a key that is not there changes no rows and still succeeds.
    return Write(statement, "cannot delete \"" + key + "\"");
}

bool Prefs::Begin() {
    if (inTransaction_) return true;
    // IMMEDIATE takes the write lock now, so a second process waits here rather than
    // failing at commit time.
    inTransaction_ = Exec("BEGIN IMMEDIATE");
    // The write that needed this transaction is lost, so the next Flush has to report it.
    if (!inTransaction_) writeFailed_ = true;
    return inTransaction_;
}

bool Prefs::Write(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
    // Resetting makes the statement reusable on success and failure alike, and the bindings are
    // dropped while the caller's strings still exist.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Fail(what);
    // The writes since the last flush belong together: none of them is committed now.
    writeFailed_ = true;
    Rollback();
    return false;
}

bool Prefs::Flush() {
    // Reported once and then cleared, before any commit is tried.
    if (writeFailed_) {
        writeFailed_ = false;
        return false;
    }
    if (inTransaction_ && !Exec("COMMIT")) {
        Fail("cannot save " + path_);
        Rollback();
        return false;
    }
    inTransaction_ = false;
    // With nothing to commit this still tells whether the store is backed by its file.
    return durable_;
}

void Prefs::Rollback() {
    // Some errors (a full disk, for one) have rolled the transaction back already.
    if (sqlite3_get_autocommit(db_) == 0) {
        // A failing ROLLBACK would replace the message that explains the original error.
        const std::string reason = error_;
        Exec("ROLLBACK");
        error_ = reason;
    }
    inTransaction_ = false;
}

namespace {
// Suffixes of the files that are copied and removed together. In WAL mode, "-wal" can hold commits
// that have not reached the main file yet, so leaving it behind could lose data.
constexpr const char* kFileParts[] = {"", "-wal", "-shm"};

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A name beside the file that says what it is and when it was put aside, not taken yet.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".damaged-" + stamp;
    std::error_code ec;
    // If the plain name is taken, the next tries end in -2, then -3, so an earlier copy is not
    // overwritten.
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return name;
}
}  // namespace

// Copies and compares every part before removing any, so a failed copy leaves the originals in
// place. The store on this path must be closed first, because reading the file here also closes a
// descriptor of it, which drops SQLite's locks.
std::optional<std::string> Prefs::PutAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const std::string aside = AsideName(path);
    std::error_code ec;
    for (const char* part : kFileParts) {
        const fs::path from = path + part;
        if (!fs::exists(from, ec)) continue;
        const fs::path to = aside + part;
        if (!fs::copy_file(from, to, ec) || Contents(from) != Contents(to)) {
            error = "cannot copy " + from.string() + " to " + to.string() + (ec ? ": " + ec.message() : "");
            // The partial set of copies is removed; the message was built first because these
            // calls reuse ec.
            for (const char* made : kFileParts) fs::remove(aside + made, ec);
            return std::nullopt;
        }
    }
    for (const char* part : kFileParts) {
        // remove returns false without an error for a part that does not exist, and only a real
        // error stops the work. The copies stay in that case.
        if (!fs::remove(path + part, ec) && ec) {
            error = "cannot remove " + path + part + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

std::string Prefs::DefaultPath(const std::string& gameFolder, const std::string& profile) {
    namespace fs = std::filesystem;
    fs::path base;
    // Relative values are to be ignored by the XDG rules.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        // Without a usable HOME the user database gives the home directory, and the current
        // directory is the last resort.
        if (home == nullptr || home[0] == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path folder = base / gameFolder;
    std::error_code ignored;  // a folder that cannot be made is reported when the store opens
    fs::create_directories(folder, ignored);
    // With HOME as /h, folder G and profile P this gives /h/.local/share/G/P.db; with
    // XDG_DATA_HOME as /d it gives /d/G/P.db.
    return (folder / (profile + ".db")).string();
}

}  // namespace eng
