#pragma once

#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

// A key-value store of text values in one SQLite file (table prefs(key, value)).
// Writes go into an open transaction; Flush() commits it durably. A process killed at any
// moment keeps every flushed value and never leaves a torn one.
class Prefs {
public:
    // Opens (or creates) the store. A file that fails its integrity check is reported by
    // Error() and the store stays usable as an empty one; the file itself is left untouched.
    explicit Prefs(std::string path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    std::optional<std::string> Get(const std::string& key) const;
    bool Set(const std::string& key, const std::string& value);
    bool Delete(const std::string& key);
    // Commits pending writes; false (and Error()) on an I/O error or a full disk, in which
    // case the previous committed values stay as they were.
    bool Flush();

    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

    // The default file for a profile: $XDG_DATA_HOME/fuwarin/<profile>.db or
    // ~/.local/share/fuwarin/<profile>.db.
    static std::string DefaultPath(const std::string& profile = "prefs");

private:
    bool Exec(const char* sql);
    bool Begin();
    void Fail(const std::string& what);

    std::string path_;
    mutable std::string error_;
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace eng
