#pragma once

#include <string>

#include "support/HttpClient.h"

// The requests the game sends, field for field and in its order.
namespace game {

inline const std::string kNewProfile = "/Kalvento/UserData/newmydata_post.php";
inline const std::string kProfile = "/Kalvento/UserData/mydata_post.php";
inline const std::string kRanking = "/Kalvento/UserData/ranking_get.php";
inline const std::string kTime = "/Kalvento/UserData/timeget.php";
inline const std::string kUpload = "/Kalvento/TakeOverData/savedata_post.php";
inline const std::string kDownload = "/Kalvento/TakeOverData/savedata_get.php";
inline const std::string kComplete = "/Kalvento/TakeOverData/saveddata_post.php";

// A first deck: character 0 at level 1, nine empty slots.
std::string FirstDeck();
Fields Profile(const std::string& uid, const std::string& name, int rank, const std::string& deck = FirstDeck());
// A profile as the game sends it once it has a key.
Fields KeyedProfile(const std::string& uid, const std::string& name, int rank, const std::string& key);
Fields RankingQuery();
// The ranking query of a game that has a key: it names its id and key to be shown its own row.
Fields OwnRankingQuery(const std::string& uid, const std::string& key);
// The upload doubles every backslash of the record, as the game does before posting it.
Fields Upload(const std::string& pass, const std::string& userId, const std::string& record);
Fields Download(const std::string& pass, const std::string& userId);
Fields Completion(const std::string& pass);
Fields Completion(const std::string& pass, const std::string& userId);

std::string DoubleBackslashes(const std::string& record);
// A save record of the game's shape and size (about 80 KB): 1000 characters, 100 maps, three
// decks, with the player and deck names given (as the game writes them, or raw UTF-8).
std::string SaveRecord(const std::string& userName, const std::string& deckName);
// The same record as a game with a profile key writes it.
std::string KeyedSaveRecord(const std::string& userName, const std::string& key);

}  // namespace game
