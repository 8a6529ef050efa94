/*
 * Opens the writing and reading connections to one SQLite file, whose tables are set up before any
 * of them is handed out.
 */
#include "SqliteStore.h"

#include "ReadConnection.h"
#include "SecretHasher.h"
#include "WriteConnection.h"

namespace fuwarin::server {

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    const SecretHasher unused("the schema needs no secret");
    // Opened for its setup work and closed again at once.
    WriteConnection schema(path_, unused);
}

std::unique_ptr<StoreWriter> SqliteStore::OpenWriter(const SecretHasher& hasher) {
    return std::make_unique<WriteConnection>(path_, hasher);
}

std::unique_ptr<StoreReader> SqliteStore::OpenReader(const StoreVersion* version) {
    return std::make_unique<ReadConnection>(path_, version);
}

}  // namespace fuwarin::server
