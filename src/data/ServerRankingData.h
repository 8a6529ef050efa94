#pragma once

#include <string>
#include <vector>

#include "data/ServerDeckData.h"

// One ranking entry as the server sends it (every member a JSON string), with the deck that
// the client unpacks from its deck text.
struct ServerRankingData {
    std::string name;
    std::string uid;
    std::string rank;
    std::string deckdata;
    std::vector<ServerDeckData> serverDeckDataList;
};
