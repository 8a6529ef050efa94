/*
 * Prepares an instance's access to PostgreSQL and hands out the objects that use it. Readers and
 * attempt counters share the pool and hold a reference to it, while the writer and the ranking
 * watch get the URL and the same token.
 */
#include "postgres/PgStore.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "postgres/PgAttemptCounter.h"
#include "postgres/PgChangeListener.h"
#include "postgres/PgMigrations.h"
#include "postgres/PgPoolStatements.h"
#include "postgres/PgReader.h"
#include "postgres/PgWriter.h"

namespace fuwarin::server {

namespace {

// Eight random bytes become sixteen hex digits: the byte A7 adds "a", then "7".
std::string NewToken() {
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the instance token");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) token.append({kHex[b >> 4], kHex[b & 15]});
    return token;
}

// Returns the URL it was given, so the migrations can run inside the initializer list, before the
// pool is built.
const std::string& Migrated(const std::string& url) {
    PgMigrations::Apply(url);
    return url;
}

}  // namespace

// Members are built in the order of their declaration, so url_ is set before Migrated reads it.
PgStore::PgStore(std::string url, int poolSize)
    : url_(std::move(url)),
      token_(NewToken()),
      pool_(Migrated(url_), poolSize, PgPoolStatements::Sql(), PgPoolStatements::kSetup) {}

std::unique_ptr<StoreWriter> PgStore::OpenWriter(const SecretHasher& hasher) {
    return std::make_unique<PgWriter>(url_, hasher, token_);
}

std::unique_ptr<StoreReader> PgStore::OpenReader(const StoreVersion*) { return std::make_unique<PgReader>(pool_); }

std::unique_ptr<AttemptCounter> PgStore::OpenPlayerAttempts(const AttemptRules& rules) {
    return std::make_unique<PgAttemptCounter>(pool_, rules.attempts, rules.window);
}

std::unique_ptr<RankingWatch> PgStore::WatchRanking(std::function<void()> changed) {
    return std::make_unique<PgChangeListener>(url_, token_, std::move(changed));
}

}  // namespace fuwarin::server
