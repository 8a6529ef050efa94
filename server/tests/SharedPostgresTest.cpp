/*
 * Runs real server processes against a database created for each test and drives them over HTTP,
 * mostly writing through one process and checking through another. The fixture supplies the
 * database and builds instances on it, while servers that run side by side get a scratch directory
 * each. Each test stops its servers itself and expects exit code 0, so an unclean shutdown fails
 * with the server's log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRequests.h"
#include "support/HttpClient.h"
#include "support/PostgresCluster.h"
#include "support/Ranks.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

// Several instances on one PostgreSQL database, as behind a load balancer: what one does, the
// others see and count with it. These run in the PostgreSQL pass of the tests only.
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::string kPlayer = "a1b2c3d4e5f6";
const std::string kPass = "k7m2x9";
// Goes both into the keyed profile and into the save record, so a device that restores the record
// also holds what it needs to write to the profile.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// A restore answers with a bare JSON null when it hands nothing out, otherwise with an array whose
// first element carries the record. Any other shape throws in parse or at and so fails the test.
std::string Restored(const HttpResult& result) {
    if (result.body == "null") return "null";
    return json::parse(result.body).at(0).at("savedata").get<std::string>();
}

class SharedPostgresTest : public testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so no database is created, and gtest does not run
        // the test body either.
        if (!PostgresCluster::Selected()) GTEST_SKIP() << "runs in the PostgreSQL pass (ctest -R server_postgresql)";
        db = PostgresCluster::Shared().NewDatabase();
    }

    // An instance on the shared database; its secret comes from dir's file, as every instance's.
    std::unique_ptr<ServerProcess> Instance(const ScratchDir& where, std::vector<std::string> args = {}) {
        return std::make_unique<ServerProcess>(where.Path().string(),
                                               ServerProcess::Options{false, "127.0.0.1:0", std::move(args)}, db);
    }

    // As a member it outlives the servers, which are locals of the test bodies, so the directory
    // is still there while they shut down.
    ScratchDir dir;
    std::string db;
};

TEST_F(SharedPostgresTest, TakeOverIssuedThroughOneInstanceIsRestoredThroughAnother) {
    // Has to start before the variable is set, because a child process inherits the environment of
    // that moment. Unsetting it after the second start keeps it from later children, including the
    // run further down that must fail for want of a secret.
    const std::unique_ptr<ServerProcess> first = Instance(dir);
    // the second takes the same secret from the environment instead of a file
    ::setenv("FUWARIN_SERVER_SECRET", "0f1ea523e31d01c0254141b42fe3715125d047544f0ceb58c39d1500dff5a33a", 1);
    ScratchDir otherDir;
    const std::unique_ptr<ServerProcess> second =
        std::make_unique<ServerProcess>(otherDir.Path().string(), ServerProcess::Options{false, "127.0.0.1:0", {}}, db);
    ::unsetenv("FUWARIN_SERVER_SECRET");
    HttpClient oldDevice(first->BaseUrl());
    HttpClient newDevice(second->BaseUrl());

    const std::string record = game::KeyedSaveRecord("ふわりん", kKey);
    ASSERT_EQ(oldDevice.Post(game::kNewProfile, game::KeyedProfile(kPlayer, "n", 5, kKey)).status, 200);
    ASSERT_EQ(oldDevice.Post(game::kUpload, game::Upload(kPass, kPlayer, record)).status, 200);
    EXPECT_EQ(Restored(newDevice.Get(game::kDownload, game::Download(kPass, kPlayer))), record);
    // Completing through the second instance uses the code up for both: the first then restores
    // null and answers a repeated completion with 404.
    EXPECT_EQ(newDevice.Post(game::kComplete, game::Completion(kPass, kPlayer)).status, 200);
    EXPECT_EQ(Restored(oldDevice.Get(game::kDownload, game::Download(kPass, kPlayer))), "null");
    EXPECT_EQ(oldDevice.Post(game::kComplete, game::Completion(kPass, kPlayer)).status, 404);
    // the key came along: the new device writes with it through either instance
    EXPECT_EQ(oldDevice.Post(game::kProfile, game::KeyedProfile(kPlayer, "n", 6, kKey)).status, 200);
    // The same kind of write without the key is refused, which shows that the 200 before it was
    // owed to the key.
    EXPECT_EQ(newDevice.Post(game::kProfile, game::Profile(kPlayer, "n", 7)).status, 403);
    EXPECT_EQ(first->Stop(), 0) << first->LogText();
    EXPECT_EQ(second->Stop(), 0) << second->LogText();
}

TEST_F(SharedPostgresTest, DevicesRacingOneCodeOverTwoInstancesConsumeItExactlyOnce) {
    constexpr int kRounds = 6;
    constexpr int kDevices = 4;
    ScratchDir otherDir;
    const std::unique_ptr<ServerProcess> instances[] = {Instance(dir), Instance(otherDir)};
    HttpClient owner(instances[0]->BaseUrl());
    for (int round = 0; round < kRounds; ++round) {
        // Each round needs an unused code and player, for example race02 and player000002. With a
        // single-digit round both keep the lengths of kPass and kPlayer.
        const std::string pass = "race0" + std::to_string(round);
        const std::string player = "player00000" + std::to_string(round);
        ASSERT_EQ(owner.Post(game::kUpload, game::Upload(pass, player, game::SaveRecord("a", "b"))).status, 200);
        std::atomic<int> ready = 0;
        std::atomic<int> won = 0;
        std::atomic<int> refused = 0;
        std::vector<std::thread> devices;
        for (int d = 0; d < kDevices; ++d) {
            // d is captured by value because the loop changes it while the threads run; the rest
            // is captured by reference, so the threads must be joined before the round's counters
            // go out of scope. With d % 2, two devices use each instance, so the code is contested
            // within a process as well as between the two.
            devices.emplace_back([&, d] {
                HttpClient device(instances[d % 2]->BaseUrl());
                device.Get(game::kTime);  // connect first, so the posts leave together
                ++ready;
                while (ready < kDevices) std::this_thread::yield();
                const long status = device.Post(game::kComplete, game::Completion(pass, player)).status;
                // Anything but 200 counts as refused, so won and refused add up to kDevices.
                ++(status == 200 ? won : refused);
            });
        }
        for (std::thread& device : devices) device.join();
        EXPECT_EQ(won, 1) << "round " << round;
        EXPECT_EQ(refused, kDevices - 1) << "round " << round;
    }
    for (const auto& instance : instances) EXPECT_EQ(instance->Stop(), 0) << instance->LogText();
}

// Each instance lets an address guess often; the player's own allowance of 6 is one for both.
TEST_F(SharedPostgresTest, GuessesSpreadOverInstancesAreCountedAsOne) {
    // The two allowances that involve an address are set far out of reach, so only the one per
    // player can cause the 429 below.
    const std::vector<std::string> limits = {
        "--restore-failures-per-address", "1000", "--restore-failures-per-id-and-address", "1000",
        "--restore-failures-per-id",      "6"};
    ScratchDir otherDir;
    const std::unique_ptr<ServerProcess> instances[] = {Instance(dir, limits), Instance(otherDir, limits)};
    HttpClient owner(instances[0]->BaseUrl());
    const std::string record = game::SaveRecord("a", "b");
    ASSERT_EQ(owner.Post(game::kUpload, game::Upload(kPass, kPlayer, record)).status, 200);
    std::vector<std::unique_ptr<HttpClient>> guessers;
    // Each guess comes from its own loopback address and the instances take turns, so each sees
    // three wrong codes. Neither reaches 6 by itself; only the common count 3 + 3 does. The sixth
    // guess still gets an ordinary null.
    for (int i = 0; i < 6; ++i) {
        guessers.push_back(
            std::make_unique<HttpClient>(instances[i % 2]->BaseUrl(), "127.0.7." + std::to_string(i + 1)));
        EXPECT_EQ(Restored(guessers.back()->Get(game::kDownload, game::Download("zzzzz" + std::to_string(i), kPlayer))),
                  "null");
    }
    for (const auto& instance : instances) {
        HttpClient device(instance->BaseUrl());
        // The code is the right one here, and it is refused all the same once the allowance is
        // used up, whichever instance is asked.
        EXPECT_EQ(device.Get(game::kDownload, game::Download(kPass, kPlayer)).status, 429) << instance->BaseUrl();
    }
    for (const auto& instance : instances) EXPECT_EQ(instance->Stop(), 0) << instance->LogText();
}

TEST_F(SharedPostgresTest, WriteThroughOneInstanceReachesTheOthersRanking) {
    ScratchDir otherDir;
    const std::unique_ptr<ServerProcess> writer = Instance(dir);
    const std::unique_ptr<ServerProcess> reader = Instance(otherDir);
    HttpClient writing(writer->BaseUrl());
    HttpClient reading(reader->BaseUrl());
    // Makes the reader serve an empty ranking before the first write, so what it shows later must
    // have reached it after that.
    EXPECT_TRUE(RanksById(reading).empty());
    for (int rank = 1; rank <= 3; ++rank) {
        ASSERT_EQ(writing.Post(game::kProfile, game::Profile(kPlayer, "n", rank)).status, 200);
        // The other instance may lag behind, so the ranking is polled every 5 ms for up to 5 s.
        // The whole map is compared: a rank from the previous round keeps the loop waiting.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        std::map<std::string, int> seen;
        while ((seen = RanksById(reading)) != std::map<std::string, int>{{kPlayer, rank}} &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        // The extra parentheses keep the macro from splitting its argument at the comma in the
        // template arguments.
        ASSERT_EQ(seen, (std::map<std::string, int>{{kPlayer, rank}}));
    }
    EXPECT_EQ(writer->Stop(), 0) << writer->LogText();
    EXPECT_EQ(reader->Stop(), 0) << reader->LogText();
}

// Devices keep writing rising ranks while the database stops and starts again: meanwhile they
// get 503 and nothing else, the instance stays up, serves again on its own once the database is
// back, and every acknowledged write is there.
TEST_F(SharedPostgresTest, DatabaseRestartUnderLoadAnswers503AndLosesNoAcknowledgedWrite) {
    constexpr int kDevices = 4;
    constexpr int kPlayersPerDevice = 5;
    const std::unique_ptr<ServerProcess> server = Instance(dir);
    std::map<std::string, int> acknowledged;
    std::map<std::string, int> attempted;
    // Guards both maps while the devices run; after the join they are read without it.
    std::mutex mutex;
    std::atomic<int> acks = 0;
    std::atomic<int> unavailable = 0;
    std::atomic<bool> stop = false;
    std::vector<std::thread> devices;
    for (int d = 0; d < kDevices; ++d) {
        devices.emplace_back([&, d] {
            HttpClient client(server->BaseUrl());
            for (int round = 1; !stop; ++round) {
                for (int p = 0; p < kPlayersPerDevice; ++p) {
                    // Each player belongs to one device, so its ranks are sent one after another
                    // in rising order.
                    const std::string uid = "dev" + std::to_string(d) + "player" + std::to_string(p);
                    {
                        const std::lock_guard lock(mutex);
                        // Noted before the post, while acknowledged is set only after a 200, so
                        // the stored rank must lie between the two. If round 7 was acknowledged
                        // and round 8 got a 503, the database may hold 7 or 8.
                        attempted[uid] = round;
                    }
                    const HttpResult result = client.Post(game::kProfile, game::Profile(uid, "n", round));
                    if (result.status == 503) {
                        ++unavailable;
                        continue;
                    }
                    if (result.status != 200) {
                        ADD_FAILURE() << result.status << " " << result.body << result.error;
                        return;
                    }
                    const std::lock_guard lock(mutex);
                    acknowledged[uid] = round;
                    ++acks;
                }
            }
        });
    }
    // count is a total since the start, not a number of further writes; the 20 s limit turns a
    // stalled server into a failed expectation instead of a hang.
    const auto waitForAcks = [&](int count) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (acks < count && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        return acks >= count;
    };
    // Expectations rather than assertions are used until the join: an assertion would return from
    // the test with joinable threads, and destroying those ends the whole program.
    EXPECT_TRUE(waitForAcks(100));
    PostgresCluster::Shared().Stop();
    // The outage lasts at least 500 ms, even if 20 refusals come sooner, and the wait for them
    // gives up 5 s after that.
    const auto down = std::chrono::steady_clock::now() + 500ms;
    while (unavailable < 20 && std::chrono::steady_clock::now() < down + 5s) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_until(down);
    PostgresCluster::Shared().Start();
    // acks is read once, at the call, so this asks for 100 writes beyond those already
    // acknowledged.
    EXPECT_TRUE(waitForAcks(acks + 100)) << "no service after the database came back";
    stop = true;
    for (std::thread& device : devices) device.join();
    EXPECT_GE(unavailable, 20);
    EXPECT_EQ(server->Stop(), 0) << server->LogText();

    // a fresh instance reads the stored ranks: each is the last acknowledged one or a later one
    // whose answer was cut off
    const std::unique_ptr<ServerProcess> after = Instance(dir);
    HttpClient client(after->BaseUrl());
    const std::map<std::string, int> ranks = RanksById(client);
    for (const auto& [uid, round] : acknowledged) {
        ASSERT_TRUE(ranks.count(uid)) << uid;
        EXPECT_GE(ranks.at(uid), round) << uid;
        EXPECT_LE(ranks.at(uid), attempted[uid]) << uid;
    }
    EXPECT_EQ(after->Stop(), 0) << after->LogText();
}

TEST_F(SharedPostgresTest, CopyMovesAnSqliteDatabaseWithEveryRecordCodeAndHash) {
    // The block below stops the SQLite server before the copy reads its file.
    const std::string file = dir.File("server.db");
    const std::string record = game::KeyedSaveRecord(R"(\u3075\u308F)", kKey);
    std::string ranking;
    {
        ServerProcess sqlite(dir.Path().string(), ServerProcess::Options{false, "127.0.0.1:0", {}}, file);
        HttpClient client(sqlite.BaseUrl());
        // first and second share rank 9, so the ranking taken below also depends on who reached it
        // earlier, and the copy has to preserve that order.
        for (const auto& [uid, rank] :
             std::vector<std::pair<std::string, int>>{{"first", 9}, {"second", 9}, {"third", 3}}) {
            ASSERT_EQ(client.Post(game::kNewProfile, game::Profile(uid, uid, rank)).status, 200);
        }
        ASSERT_EQ(client.Post(game::kNewProfile, game::KeyedProfile(kPlayer, "keyed", 5, kKey)).status, 200);
        ASSERT_EQ(client.Post(game::kUpload, game::Upload("us3d00", "third", game::SaveRecord("a", "b"))).status, 200);
        // One code is used up and the other, kPass, left open, so the copy has to carry both
        // states: us3d00 must still restore null afterwards.
        ASSERT_EQ(client.Post(game::kComplete, game::Completion("us3d00")).status, 200);
        ASSERT_EQ(client.Post(game::kUpload, game::Upload(kPass, kPlayer, record)).status, 200);
        ranking = client.Get(game::kRanking, game::RankingQuery()).body;
        ASSERT_EQ(sqlite.Stop(), 0) << sqlite.LogText();
    }
    const ServerProcess::Exit copied = ServerProcess::RunToExit({"copy", "--from", file, "--to", db});
    ASSERT_EQ(copied.code, 0) << copied.output;
    EXPECT_NE(copied.output.find("copied 4 profiles and 2 take-over codes"), std::string::npos) << copied.output;
    // A second copy into the filled database is refused, and the ranking compared below shows that
    // it added nothing.
    const ServerProcess::Exit again = ServerProcess::RunToExit({"copy", "--from", file, "--to", db});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.output.find("already holds"), std::string::npos) << again.output;

    // Runs on the directory the SQLite server used, hence with the same secret; under another one
    // the copied hashes would match neither the code nor the key.
    const std::unique_ptr<ServerProcess> server = Instance(dir);
    HttpClient client(server->BaseUrl());
    EXPECT_EQ(client.Get(game::kRanking, game::RankingQuery()).body, ranking);
    EXPECT_EQ(Restored(client.Get(game::kDownload, game::Download(kPass, kPlayer))), record);
    EXPECT_EQ(Restored(client.Get(game::kDownload, game::Download("us3d00", "third"))), "null");
    EXPECT_EQ(client.Post(game::kProfile, game::Profile(kPlayer, "keyed", 6)).status, 403);
    // a rank reached now comes after the copied ones of the same rank
    ASSERT_EQ(client.Post(game::kNewProfile, game::Profile("fourth", "fourth", 9)).status, 200);
    const json rows = json::parse(client.Get(game::kRanking, game::RankingQuery()).body);
    // Higher ranks come first, so first and second take rows 0 and 1, and the newcomer with the
    // same 9 takes row 2, ahead of the keyed player's 5.
    EXPECT_EQ(rows.at(2).at("uid"), "fourth");
    EXPECT_EQ(server->Stop(), 0) << server->LogText();
}

TEST_F(SharedPostgresTest, InstancesStartingTogetherMigrateOnceAndALaterSchemaIsRefused) {
    std::unique_ptr<ServerProcess> instances[2];
    ScratchDir otherDir;
    // One instance starts on a second thread while this one starts the other, so both meet the
    // empty database at about the same time. Each thread fills its own array element, and the join
    // comes before either is read.
    std::thread other([&] { instances[1] = Instance(otherDir); });
    instances[0] = Instance(dir);
    other.join();
    for (const auto& instance : instances) {
        HttpClient client(instance->BaseUrl());
        EXPECT_EQ(client.Post(game::kNewProfile, game::Profile(kPlayer, "n", 1)).status, 200);
        EXPECT_EQ(instance->Stop(), 0) << instance->LogText();
    }
    // Migrating a database that is already up to date succeeds.
    const ServerProcess::Exit migrated = ServerProcess::RunToExit({"migrate", "--db", db});
    EXPECT_EQ(migrated.code, 0) << migrated.output;

    // instances of one database share one secret, which none may make up alone
    const ServerProcess::Exit noSecret = ServerProcess::RunToExit({"--listen", "127.0.0.1:0", "--db", db});
    EXPECT_EQ(noSecret.code, 1);
    EXPECT_NE(noSecret.output.find("FUWARIN_SERVER_SECRET"), std::string::npos) << noSecret.output;

    // Kept last, because once this version is recorded the program refuses to migrate the
    // database.
    PostgresCluster::Execute(db, "INSERT INTO schema_migrations(version) VALUES (99)");
    const ServerProcess::Exit later = ServerProcess::RunToExit({"migrate", "--db", db});
    EXPECT_EQ(later.code, 1);
    EXPECT_NE(later.output.find("later version"), std::string::npos) << later.output;
}

}  // namespace
