#pragma once

namespace fuwarin::server {

class Database;

// The tables, made in a new database and brought up to date in one made by an earlier version.
class StoreSchema {
public:
    static constexpr int kVersion = 2;
    // Throws StoreError for a database made by a later version, which this one cannot read safely.
    static void Prepare(Database& db);
};

}  // namespace fuwarin::server
