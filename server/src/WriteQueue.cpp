/*
 * Each public save wraps its write in a closure that Submit appends to queue_; Run swaps the whole
 * vector out, has Commit run the closures in one transaction, rebuilds the ranking when that is
 * due, and then calls every done. The mutex guards queue_ and stopping_. The snapshot and the
 * rebuild fields need no lock, because after the constructor has started the thread only that
 * thread touches them.
 */
#include "WriteQueue.h"

#include "AccessLog.h"
#include "Limits.h"
#include "Ranking.h"
#include "RankingSnapshot.h"

namespace fuwarin::server {

namespace {

// Tells the core that this is a wait, so it spends less on it.
void CpuPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

WriteQueue::WriteQueue(const std::string& path, const SecretHasher& hasher, Ranking& ranking,
                       std::chrono::milliseconds refresh, AccessLog& log)
    : connection_(path, hasher), reads_(path), ranking_(ranking), refresh_(refresh), log_(log) {
    // The first snapshot is built before the thread starts, so a job never finds snapshot_ null.
    // If this throws, no thread is left to join.
    Rebuild();
    thread_ = std::thread([this] { Run(); });
}

WriteQueue::~WriteQueue() { Stop(); }

// A second call finds the thread no longer joinable and does nothing, so the destructor may follow
// an explicit Stop. It must not be called from a done callback, where the thread would join
// itself.
void WriteQueue::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WriteQueue::Submit(Apply apply, Done done) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({std::move(apply), std::move(done)});
        queued_.store(true, std::memory_order_relaxed);
    }
    wake_.notify_one();
}

void WriteQueue::SaveProfile(PlayerProfile profile, std::int64_t now, Done done) {
    Submit(
        [this, profile = std::move(profile), now](WriteConnection& connection, bool& rankingChanged) {
            const WriteOutcome outcome = connection.SaveProfile(profile, now);
            // Reading snapshot_ without a lock works because the closure runs on the writer
            // thread. All jobs of a group are compared with the same snapshot, as rebuilding waits
            // until the group is committed.
            rankingChanged = outcome == WriteOutcome::Stored && snapshot_->IsChangedBy(profile.uid, profile.rank);
            return outcome;
        },
        std::move(done));
}

void WriteQueue::SaveTakeOver(TakeOverRecord record, std::int64_t now, Done done) {
    Submit([record = std::move(record), now](WriteConnection& connection,
                                             bool&) { return connection.SaveTakeOver(record, now); },
           std::move(done));
}

void WriteQueue::ConsumeTakeOver(std::string passHash, std::string userId, std::int64_t now, Done done) {
    Submit(
        [this, passHash = std::move(passHash), userId = std::move(userId), now](WriteConnection& connection,
                                                                                bool& rankingChanged) {
            const std::optional<std::string> consumed = connection.ConsumeTakeOver(passHash, userId, now);
            if (!consumed) return WriteOutcome::NoSuchCode;
            rankingChanged = snapshot_->Holds(*consumed);  // its shown id follows the new key
            return WriteOutcome::Stored;
        },
        std::move(done));
}

void WriteQueue::Run() {
    std::vector<Job> jobs;
    for (;;) {
        AwaitBriefly();
        {
            std::unique_lock lock(mutex_);
            const auto woken = [this] { return !queue_.empty() || stopping_; };
            // The deadline lets a pending change be published even when no further write arrives.
            // With a refresh of 1000 ms and a rebuild at 0, a change committed at 300 wakes the
            // thread at 1000 with an empty queue; one committed at 1200 is rebuilt in the same
            // pass.
            if (rebuildPending_) {
                wake_.wait_until(lock, nextRebuild_, woken);
            } else {
                wake_.wait(lock, woken);
            }
            // Stopping alone does not end the loop: jobs still queued are taken, committed and
            // answered first.
            if (queue_.empty() && stopping_) break;
            jobs.swap(queue_);
            queued_.store(false, std::memory_order_relaxed);
        }
        if (!jobs.empty()) Commit(jobs);
        // This comes before the answers, so when a rebuild is due the new ranking is out before
        // the players who changed it hear back.
        if (std::chrono::steady_clock::now() >= nextRebuild_) RebuildIfPending();
        for (Job& job : jobs) job.done(job.outcome);
        jobs.clear();
    }
    // A change still waiting for its interval is published now, since no later pass will do it.
    RebuildIfPending();
}

// A player's next write often comes a round trip after the last answer: looking for it a
// moment before going to sleep spares it the writer's wake-up.
void WriteQueue::AwaitBriefly() {
    // Relaxed reads are enough because queued_ carries no data: the jobs themselves are read later
    // under the mutex, and a stale value costs at most the rest of the spin.
    const auto until = std::chrono::steady_clock::now() + kAwait;
    while (!queued_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < until) {
        CpuPause();
    }
}

void WriteQueue::Commit(std::vector<Job>& jobs) {
    bool rankingChanged = false;
    try {
        WriteConnection::Transaction transaction(connection_);
        for (Job& job : jobs) {
            try {
                WriteConnection::Savepoint savepoint(connection_);
                // Merged into rankingChanged only after the savepoint is released, so a job that
                // sets it and then fails asks for no rebuild.
                bool changed = false;
                job.outcome = job.apply(connection_, changed);
                savepoint.Release();
                rankingChanged = rankingChanged || changed;
            } catch (const std::exception& fault) {
                job.outcome = WriteOutcome::Failed;
                log_.Note(std::string("a write failed: ") + fault.what());
            }
        }
        transaction.Commit();
        version_.Advance();
    } catch (const std::exception& fault) {
        // Jobs that ran well were marked Stored before the commit, so their outcomes have to be
        // overwritten here.
        for (Job& job : jobs) job.outcome = WriteOutcome::Failed;
        log_.Note(std::string("a commit failed: ") + fault.what());
        return;
    }
    rebuildPending_ = rebuildPending_ || rankingChanged;
}

void WriteQueue::RebuildIfPending() {
    if (!rebuildPending_) return;
    try {
        Rebuild();
    } catch (const std::exception& fault) {
        log_.Note(std::string("the ranking could not be rebuilt: ") + fault.what());
        // The pending flag stays set, so without a later deadline the wait would return at once
        // and the loop would spin. The floor of 100 ms covers a refresh of zero.
        nextRebuild_ = std::chrono::steady_clock::now() + std::max(refresh_, std::chrono::milliseconds(100));
    }
}

void WriteQueue::Rebuild() {
    snapshot_ = std::make_shared<const RankingSnapshot>(reads_.Ranking(limits::kRankingEntries),
                                                        static_cast<std::size_t>(limits::kRankingEntries));
    ranking_.Publish(snapshot_);
    rebuildPending_ = false;
    nextRebuild_ = std::chrono::steady_clock::now() + refresh_;
}

}  // namespace fuwarin::server
