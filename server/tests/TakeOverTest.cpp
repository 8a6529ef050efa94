#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

ServerProcess::Options Limits(int perAddress, int perIdAndAddress, int perId, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {
        "--restore-failures-per-address", std::to_string(perAddress),  "--restore-failures-per-id-and-address",
        std::to_string(perIdAndAddress),  "--restore-failures-per-id", std::to_string(perId)};
    args.insert(args.end(), more.begin(), more.end());
    return {true, "127.0.0.1:0", args};
}

class TakeOverTest : public testing::Test {
protected:
    explicit TakeOverTest(ServerProcess::Options options = Limits(1000, 1000, 1000))
        : server(dir.Path().string(), options) {}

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

// Connections are dealt to the workers in turn, and each worker reads through a snapshot of its
// own: every one of them must see a write as soon as it has been answered.
TEST_F(TakeOverTest, EveryWorkerSeesAWriteOnceItIsAnswered) {
    std::vector<std::unique_ptr<HttpClient>> devices;
    for (int i = 0; i < 8; ++i) devices.push_back(std::make_unique<HttpClient>(server.BaseUrl()));
    for (int round = 0; round < 3; ++round) {
        const std::string pass = "sn4p0" + std::to_string(round);
        for (auto& device : devices) EXPECT_EQ(Download(pass, kPlayer, *device), "null");
        const std::string record = game::SaveRecord("round " + std::to_string(round), "d");
        Upload(pass, kPlayer, record);
        for (auto& device : devices) EXPECT_EQ(Download(pass, kPlayer, *device), record) << round;
    }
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
    ThrottledTakeOverTest() : TakeOverTest(Limits(4, 2, 5)) {}
};

// Each address may get 4 restores wrong in all, 2 of them for one player; a player's code takes 5
// wrong guesses from everywhere together.
TEST_F(ThrottledTakeOverTest, FailedRestoresAreLimitedPerAddressPerPlayerAndAddressAndPerPlayer) {
    const std::string record = game::SaveRecord("a", "b");
    Upload(kPass, kPlayer, record);
    Upload("0ther1", "otherplayer1", record);
    HttpClient stranger(server.BaseUrl(), "127.0.0.2");

    // a stranger who guesses at one player is soon stopped for that player, even with the right code
    for (const std::string guess : {"aaaaaa", "aaaaab"}) EXPECT_EQ(Download(guess, kPlayer, stranger), "null");
    const HttpResult throttled = stranger.Get(game::kDownload, game::Download(kPass, kPlayer));
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body, "null");
    // but neither the player nor the stranger's other restores are locked out by it
    EXPECT_EQ(Download("0ther1", "otherplayer1", stranger), record);
    EXPECT_EQ(Download(kPass, kPlayer), record);

    // guesses from many addresses run out the player's own allowance, for everyone
    HttpClient third(server.BaseUrl(), "127.0.0.3");
    HttpClient fourth(server.BaseUrl(), "127.0.0.4");
    for (const std::string guess : {"aaaaac", "aaaaad"}) EXPECT_EQ(Download(guess, kPlayer, third), "null");
    EXPECT_EQ(Download("aaaaae", kPlayer, fourth), "null");
    EXPECT_EQ(client.Get(game::kDownload, game::Download(kPass, kPlayer)).status, 429);
    EXPECT_EQ(Download("0ther1", "otherplayer1", fourth), record);

    // and an address runs out over all players together
    HttpClient fifth(server.BaseUrl(), "127.0.0.5");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Download("bbbbbb", "player" + std::to_string(i), fifth), "null");
    EXPECT_EQ(fifth.Get(game::kDownload, game::Download("0ther1", "otherplayer1")).status, 429);
}

TEST_F(ThrottledTakeOverTest, CompletionNoticesAreLimitedPerAddressAndPerPlayerTheyName) {
    const std::string record = game::SaveRecord("a", "b");
    Upload(kPass, kPlayer, record);
    HttpClient stranger(server.BaseUrl(), "127.0.0.2");
    // a notice that names the player can only use that player's code, and a miss counts against both
    EXPECT_EQ(stranger.Post(game::kComplete, game::Completion(kPass, "otherplayer1")).status, 404);
    EXPECT_EQ(stranger.Post(game::kComplete, game::Completion("cccccc", "otherplayer1")).status, 404);
    EXPECT_EQ(stranger.Post(game::kComplete, game::Completion("0ther1", "otherplayer1")).status, 429);
    // one without a name (older games) counts against its address alone
    HttpClient older(server.BaseUrl(), "127.0.0.3");
    for (const std::string guess : {"dddddd", "dddddd", "dddddd", "dddddd"}) {
        EXPECT_EQ(older.Post(game::kComplete, game::Completion(guess)).status, 404);
    }
    EXPECT_EQ(older.Post(game::kComplete, game::Completion(kPass)).status, 429);
    EXPECT_EQ(Download(kPass, kPlayer), record);
    EXPECT_EQ(client.Post(game::kComplete, game::Completion(kPass, kPlayer)).status, 200);
}

// A flood of addresses that each get a guess wrong neither grows the failure tables past their
// size nor keeps a new address out: the least recently seen are forgotten.
TEST(ThrottledTakeOver, FloodOfAddressesLocksNoNewcomerOut) {
    ScratchDir dir;
    ServerProcess server(dir.Path().string(), Limits(1, 1, 1000, {"--limiter-keys", "16"}));
    HttpClient owner(server.BaseUrl());
    const std::string record = game::SaveRecord("a", "b");
    ASSERT_EQ(owner.Post(game::kUpload, game::Upload(kPass, kPlayer, record)).status, 200);
    for (int i = 0; i < 40; ++i) {
        HttpClient flood(server.BaseUrl(), "127.0.4." + std::to_string(1 + i));
        EXPECT_EQ(flood.Get(game::kDownload, game::Download("zzzzzz", kPlayer)).body, "null");
        EXPECT_EQ(flood.Get(game::kDownload, game::Download("zzzzzz", kPlayer)).status, 429) << i;
    }
    HttpClient newcomer(server.BaseUrl(), "127.0.5.1");
    const HttpResult restored = newcomer.Get(game::kDownload, game::Download(kPass, kPlayer));
    EXPECT_EQ(restored.status, 200);
    EXPECT_NE(restored.body, "null");
    EXPECT_EQ(server.Stop(), 0) << server.LogText();
}

}  // namespace
