#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Database.h"
#include "Statement.h"

namespace fuwarin::server {

struct PlayerProfile {
    std::string uid;
    std::string name;
    std::int32_t rank = 0;
    std::int32_t gold = 0;
    std::int32_t crystal = 0;
    std::int32_t expMeet = 0;
    std::int32_t language = 0;
    std::int32_t version = 0;
    std::string deckData;
};

struct RankingEntry {
    std::string name;
    std::string uid;
    std::int32_t rank = 0;
    std::string deckData;
};

struct TakeOverRecord {
    std::string userId;
    std::string passHash;
    std::string saveData;
    std::int32_t version = 0;
};

enum class TakeOverUpload { Stored, PasswordTaken };

// Profiles and take-over records in one SQLite file. Every write is one transaction in WAL mode
// with synchronous=FULL: once a call returns, its write survives a kill or a power cut, and a
// write cut short leaves nothing behind. Writes share one connection; reads have their own, so
// a ranking read never waits for a commit to reach the disk.
class Store {
public:
    explicit Store(const std::string& path);

    // Creates or replaces the profile of profile.uid. The rank's time stamp moves only when the
    // rank changes, so of two players with one rank the one who reached it first stays ahead.
    void SaveProfile(const PlayerProfile& profile, std::int64_t now);
    // The best players, highest rank first.
    std::vector<RankingEntry> Ranking(int count);

    // Replaces the player's earlier record. A password whose hash another player's unused code
    // already has is refused, and that code is voided: the answer would otherwise tell a guesser
    // that the password is live.
    TakeOverUpload SaveTakeOver(const TakeOverRecord& record, std::int64_t now);
    std::optional<TakeOverRecord> FindUnusedTakeOver(std::string_view userId);
    // Uses up the unused code with this hash; true for the one caller that did.
    bool ConsumeTakeOver(std::string_view passHash, std::int64_t now);

private:
    struct Writer {
        explicit Writer(const std::string& path);
        Database db;
        Statement begin;
        Statement commit;
        Statement rollback;
        Statement saveProfile;
        Statement voidCollision;
        Statement saveTakeOver;
        Statement consumeTakeOver;
    };
    struct Reader {
        explicit Reader(const std::string& path);
        Database db;
        Statement ranking;
        Statement findTakeOver;
    };

    std::mutex writeMutex_;
    Writer writer_;
    std::mutex readMutex_;
    Reader reader_;
};

}  // namespace fuwarin::server
