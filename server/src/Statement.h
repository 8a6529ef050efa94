#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace fuwarin::server {

class Database;

// A prepared statement, prepared once and reused. Values are bound, never spliced into the SQL.
class Statement {
public:
    // Resets the statement when a use ends, so no read keeps its snapshot open and no bound value
    // outlives the request that bound it.
    class Use {
    public:
        explicit Use(Statement& statement) : statement_(statement) {}
        ~Use() { statement_.Reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Statement& statement_;
    };

    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    // Empty text or bytes bind as NULL: an absent key, public id or player id.
    Statement& BindTextOrNull(int index, std::string_view text);
    Statement& BindBlobOrNull(int index, std::string_view bytes);
    // Advances to the next row; false once there is none.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    std::int64_t ColumnInteger(int column) const;
    std::string ColumnText(int column) const;
    // The same bytes in place, valid until the next step or reset.
    std::string_view ColumnView(int column) const;
    void Reset();

private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace fuwarin::server
