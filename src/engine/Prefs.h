#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A key-value store of text values in one SQLite file (table prefs(key, value)).
// Writes go into an open transaction; Flush() commits it durably. A process killed at any
// moment keeps every flushed value and never leaves a torn one. Writes not flushed when the
// store closes are dropped.
class Prefs {
public:
    // Why the store could not open, read or write, in words a player can act on.
    enum class Fault {
        None,
        AlreadyRunning,  // another process holds the file exclusively
        Locked,          // another program keeps the file busy
        ReadOnly,
        Full,
        Damaged,      // a page or the header is broken
        NotDatabase,  // the file is something else
        Unexpected,   // a database, but not laid out as this store
        NoFolder,
        IsFolder,
        Io,
    };
    // Exclusive: the process holds the file for the life of the store, and a second one that
    // asks for it fails with AlreadyRunning without reading or writing anything.
    enum class Access { Shared, Exclusive };

    // Opens (or creates) the store. A file that cannot be opened or fails its integrity check
    // is reported by Error() and GetFault(), and the store stays usable as an empty one held
    // in memory, whose Flush() fails; the file itself is left untouched.
    explicit Prefs(std::string path, Access access = Access::Shared);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Sees the pending writes too. A value that cannot be read (a damaged or locked file) reads
    // as absent with Error() set, and that key is then refused by Set and Delete for as long as
    // the store is open: whatever was built on "absent" must not replace the value still in the file.
    std::optional<std::string> Get(const std::string& key) const;
    bool Set(const std::string& key, const std::string& value);
    bool Delete(const std::string& key);
    // Commits pending writes; false (and Error()) on an I/O error or a full disk, in which
    // case the pending writes are dropped and the previous committed values stay as they were.
    // A Set or Delete that failed drops the pending writes with it and fails the next Flush.
    bool Flush();

    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }
    // The cause of the last failure (open, read or write); None while all went well.
    Fault GetFault() const { return fault_; }
    // False when the values live only in memory because the file could not be opened.
    bool IsOpen() const { return durable_; }
    // Damaged, not a database or laid out otherwise: starting over means putting it aside.
    static bool IsDamage(Fault fault);

    // Moves a damaged file (and its journal files) aside so a new store can start: copies it
    // to "<path>.damaged-<date>-<time>", checks the copy, and only then removes the original.
    // The copy's name, or nothing (with `error`) when the file stays where it was.
    static std::optional<std::string> PutAside(const std::string& path, std::string& error);

    // The default file for a profile of the game: $XDG_DATA_HOME/<folder>/<profile>.db or
    // ~/.local/share/<folder>/<profile>.db. Creates the folder.
    static std::string DefaultPath(const std::string& folder, const std::string& profile = "prefs");

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    bool LockFile();
    bool OpenFile();
    void OpenInMemory();
    bool CheckIntegrity();
    bool CreateTable();
    Statement Prepare(const char* sql);
    bool Exec(const char* sql);
    bool Begin();
    bool Write(sqlite3_stmt* statement, const std::string& what);
    bool Writable(const std::string& key);
    void Rollback();
    void Fail(const std::string& what) const;
    void FailOpen(const std::string& what);
    void Close();

    std::string path_;
    mutable std::string error_;
    mutable Fault fault_ = Fault::None;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    Statement getStatement_;
    Statement setStatement_;
    Statement deleteStatement_;
    mutable std::set<std::string> unreadable_;
    bool inTransaction_ = false;
    bool writeFailed_ = false;  // a write since the last flush failed, so the flush must too
    bool durable_ = false;      // false while the values live only in memory
};

}  // namespace eng
