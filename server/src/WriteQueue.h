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

#include "RankingWatch.h"
#include "StoreReader.h"
#include "StoreRecords.h"
#include "StoreVersion.h"
#include "StoreWriter.h"

namespace fuwarin::server {

class AccessLog;
class Ranking;
class RankingSnapshot;
class SecretHasher;
class Store;

// All writes go through one thread that commits them in groups: whatever has queued up while the
// last commit waited for the disk goes into the next transaction, and each write is answered only
// once the commit that holds it is on disk. A failed write is undone alone; a failed commit fails
// its whole group. After a commit that changed the ranking, the thread rebuilds the ranking
// answer, but not more often than once per refresh interval: under a stream of writes the answer
// trails them by at most that interval. Before it sleeps, the thread looks out for new writes
// for a moment (kAwait), which spares a player's next write the thread's wake-up. When other
// instances share the store, their ranking changes call for a rebuild too, and a group that
// loses a race with theirs runs again.
class WriteQueue {
public:
    // Called on the writer thread, once the outcome is on disk (or has failed).
    using Done = std::function<void(WriteOutcome)>;

    WriteQueue(Store& store, const SecretHasher& hasher, Ranking& ranking, std::chrono::milliseconds refresh,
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
    using Apply = std::function<WriteOutcome(StoreWriter&, bool& rankingChanged)>;
    struct Job {
        Apply apply;
        Done done;
        WriteOutcome outcome = WriteOutcome::Failed;
    };

    static constexpr auto kAwait = std::chrono::microseconds(100);
    static constexpr int kConflictRetries = 5;

    void Submit(Apply apply, Done done);
    void AwaitBriefly();
    void Run();
    void Commit(std::vector<Job>& jobs);
    // One transaction for the jobs; whether the ranking may have changed.
    bool CommitOnce(std::vector<Job>& jobs);
    void Fail(std::vector<Job>& jobs, WriteOutcome outcome, const char* what, const std::exception& fault);
    // From the store's watch thread.
    void OnRemoteChange();
    void RebuildIfPending();
    void Rebuild();

    std::unique_ptr<StoreWriter> writer_;
    std::unique_ptr<StoreReader> reads_;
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
    bool remoteChange_ = false;
    bool stopping_ = false;
    std::thread thread_;
    // Last, so that it stops calling before the rest goes.
    std::unique_ptr<RankingWatch> watch_;
};

}  // namespace fuwarin::server
