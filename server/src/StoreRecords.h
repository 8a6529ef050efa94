#pragma once

#include <cstdint>
#include <string>

namespace fuwarin::server {

// What the store keeps. An empty hash means none: a profile without a key, a record that
// carried none.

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
    std::string keyHash;   // of the key the write carried
    std::string publicId;  // what the ranking shows once the profile has a key
};

struct RankingRow {
    std::string name;
    std::string uid;
    std::string publicId;  // set for a protected profile: shown in place of its uid
    std::int32_t rank = 0;
    std::string deckData;
    std::string keyHash;
};

struct TakeOverRecord {
    std::string userId;
    std::string passHash;
    std::string saveData;
    std::int32_t version = 0;
    std::string keyHash;  // of the profile key inside the record
};

enum class WriteOutcome {
    Stored,
    NotOwner,       // the profile is protected by another key, or the write would lower an unprotected rank
    PasswordTaken,  // another player's unused code has this password
    NoSuchCode,     // no unused code matched the completion notice
    Failed,         // the store could not write it
};

}  // namespace fuwarin::server
