/*
 * Picks the backend from the form of the database string; the pool size matters only to PostgreSQL
 * and is dropped for an SQLite file.
 */
#include "Store.h"

#include "SqliteStore.h"
#include "postgres/PgStore.h"

namespace fuwarin::server {

bool Store::IsPostgres(std::string_view db) { return db.starts_with("postgresql://") || db.starts_with("postgres://"); }

std::unique_ptr<Store> Store::Open(const std::string& db, int poolSize) {
    if (IsPostgres(db)) return std::make_unique<PgStore>(db, poolSize);
    return std::make_unique<SqliteStore>(db);
}

}  // namespace fuwarin::server
