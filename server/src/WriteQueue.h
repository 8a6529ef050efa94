#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ReadConnection.h"
#include "StoreRecords.h"
#include "StoreVersion.h"
#include "WriteConnection.h"

namespace fuwarin::server {

class AccessLog;
class Ranking;
class RankingSnapshot;
class SecretHasher;

// All writes go through one thread that commits them in groups: whatever has queued up while the
// last commit waited for the disk goes into the next transaction, and each write is answered only
// once the commit that holds it is on disk. A failed write is undone alone; a failed commit fails
// its whole group. After a commit that changed the ranking, the thread rebuilds the ranking
// answer, but not more often than once per refresh interval: under a stream of writes the answer
// trails them by at most that interval. Before it sleeps, the thread looks out for new writes
// for a moment (kAwait), which spares a player's next write the thread's wake-up.
class WriteQueue {
public:
    // Called on the writer thread, once the outcome is on disk (or has failed).
    using Done = std::function<void(WriteOutcome)>;

    WriteQueue(const std::string& path, const SecretHasher& hasher, Ranking& ranking, std::chrono::milliseconds refresh,
               AccessLog& log);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void SaveProfile(PlayerProfile profile, std::int64_t now, Done done);
    void SaveTakeOver(TakeOverRecord record, std::int64_t now, Done done);
    // Done gets Stored when a code was used up, NoSuchCode when none matched.
    void ConsumeTakeOver(std::string passHash, std::string userId, std::int64_t now, Done done);
    // Moves on after every commit, before the commit's writes are answered.
    const StoreVersion& Version() const { return version_; }
    // Finishes the queued writes and ends the thread.
    void Stop();

private:
    // Runs inside the group's transaction; sets rankingChanged when the write may change the answer.
    using Apply = std::function<WriteOutcome(WriteConnection&, bool& rankingChanged)>;
    struct Job {
        Apply apply;
        Done done;
        WriteOutcome outcome = WriteOutcome::Failed;
    };

    static constexpr auto kAwait = std::chrono::microseconds(100);

    void Submit(Apply apply, Done done);
    void AwaitBriefly();
    void Run();
    void Commit(std::vector<Job>& jobs);
    void RebuildIfPending();
    void Rebuild();

    WriteConnection connection_;
    ReadConnection reads_;
    StoreVersion version_;
    Ranking& ranking_;
    const std::chrono::milliseconds refresh_;
    AccessLog& log_;
    // Writer thread only.
    std::shared_ptr<const RankingSnapshot> snapshot_;
    bool rebuildPending_ = false;
    std::chrono::steady_clock::time_point nextRebuild_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> queue_;
    std::atomic<bool> queued_{false};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fuwarin::server
