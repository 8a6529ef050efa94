#include "engine/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace {
constexpr int kBusyTimeoutMs = 5000;
}  // namespace

void Prefs::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    if (OpenFile()) {
        durable_ = true;
        return;
    }
    OpenInMemory();
}

Prefs::~Prefs() {
    if (inTransaction_) Exec("ROLLBACK");
    Close();
}

bool Prefs::OpenFile() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("cannot open " + path_);
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Nothing is written before the check passes, so a damaged file stays as it was.
    const bool ok =
        CheckIntegrity() && Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") && CreateTable();
    if (!ok) Close();
    return ok;
}

void Prefs::OpenInMemory() {
    const std::string reason = error_;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !CreateTable()) Close();
    error_ = reason;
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
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict.empty()) verdict += "; ";
        verdict += text != nullptr ? text : "";
    }
    if (rc != SQLITE_DONE) {
        Fail("integrity check of " + path_ + " failed");
        return false;
    }
    if (verdict != "ok") {
        error_ = "integrity check of " + path_ + " failed: " + verdict;
        return false;
    }
    return true;
}

bool Prefs::CreateTable() {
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
    getStatement_.reset();
    setStatement_.reset();
    deleteStatement_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

void Prefs::Fail(const std::string& what) const {
    error_ = what;
    if (db_ != nullptr) error_ += std::string(": ") + sqlite3_errmsg(db_);
}

std::optional<std::string> Prefs::Get(const std::string& key) const {
    if (!getStatement_) return std::nullopt;
    sqlite3_stmt* statement = getStatement_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::string> value;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value.emplace(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (rc != SQLITE_DONE) {
        Fail("cannot read \"" + key + "\"");
        unreadable_.insert(key);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return value;
}

bool Prefs::Writable(const std::string& key) {
    if (!unreadable_.contains(key)) return true;
    error_ = "\"" + key + "\" could not be read, so it is not replaced";
    // A refused write fails its whole batch, like any failed write.
    writeFailed_ = true;
    if (db_ != nullptr) Rollback();
    return false;
}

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
    return Write(statement, "cannot delete \"" + key + "\"");
}

bool Prefs::Begin() {
    if (inTransaction_) return true;
    // IMMEDIATE takes the write lock now, so a second process waits here rather than
    // failing at commit time.
    inTransaction_ = Exec("BEGIN IMMEDIATE");
    if (!inTransaction_) writeFailed_ = true;
    return inTransaction_;
}

bool Prefs::Write(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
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
    return durable_;
}

void Prefs::Rollback() {
    // Some errors (a full disk, for one) have rolled the transaction back already.
    if (sqlite3_get_autocommit(db_) == 0) {
        const std::string reason = error_;
        Exec("ROLLBACK");
        error_ = reason;
    }
    inTransaction_ = false;
}

std::string Prefs::DefaultPath(const std::string& gameFolder, const std::string& profile) {
    namespace fs = std::filesystem;
    fs::path base;
    // Relative values are to be ignored by the XDG rules.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path folder = base / gameFolder;
    std::error_code ignored;  // a folder that cannot be made is reported when the store opens
    fs::create_directories(folder, ignored);
    return (folder / (profile + ".db")).string();
}

}  // namespace eng
