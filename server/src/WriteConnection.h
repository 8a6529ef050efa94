#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Database.h"
#include "Statement.h"
#include "StoreRecords.h"

namespace fuwarin::server {

class SecretHasher;

// The one connection that writes, in WAL mode with synchronous=FULL: once a transaction has
// committed, it survives a kill or a power cut, and one cut short leaves nothing behind. Each
// write decides whether the caller may make it (profile keys) inside the caller's transaction, so
// no other write can come between the check and the change. Not thread-safe.
class WriteConnection {
public:
    // A transaction that rolls back unless committed, so an exception leaves nothing half-done.
    class Transaction {
    public:
        explicit Transaction(WriteConnection& connection);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        WriteConnection& connection_;
        bool done_ = false;
    };

    // A part of a transaction that can be undone alone, so one failing write does not take the
    // others committed with it down too.
    class Savepoint {
    public:
        explicit Savepoint(WriteConnection& connection);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Release();

    private:
        WriteConnection& connection_;
        bool done_ = false;
    };

    WriteConnection(const std::string& path, const SecretHasher& hasher);

    // Creates or replaces the profile of profile.uid. A profile that has a key takes writes only
    // with that key; one without takes a write that carries a key as its owner's claim, and
    // refuses writes that would lower its rank. The rank's time stamp moves only when the rank
    // changes, so of two players with one rank the one who reached it first stays ahead.
    WriteOutcome SaveProfile(const PlayerProfile& profile, std::int64_t now);
    // Replaces the player's earlier record. A record for a protected profile must carry its key.
    // A password whose hash another player's unused code already has is refused, and that code
    // is voided: the answer would otherwise tell a guesser that the password is live.
    WriteOutcome SaveTakeOver(const TakeOverRecord& record, std::int64_t now);
    // Uses up the unused code with this hash (of this player, unless userId is empty) and binds
    // the player's profile to the key the record carried, or to none. The player's id, or nothing
    // when no code matched.
    std::optional<std::string> ConsumeTakeOver(std::string_view passHash, std::string_view userId, std::int64_t now);

private:
    struct Owner {
        std::int32_t rank;
        std::string keyHash;
    };
    std::optional<Owner> FindOwner(std::string_view uid);
    void Run(Statement& statement);

    const SecretHasher& hasher_;
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement savepoint_;
    Statement release_;
    Statement rollbackToSavepoint_;
    Statement findOwner_;
    Statement saveProfile_;
    Statement voidCollision_;
    Statement saveTakeOver_;
    Statement consumeTakeOver_;
    Statement bindKey_;
};

}  // namespace fuwarin::server
