#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StoreRecords.h"

namespace fuwarin::server {

// The one connection of an instance that writes. Every write decides whether the caller may
// make it (profile keys, unused codes) inside the caller's transaction, so no other write, of
// this instance or another, can come between the check and the change; a commit returns once
// the transaction is durable. Not thread-safe.
class StoreWriter {
public:
    // A transaction that rolls back unless committed, so an exception leaves nothing half-done.
    class Transaction {
    public:
        explicit Transaction(StoreWriter& writer);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        StoreWriter& writer_;
        bool done_ = false;
    };

    // A part of a transaction that can be undone alone, so one failing write does not take the
    // others committed with it down too.
    class Savepoint {
    public:
        explicit Savepoint(StoreWriter& writer);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Release();

    private:
        StoreWriter& writer_;
        bool done_ = false;
    };

    virtual ~StoreWriter() = default;

    // Creates or replaces the profile of profile.uid. A profile that has a key takes writes only
    // with that key; one without takes a write that carries a key as its owner's claim, and
    // refuses writes that would lower its rank. The rank's order among equal ranks moves only
    // when the rank changes, so of two players with one rank the one who reached it first stays
    // ahead.
    virtual WriteOutcome SaveProfile(const PlayerProfile& profile, std::int64_t now) = 0;
    // Replaces the player's earlier record. A record for a protected profile must carry its key.
    // A password whose hash another player's unused code already has is refused, and that code
    // is voided: the answer would otherwise tell a guesser that the password is live.
    virtual WriteOutcome SaveTakeOver(const TakeOverRecord& record, std::int64_t now) = 0;
    // Uses up the unused code with this hash (of this player, unless userId is empty) and binds
    // the player's profile to the key the record carried, or to none. The player's id, or nothing
    // when no code matched.
    virtual std::optional<std::string> ConsumeTakeOver(std::string_view passHash, std::string_view userId,
                                                       std::int64_t now) = 0;
    // Inside the open transaction: tells the other instances, once it commits, that the ranking
    // may have changed.
    virtual void AnnounceRankingChange() {}

protected:
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    // Never throws when the connection has gone: the transaction has gone with it.
    virtual void Rollback() = 0;
    virtual void BeginSavepoint() = 0;
    virtual void ReleaseSavepoint() = 0;
    virtual void RollbackToSavepoint() = 0;
};

}  // namespace fuwarin::server
