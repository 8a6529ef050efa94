#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRequests.h"
#include "support/HttpClient.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

namespace {

using nlohmann::json;

// The ranking is rebuilt after every change here, so each read shows the writes before it.
class ProfileTest : public testing::Test {
protected:
    ScratchDir dir;
    ServerProcess server{dir.Path().string(), {true, "127.0.0.1:0", {"--ranking-refresh-ms", "0"}}};
    HttpClient client{server.BaseUrl()};

    void PostOk(const std::string& path, const Fields& fields) {
        const HttpResult result = client.Post(path, fields);
        ASSERT_EQ(result.status, 200) << result.error << result.body;
    }

    json Ranking() {
        const HttpResult result = client.Get(game::kRanking, game::RankingQuery());
        EXPECT_EQ(result.status, 200) << result.error;
        return json::parse(result.body);
    }

    void TearDown() override { EXPECT_EQ(server.Stop(), 0) << server.LogText(); }
};

TEST_F(ProfileTest, RegistrationThenUpdateReplacesTheProfile) {
    EXPECT_EQ(Ranking(), json::array());

    PostOk(game::kNewProfile, game::Profile("a1b2c3d4e5f6", "ふわりん", 3));
    // the game sends the first profile again at each start until it has seen an answer
    PostOk(game::kNewProfile, game::Profile("a1b2c3d4e5f6", "ふわりん", 3));
    json ranking = Ranking();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0],
              (json{{"name", "ふわりん"}, {"uid", "a1b2c3d4e5f6"}, {"rank", "3"}, {"deckdata", game::FirstDeck()}}));

    const std::string deck = "0,14,2,5,9,0,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,";
    PostOk(game::kProfile, game::Profile("a1b2c3d4e5f6", "Fuwa Rin", 41, deck));
    ranking = Ranking();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0], (json{{"name", "Fuwa Rin"}, {"uid", "a1b2c3d4e5f6"}, {"rank", "41"}, {"deckdata", deck}}));

    // an update of a player this server has never seen (its database was replaced) registers it
    PostOk(game::kProfile, game::Profile("zz99yy88xx77", "Other", 2));
    EXPECT_EQ(Ranking().size(), 2u);
}

TEST_F(ProfileTest, RankingOrdersByRankThenByWhoReachedItFirstAndKeepsTheBestHundred) {
    struct Player {
        std::string uid;
        int rank;
    };
    std::vector<Player> players;
    // 120 players in pairs of equal rank; within a pair the first one posted reached it first
    for (int i = 0; i < 120; ++i) {
        players.push_back({"p" + std::to_string(1000 + i), 10 + (i * 37 % 60)});
        PostOk(game::kNewProfile, game::Profile(players.back().uid, "n" + std::to_string(i), players.back().rank));
    }
    // an update that keeps the rank keeps the place; one that changes it takes a new one
    PostOk(game::kProfile, game::Profile(players[0].uid, "renamed", players[0].rank));
    players[1].rank = players[3].rank;
    PostOk(game::kProfile, game::Profile(players[1].uid, "n1", players[1].rank));
    std::rotate(players.begin() + 1, players.begin() + 2, players.end());  // now the latest to reach its rank

    std::stable_sort(players.begin(), players.end(), [](const Player& a, const Player& b) { return a.rank > b.rank; });
    const json ranking = Ranking();
    ASSERT_EQ(ranking.size(), 100u);
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        EXPECT_EQ(ranking[i]["uid"], players[i].uid) << "place " << i;
        EXPECT_EQ(ranking[i]["rank"], std::to_string(players[i].rank)) << "place " << i;
    }
}

// Under a stream of writes the ranking is rebuilt at most once per interval, and the last writes
// show once it has passed.
TEST(ProfileRanking, CatchesUpWithAStreamOfWritesWithinItsRefreshInterval) {
    ScratchDir dir;
    ServerProcess server(dir.Path().string(), {true, "127.0.0.1:0", {"--ranking-refresh-ms", "200"}});
    HttpClient client(server.BaseUrl());
    for (int rank = 1; rank <= 20; ++rank) {
        ASSERT_EQ(client.Post(game::kProfile, game::Profile("a1b2c3d4e5f6", "n", rank)).status, 200);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    std::string shown;
    while (shown != "20" && std::chrono::steady_clock::now() < deadline) {
        const json ranking = json::parse(client.Get(game::kRanking, game::RankingQuery()).body);
        shown = ranking.empty() ? "" : ranking[0]["rank"].get<std::string>();
    }
    EXPECT_EQ(shown, "20");
    EXPECT_EQ(server.Stop(), 0) << server.LogText();
}

TEST_F(ProfileTest, TimeIsTheServerClockInSeconds) {
    const long before = std::time(nullptr);
    const HttpResult result = client.Get(game::kTime);
    const long after = std::time(nullptr);
    ASSERT_EQ(result.status, 200);
    const long served = std::stol(result.body);
    EXPECT_EQ(std::to_string(served), result.body);
    EXPECT_GE(served, before);
    EXPECT_LE(served, after);
}

}  // namespace
