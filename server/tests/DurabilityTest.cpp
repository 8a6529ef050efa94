/*
 * Runs a real server process on a scratch directory, writes to it over HTTP, ends it, and starts a
 * second process on the same directory to compare what it serves with what the first one
 * acknowledged. One test ends the first process in an orderly way, the other kills it while
 * several threads are posting. In the kill test the threads share two maps under one mutex, one
 * filled before a request is sent and one after its 200, and together these give the values the
 * second process may hold. The first server lives in an inner block so that it is gone before the
 * second opens the directory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <map>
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

namespace {

using nlohmann::json;

// Without SQLITE_OPEN_CREATE a missing file is an error and not a new, empty and therefore sound
// database. Write access lets SQLite recover from a journal that a killed process left behind. If
// the open fails there is no statement to step, and the result is "no answer".
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // A sound database gives the single row "ok". The text is copied into the string here because
    // SQLite's pointer dies with the statement.
    std::string result =
        sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "no answer";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

TEST(Durability, RestartKeepsProfilesCodesAndTheGeneratedSecret) {
    ScratchDir dir;
    const std::string record = game::SaveRecord(R"(\u3075\u308F)", "d");
    {
        ServerProcess server(dir.Path().string());
        HttpClient client(server.BaseUrl());
        ASSERT_EQ(client.Post(game::kNewProfile, game::Profile("a1b2c3d4e5f6", "ふわりん", 12)).status, 200);
        ASSERT_EQ(client.Post(game::kUpload, game::Upload("k7m2x9", "a1b2c3d4e5f6", record)).status, 200);
        ASSERT_EQ(server.Stop(), 0) << server.LogText();

        // made on first start, next to the database, readable by the server's user only
        struct stat info {};
        ASSERT_EQ(::stat((server.DbPath() + ".secret").c_str(), &info), 0);
        // The mask drops the file type bits, leaving read and write for the owner and nothing for
        // group and others.
        EXPECT_EQ(info.st_mode & 0777, 0600);
    }
    ServerProcess server(dir.Path().string());
    HttpClient client(server.BaseUrl());
    EXPECT_EQ(RanksById(client), (std::map<std::string, int>{{"a1b2c3d4e5f6", 12}}));
    const HttpResult download = client.Get(game::kDownload, game::Download("k7m2x9", "a1b2c3d4e5f6"));
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(json::parse(download.body).at(0).at("savedata"), record);
    EXPECT_EQ(server.Stop(), 0) << server.LogText();
}

// Devices keep posting rising ranks and take-over records while the server is killed outright:
// whatever the server acknowledged is there after the restart, and the file is whole.
TEST(Durability, KillDuringWritesLosesNoAcknowledgedWrite) {
    constexpr int kDevices = 4;
    constexpr int kPlayersPerDevice = 5;
    constexpr int kAcknowledgedBeforeKill = 150;
    ScratchDir dir;
    // Both maps are guarded by the mutex while the devices run and read without it once they are
    // joined.
    std::map<std::string, int> acknowledged;  // player -> last acknowledged round
    std::map<std::string, int> attempted;     // player -> last round sent
    std::mutex mutex;
    // Atomic, so that the main thread can poll it without taking the mutex.
    std::atomic<int> acks = 0;
    // Player 0 of each device uploads take-over records and the other four post profiles, so the
    // kill can hit either kind of write.
    const auto isRecordHolder = [](int player) { return player == 0; };
    const auto passOf = [](int device) { return "pw" + std::to_string(device) + "abc"; };
    {
        ServerProcess server(dir.Path().string());
        std::vector<std::thread> devices;
        for (int d = 0; d < kDevices; ++d) {
            // The device number is captured by value because the loop changes it while threads
            // start; the rest is captured by reference and outlives the join.
            devices.emplace_back([&, d] {
                HttpClient client(server.BaseUrl());
                for (int round = 1;; ++round) {
                    for (int p = 0; p < kPlayersPerDevice; ++p) {
                        const std::string uid = "dev" + std::to_string(d) + "player" + std::to_string(p);
                        {
                            // Noted before sending, so a write that lands but whose answer is lost
                            // is still known. The lock ends before the request, or the devices
                            // would write one after another.
                            const std::lock_guard lock(mutex);
                            attempted[uid] = round;
                        }
                        const HttpResult result =
                            isRecordHolder(p)
                                ? client.Post(
                                      game::kUpload,
                                      game::Upload(passOf(d), uid, game::SaveRecord("r" + std::to_string(round), "d")))
                                : client.Post(game::kProfile, game::Profile(uid, "n", round));
                        if (result.status == 0) return;  // the server is gone
                        if (result.status != 200) {
                            ADD_FAILURE() << result.status << " " << result.body;
                            return;
                        }
                        const std::lock_guard lock(mutex);
                        acknowledged[uid] = round;
                        ++acks;
                    }
                }
            });
        }
        while (acks < kAcknowledgedBeforeKill) std::this_thread::yield();
        server.Kill();
        // The rounds have no end of their own: a device returns when a request gets no answer, so
        // the kill has to come before the join.
        for (std::thread& device : devices) device.join();
    }
    // Checked before the second server opens the file, so the answer tells what the kill itself
    // left.
    if (!PostgresCluster::Selected()) {
        EXPECT_EQ(IntegrityCheck(dir.File("server.db")), "ok");
    }

    ServerProcess server(dir.Path().string());
    HttpClient client(server.BaseUrl());
    const std::map<std::string, int> ranks = RanksById(client);
    for (int d = 0; d < kDevices; ++d) {
        for (int p = 0; p < kPlayersPerDevice; ++p) {
            const std::string uid = "dev" + std::to_string(d) + "player" + std::to_string(p);
            // A player without an acknowledged write was promised nothing, so any state is right.
            if (!acknowledged.count(uid)) continue;
            // the write in flight at the kill may or may not have landed, but never half of it
            std::vector<int> possible = {acknowledged[uid]};
            // With round 7 acknowledged and round 8 sent, both 7 and 8 pass; with both at 7 only 7
            // does.
            if (attempted[uid] != acknowledged[uid]) possible.push_back(attempted[uid]);
            // Rounds start at 1, so -1 matches none of them: a missing profile, or a record equal
            // to neither candidate, fails below.
            int stored = -1;
            if (isRecordHolder(p)) {
                const HttpResult download = client.Get(game::kDownload, game::Download(passOf(d), uid));
                ASSERT_EQ(download.status, 200) << uid;
                const std::string record = json::parse(download.body).at(0).at("savedata");
                for (int round : possible) {
                    if (record == game::SaveRecord("r" + std::to_string(round), "d")) stored = round;
                }
            } else if (ranks.count(uid)) {
                stored = ranks.at(uid);
            }
            EXPECT_NE(std::find(possible.begin(), possible.end(), stored), possible.end())
                << uid << " acknowledged round " << acknowledged[uid] << ", stored " << stored;
        }
    }
    EXPECT_EQ(server.Stop(), 0) << server.LogText();
}

}  // namespace
