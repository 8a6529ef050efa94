#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRequests.h"
#include "support/HttpClient.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

namespace {

using nlohmann::json;

const std::string kPlayer = "a1b2c3d4e5f6";
const std::string kPass = "k7m2x9";
// The game writes every non-ASCII character as an escape; a record could also carry raw UTF-8.
const std::string kEscapedName = R"(\u30D5\u30EF\u30EA\u30F3 \"\\\u3042)";
const std::string kRawName = "ふわりん";

ServerProcess::Options Limits(int perAddress, int perId) {
    return {true,
            "127.0.0.1:0",
            {"--restore-failures-per-address", std::to_string(perAddress), "--restore-failures-per-id",
             std::to_string(perId)}};
}

class TakeOverTest : public testing::Test {
protected:
    explicit TakeOverTest(ServerProcess::Options options = Limits(1000, 1000)) : server(dir.Path().string(), options) {}

    ScratchDir dir;
    ServerProcess server;
    HttpClient client{server.BaseUrl()};

    void Upload(const std::string& pass, const std::string& userId, const std::string& record) {
        const HttpResult result = client.Post(game::kUpload, game::Upload(pass, userId, record));
        ASSERT_EQ(result.status, 200) << result.error << result.body;
    }

    // The record the game would store on the new device, or "null".
    static std::string Restored(const HttpResult& result) {
        if (result.body == "null") return "null";
        const json answer = json::parse(result.body);
        EXPECT_TRUE(answer.is_array() && answer.size() == 1) << result.body;
        return answer.at(0).at("savedata").get<std::string>();
    }

    std::string Download(const std::string& pass, const std::string& userId, HttpClient& from) {
        return Restored(from.Get(game::kDownload, game::Download(pass, userId)));
    }
    std::string Download(const std::string& pass, const std::string& userId) { return Download(pass, userId, client); }

    long Complete(const std::string& pass) { return client.Post(game::kComplete, game::Completion(pass)).status; }

    void TearDown() override { EXPECT_EQ(server.Stop(), 0) << server.LogText(); }
};

TEST_F(TakeOverTest, RoundTripGivesBackTheRecordByteForByte) {
    for (const std::string& name : {kEscapedName, kRawName}) {
        const std::string record = game::SaveRecord(name, name);
        ASSERT_GT(record.size(), 70000u);
        Upload(kPass, kPlayer, record);

        const HttpResult result = client.Get(game::kDownload, game::Download(kPass, kPlayer));
        ASSERT_EQ(result.status, 200);
        const json answer = json::parse(result.body);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0].at("savedata").get<std::string>(), record);
        EXPECT_EQ(answer[0].at("pass"), kPass);
        EXPECT_EQ(answer[0].at("version"), "0");
    }
}

TEST_F(TakeOverTest, WrongPasswordAndUnknownIdGetTheSameNull) {
    Upload(kPass, kPlayer, game::SaveRecord("a", "b"));
    const HttpResult wrongPass = client.Get(game::kDownload, game::Download("k7m2x8", kPlayer));
    const HttpResult unknownId = client.Get(game::kDownload, game::Download(kPass, "zzzzzzzzzzzz"));
    EXPECT_EQ(wrongPass.status, 200);
    EXPECT_EQ(wrongPass.body, "null");
    EXPECT_EQ(unknownId.status, wrongPass.status);
    EXPECT_EQ(unknownId.body, wrongPass.body);
}

TEST_F(TakeOverTest, NewUploadReplacesThePlayersEarlierRecord) {
    Upload(kPass, kPlayer, game::SaveRecord("first", "d"));
    Upload("n3wp4s", kPlayer, game::SaveRecord("second", "d"));
    EXPECT_EQ(Download(kPass, kPlayer), "null");
    EXPECT_EQ(Download("n3wp4s", kPlayer), game::SaveRecord("second", "d"));
}

TEST_F(TakeOverTest, UsedCodeNeverRestoresAgain) {
    const std::string record = game::SaveRecord("a", "b");
    Upload(kPass, kPlayer, record);
    EXPECT_EQ(Download(kPass, kPlayer), record);
    EXPECT_EQ(Complete(kPass), 200);
    EXPECT_EQ(Download(kPass, kPlayer), "null");
    EXPECT_EQ(Complete(kPass), 404);

    // the player can hand the data over again with a new code
    Upload("n3wp4s", kPlayer, record);
    EXPECT_EQ(Download("n3wp4s", kPlayer), record);
}

TEST_F(TakeOverTest, DevicesRacingWithOneCodeConsumeItExactlyOnce) {
    constexpr int kRounds = 6;
    constexpr int kDevices = 4;
    for (int round = 0; round < kRounds; ++round) {
        const std::string pass = "race0" + std::to_string(round);
        Upload(pass, "player00000" + std::to_string(round), game::SaveRecord("a", "b"));
        std::atomic<int> ready = 0;
        std::atomic<int> won = 0;
        std::atomic<int> refused = 0;
        std::vector<std::thread> devices;
        for (int d = 0; d < kDevices; ++d) {
            devices.emplace_back([&] {
                HttpClient device(server.BaseUrl());
                device.Get(game::kTime);  // connect first, so the posts leave together
                ++ready;
                while (ready < kDevices) std::this_thread::yield();
                const long status = device.Post(game::kComplete, game::Completion(pass)).status;
                ++(status == 200 ? won : refused);
            });
        }
        for (std::thread& device : devices) device.join();
        EXPECT_EQ(won, 1) << "round " << round;
        EXPECT_EQ(refused, kDevices - 1) << "round " << round;
    }
}

TEST_F(TakeOverTest, PasswordOfAnotherUnusedCodeIsRefusedAndThatCodeVoided) {
    Upload(kPass, kPlayer, game::SaveRecord("a", "b"));
    // the same player issuing again with the same password is no collision
    Upload(kPass, kPlayer, game::SaveRecord("a", "b"));

    const HttpResult collision =
        client.Post(game::kUpload, game::Upload(kPass, "otherplayer1", game::SaveRecord("c", "d")));
    EXPECT_EQ(collision.status, 409);
    // a guesser learns nothing usable: the code that matched is dead, and nothing was stored
    EXPECT_EQ(Download(kPass, kPlayer), "null");
    EXPECT_EQ(Download(kPass, "otherplayer1"), "null");
    EXPECT_EQ(Complete(kPass), 404);

    Upload("fr3shp", "otherplayer1", game::SaveRecord("c", "d"));
    EXPECT_EQ(Download("fr3shp", "otherplayer1"), game::SaveRecord("c", "d"));
}

TEST_F(TakeOverTest, LogHoldsNoPasswordRecordOrSecret) {
    Upload(kPass, kPlayer, game::SaveRecord("LoggedNameProbe", "b"));
    Download(kPass, kPlayer);
    Download("k7m2x8", kPlayer);
    Complete(kPass);
    ASSERT_EQ(server.Stop(), 0);  // a line is written once its answer is sent: wait for the last

    const std::string log = server.LogText();
    std::ifstream secretFile(server.DbPath() + ".secret");
    std::string secret;
    secretFile >> secret;
    ASSERT_GE(secret.size(), 16u);
    for (const std::string& leak : {kPass, std::string("k7m2x8"), std::string("LoggedNameProbe"), secret,
                                    std::string("pass="), std::string("?")}) {
        EXPECT_EQ(log.find(leak), std::string::npos) << "the log shows " << leak << ":\n" << log;
    }
    EXPECT_NE(log.find("GET /Kalvento/TakeOverData/savedata_get.php 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /Kalvento/TakeOverData/saveddata_post.php 200"), std::string::npos) << log;
}

class ThrottledTakeOverTest : public TakeOverTest {
protected:
    ThrottledTakeOverTest() : TakeOverTest(Limits(3, 5)) {}
};

TEST_F(ThrottledTakeOverTest, FailedRestoresAreLimitedPerAddressAndPerPlayer) {
    const std::string record = game::SaveRecord("a", "b");
    Upload(kPass, kPlayer, record);
    Upload("0ther1", "otherplayer1", record);

    // one address: three wrong guesses, then even the right password is refused
    for (const std::string guess : {"aaaaaa", "aaaaab", "aaaaac"}) EXPECT_EQ(Download(guess, kPlayer), "null");
    const HttpResult throttled = client.Get(game::kDownload, game::Download(kPass, kPlayer));
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body, "null");
    EXPECT_EQ(client.Get(game::kDownload, game::Download("0ther1", "otherplayer1")).status, 429);

    // another address still restores; a right password costs nothing
    HttpClient second(server.BaseUrl(), "127.0.0.2");
    EXPECT_EQ(Download(kPass, kPlayer, second), record);

    // spreading guesses over addresses still runs out the player's own allowance (5)
    HttpClient third(server.BaseUrl(), "127.0.0.3");
    EXPECT_EQ(Download("aaaaad", kPlayer, third), "null");
    EXPECT_EQ(Download("aaaaae", kPlayer, third), "null");
    HttpClient fourth(server.BaseUrl(), "127.0.0.4");
    EXPECT_EQ(fourth.Get(game::kDownload, game::Download(kPass, kPlayer)).status, 429);
    EXPECT_EQ(Download("0ther1", "otherplayer1", fourth), record);

    // guessing codes to use them up is limited the same way
    HttpClient fifth(server.BaseUrl(), "127.0.0.5");
    for (const std::string guess : {"bbbbba", "bbbbbb", "bbbbbc"}) {
        EXPECT_EQ(fifth.Post(game::kComplete, game::Completion(guess)).status, 404);
    }
    EXPECT_EQ(fifth.Post(game::kComplete, game::Completion(kPass)).status, 429);
    EXPECT_EQ(Download("0ther1", "otherplayer1", second), record);
}

}  // namespace
