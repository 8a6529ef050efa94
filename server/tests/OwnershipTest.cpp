/*
 * Sends profile writes, record uploads and take-overs to one server from two client addresses and
 * checks which are accepted with the right key, another key or none. After the writes the tests
 * read the ranking back, so a refused write that still changed something shows up. The ranking
 * refresh interval is zero, which makes such a read reflect the writes before it. Fixture state
 * starts afresh for each test, with its own directory and server process.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRequests.h"
#include "support/HttpClient.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

namespace {

using nlohmann::json;

const std::string kPlayer = "a1b2c3d4e5f6";
// Both keys are 32 lower-case hex digits, so a refusal of the second comes from its value and not
// from its form.
const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kOtherKey = "fedcba9876543210fedcba9876543210";

// The owner plays from 127.0.0.1, a stranger who has read the ranking from 127.0.0.2.
class OwnershipTest : public testing::Test {
protected:
    // The order of these members matters: the server needs the directory's path and the clients
    // need the server's address, and destruction runs the other way round.
    ScratchDir dir;
    // Three failures per address are few enough for a test to use up, while the two limits of 100
    // stay out of the way. Count the refusals from one address when adding more to a test.
    ServerProcess server{dir.Path().string(),
                         {true,
                          "127.0.0.1:0",
                          {"--ranking-refresh-ms", "0", "--restore-failures-per-address", "3",
                           "--restore-failures-per-id-and-address", "100", "--restore-failures-per-id", "100"}}};
    HttpClient owner{server.BaseUrl()};
    HttpClient stranger{server.BaseUrl(), "127.0.0.2"};

    // Status 0 means that no HTTP answer came, so it is reported here with the transport error,
    // apart from the caller's own comparison.
    long Post(HttpClient& client, const Fields& profile) {
        const HttpResult result = client.Post(game::kProfile, profile);
        EXPECT_NE(result.status, 0) << result.error;
        return result.status;
    }

    std::string RankingBody(const Fields& query = game::RankingQuery()) {
        const HttpResult result = owner.Get(game::kRanking, query);
        EXPECT_EQ(result.status, 200) << result.error;
        return result.body;
    }

    // The only row of the ranking.
    json Row(const Fields& query = game::RankingQuery()) {
        const json ranking = json::parse(RankingBody(query));
        EXPECT_EQ(ranking.size(), 1u);
        // EXPECT_EQ does not end the test, so an empty ranking must not be indexed; the caller
        // then compares against a null value.
        return ranking.empty() ? json() : ranking[0];
    }

    void Upload(HttpClient& client, const std::string& pass, const std::string& record, long status = 200) {
        EXPECT_EQ(client.Post(game::kUpload, game::Upload(pass, kPlayer, record)).status, status);
    }

    void TearDown() override { EXPECT_EQ(server.Stop(), 0) << server.LogText(); }
};

// Without a key the id alone permits a write, and the ranking shows that id to everyone. What
// remains protected is the rank: from 10, a write of 3 or 0 is refused, while 10 again and then 11
// are accepted.
TEST_F(OwnershipTest, ProfileWithoutKeyCanRiseButNeverBeLowered) {
    EXPECT_EQ(Post(owner, game::Profile(kPlayer, "Fuwa", 10)), 200);
    EXPECT_EQ(Row()["uid"], kPlayer);  // an old game finds its own row by its id
    EXPECT_EQ(Post(stranger, game::Profile(kPlayer, "mallory", 3)), 403);
    EXPECT_EQ(Post(stranger, game::Profile(kPlayer, "mallory", 0)), 403);
    EXPECT_EQ(Row()["name"], "Fuwa");
    EXPECT_EQ(Row()["rank"], "10");

    EXPECT_EQ(Post(owner, game::Profile(kPlayer, "Fuwa", 10)), 200);
    EXPECT_EQ(Post(owner, game::Profile(kPlayer, "Fuwa", 11)), 200);
    EXPECT_EQ(Row()["rank"], "11");
}

TEST_F(OwnershipTest, ProfileWithKeyTakesWritesOnlyWithItsKeyAndHidesItsId) {
    EXPECT_EQ(Post(owner, game::KeyedProfile(kPlayer, "Fuwa", 20, kKey)), 200);
    const std::string publicBody = RankingBody();
    // Searching the raw body finds the id in whatever field it might appear.
    EXPECT_EQ(publicBody.find(kPlayer), std::string::npos) << publicBody;
    const std::string shownId = Row()["uid"];
    EXPECT_EQ(shownId.front(), '~');

    EXPECT_EQ(Post(stranger, game::Profile(kPlayer, "mallory", 9999999)), 403);
    EXPECT_EQ(Post(stranger, game::KeyedProfile(kPlayer, "mallory", 9999999, kOtherKey)), 403);
    EXPECT_EQ(Post(owner, game::Profile(kPlayer, "mallory", 0)), 403);  // a key once given is always needed
    // Comparing whole bodies covers name, rank, deck and public id at once.
    EXPECT_EQ(RankingBody(), publicBody);

    // the owner may do anything, lowering its own rank too
    EXPECT_EQ(Post(owner, game::KeyedProfile(kPlayer, "Fuwa Rin", 5, kKey)), 200);
    EXPECT_EQ(Row()["rank"], "5");
    // The public id stays the same through a new name and a lower rank.
    EXPECT_EQ(Row()["uid"], shownId);

    // naming the id and key shows the own row under its id; anything else shows the public id
    EXPECT_EQ(Row(game::OwnRankingQuery(kPlayer, kKey))["uid"], kPlayer);
    EXPECT_EQ(Row(game::OwnRankingQuery(kPlayer, kOtherKey))["uid"], shownId);
    EXPECT_EQ(Row(game::OwnRankingQuery("zz99yy88xx77", kKey))["uid"], shownId);
}

// After the claim even a rise from 10 to 11, which a profile without a key would accept, is
// refused with another key or with none.
TEST_F(OwnershipTest, FirstWriteWithAKeyClaimsAProfileWithout) {
    EXPECT_EQ(Post(owner, game::Profile(kPlayer, "Fuwa", 10)), 200);
    EXPECT_EQ(Post(owner, game::KeyedProfile(kPlayer, "Fuwa", 10, kKey)), 200);
    EXPECT_NE(Row()["uid"], kPlayer);
    EXPECT_EQ(Post(stranger, game::KeyedProfile(kPlayer, "mallory", 11, kOtherKey)), 403);
    EXPECT_EQ(Post(stranger, game::Profile(kPlayer, "mallory", 11)), 403);
    EXPECT_EQ(Post(owner, game::KeyedProfile(kPlayer, "Fuwa", 12, kKey)), 200);
    EXPECT_EQ(Row(game::OwnRankingQuery(kPlayer, kKey)),
              (json{{"name", "Fuwa"}, {"uid", kPlayer}, {"rank", "12"}, {"deckdata", game::FirstDeck()}}));
}

TEST_F(OwnershipTest, RefusedWritesCostTheAddressItsAttempts) {
    Upload(owner, "k7m2x9", game::KeyedSaveRecord("Fuwa", kKey));
    EXPECT_EQ(Post(owner, game::KeyedProfile(kPlayer, "Fuwa", 20, kKey)), 200);
    // These three refusals use up the stranger's allowance of 3, so the next request gets 429
    // although its pass and id are right. The owner then succeeds with the same pass and id, which
    // shows that the count belongs to the address.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(stranger, game::Profile(kPlayer, "mallory", 99)), 403);
    EXPECT_EQ(stranger.Get(game::kDownload, game::Download("k7m2x9", kPlayer)).status, 429);
    EXPECT_EQ(owner.Get(game::kDownload, game::Download("k7m2x9", kPlayer)).status, 200);
}

// The key travels inside the record. A record that does not carry the key of a protected
// profile is no take-over of it; a completed take-over binds the profile to the key its record
// carried, whoever has claimed it meanwhile.
TEST_F(OwnershipTest, TakeOverCarriesTheKeyAndItsCompletionBindsTheProfileToIt) {
    EXPECT_EQ(Post(owner, game::Profile(kPlayer, "Fuwa", 10)), 200);
    const std::string record = game::KeyedSaveRecord("Fuwa", kKey);
    Upload(owner, "k7m2x9", record);
    // The profile has no key yet, so the first key sent claims it. The owner's record has to be
    // uploaded before this step, while nothing protects the profile.
    EXPECT_EQ(Post(stranger, game::KeyedProfile(kPlayer, "mallory", 10, kOtherKey)), 200);  // claimed first
    Upload(stranger, "m4ll0r", game::SaveRecord("mallory", "d"), 403);
    // Dropping the first digit and adding a 0 gives another 32 hex digits, so the record carries a
    // well-formed key that is simply not the profile's.
    Upload(stranger, "m4ll0r", game::KeyedSaveRecord("mallory", kKey.substr(1) + "0"), 403);

    const HttpResult download = owner.Get(game::kDownload, game::Download("k7m2x9", kPlayer));
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(json::parse(download.body).at(0).at("savedata"), record);
    // Until here the stranger's key was the valid one. The completion swaps it for the key in the
    // record, so the next two writes have their outcomes reversed.
    EXPECT_EQ(owner.Post(game::kComplete, game::Completion("k7m2x9", kPlayer)).status, 200);

    EXPECT_EQ(Post(stranger, game::KeyedProfile(kPlayer, "mallory", 11, kOtherKey)), 403);
    EXPECT_EQ(Post(owner, game::KeyedProfile(kPlayer, "Fuwa", 11, kKey)), 200);
    EXPECT_EQ(Row(game::OwnRankingQuery(kPlayer, kKey))["name"], "Fuwa");
    // and the owner can hand it over again
    Upload(owner, "n3wp4s", record);
}

TEST_F(OwnershipTest, NamesAreOneLineOfPlainTextAndComeBackAsText) {
    // The explicit length 3 keeps the text after the NUL, where a plain literal would end. A hex
    // escape swallows every hex digit that follows, so \xAE stands in a literal of its own before
    // the "de" of "desrever".
    const std::string refused[] = {
        std::string("a\0b", 3),
        "tab\there",
        "line\nbreak",
        "del\x7F",
        "next\xC2\x85line",
        "\xE2\x80\xAE"
        "desrever",  // right-to-left override
        "\xE2\x81\xA6"
        "isolated",  // left-to-right isolate
        "para\xE2\x80\xA9graph",
    };
    for (const std::string& name : refused) {
        EXPECT_EQ(Post(owner, game::Profile(kPlayer, name, 1)), 400) << name;
    }
    // No refused name may have registered the player on the way.
    EXPECT_EQ(RankingBody(), "[]");

    const std::string shown = "<b>ふわ</b> \"q\" \\ 😀 &amp; \xE2\x80\x8F";  // markup, quotes, a plain RTL mark
    EXPECT_EQ(Post(owner, game::Profile(kPlayer, shown, 1)), 200);
    // The name must return unchanged: markup is not escaped and &amp; is not decoded.
    EXPECT_EQ(Row()["name"], shown);
}

}  // namespace
