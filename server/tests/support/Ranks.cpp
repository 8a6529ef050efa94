/*
 * Fetches the ranking through the given client and turns its JSON array into a map from uid to
 * rank, converting each rank from text to int.
 */
#include "support/Ranks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameRequests.h"
#include "support/HttpClient.h"

std::map<std::string, int> RanksById(HttpClient& client) {
    const HttpResult result = client.Get(game::kRanking, game::RankingQuery());
    EXPECT_EQ(result.status, 200) << result.error;
    std::map<std::string, int> ranks;
    for (const nlohmann::json& entry : nlohmann::json::parse(result.body))
        ranks[entry.at("uid")] = std::stoi(entry.at("rank").get<std::string>());
    return ranks;
}
