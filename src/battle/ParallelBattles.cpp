/*
 * Plays a list of battles in forked processes and returns the results in the list's order. Run
 * sets up a shared board, and each worker builds its own player and takes battle numbers from the
 * board until they run out. The parent waits for all workers before it copies the results. With
 * one worker or none needed, everything is played in the calling process instead. A failed worker
 * or an unplayed battle ends in an exception, not in a partial list.
 */
#include "battle/ParallelBattles.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

using Result = BattleSimulation::Result;
static_assert(std::is_trivially_copyable_v<Result>, "results cross between processes as bytes");

// What the workers share, in an anonymous shared mapping: the next battle to take, and each
// battle's result once played.
class SharedBoard {
public:
    struct Slot {
        Result result;
        bool played = false;
    };

    // One mapping holds the counter and, right after it, the slots. It must exist before the
    // forks, so that the workers inherit the same memory.
    explicit SharedBoard(size_t count) : bytes_(sizeof(Counter) + sizeof(Slot) * count) {
        void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::runtime_error(std::string("no shared memory: ") + std::strerror(errno));
        next_ = new (memory) Counter(0);
        slots_ = new (static_cast<char*>(memory) + sizeof(Counter)) Slot[count];
    }
    // The counter sits at the start of the mapping, so its address frees the whole; the slots are
    // trivially destructible and need no destructor calls.
    ~SharedBoard() { munmap(next_, bytes_); }
    SharedBoard(const SharedBoard&) = delete;
    SharedBoard& operator=(const SharedBoard&) = delete;

    // The increment is atomic across processes, so no two workers get the same battle. With three
    // battles the takes give 0, 1, 2, and a 3 tells a worker to stop.
    size_t Take() { return (*next_)++; }
    void CloseTaking(size_t count) { *next_ = count; }
    Slot& operator[](size_t i) { return slots_[i]; }

private:
    using Counter = std::atomic<size_t>;
    static_assert(Counter::is_always_lock_free, "the counter is shared between processes");
    static_assert(sizeof(Counter) % alignof(Slot) == 0, "the slots follow the counter");

    size_t bytes_;
    Counter* next_;
    Slot* slots_;
};

// A worker's life: battles taken from the board until none is left. Never returns.
[[noreturn]] void Work(SharedBoard& board, const std::vector<BattleSimulation::Options>& battles,
                       const ParallelBattles::PlayerFactory& makePlayer) {
    int status = 0;
    try {
        const ParallelBattles::Player play = makePlayer();
        for (size_t i = board.Take(); i < battles.size(); i = board.Take()) {
            board[i].result = play(battles[i]);
            // Set only after the result is stored, so a worker that dies during a battle leaves it
            // false.
            board[i].played = true;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "battle worker: %s\n", e.what());
        status = 1;
    }
    // _exit does not flush the stdio buffers, so the message is flushed by hand.
    std::fflush(stderr);
    // The parent's copy of everything else (open files, buffers) is the parent's to close.
    _exit(status);
}

std::vector<Result> PlayHere(const std::vector<BattleSimulation::Options>& battles,
                             const ParallelBattles::PlayerFactory& makePlayer) {
    const ParallelBattles::Player play = makePlayer();
    std::vector<Result> results;
    results.reserve(battles.size());
    for (const auto& options : battles) results.push_back(play(options));
    return results;
}

// Waits for every worker; false if any did not end well.
bool WaitForAll(const std::vector<pid_t>& workers) {
    bool allWell = true;
    for (const pid_t pid : workers) {
        int status = 0;
        // A signal can interrupt the wait without the worker having ended, so it is tried again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The loop goes on after a failure, so that every worker is reaped.
        allWell = allWell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return allWell;
}

}  // namespace

std::vector<Result> ParallelBattles::Run(const std::vector<BattleSimulation::Options>& battles, int jobs,
                                         const PlayerFactory& makePlayer) {
    // Three battles with eight jobs start three workers; jobs below 1 count as 1, and an empty
    // list gives 0 and so an empty result.
    const size_t workers = std::min(battles.size(), static_cast<size_t>(std::max(jobs, 1)));
    if (workers <= 1) return PlayHere(battles, makePlayer);

    SharedBoard board(battles.size());
    // Output still buffered at the fork would be copied into each worker and could be written
    // twice.
    std::fflush(nullptr);
    std::vector<pid_t> started;
    int forkError = 0;
    for (size_t w = 0; w < workers && !forkError; ++w) {
        const pid_t pid = fork();
        // Work never returns, so only the parent goes on from here.
        if (pid == 0) Work(board, battles, makePlayer);
        if (pid < 0) forkError = errno;
        if (pid > 0) started.push_back(pid);
    }
    if (forkError) board.CloseTaking(battles.size());  // the started ones stop after their battle
    // Waiting comes before either throw, so no worker is still running when Run is left.
    const bool allWell = WaitForAll(started);
    if (forkError)
        throw std::runtime_error(std::string("could not start a battle worker: ") + std::strerror(forkError));
    std::vector<Result> results;
    results.reserve(battles.size());
    for (size_t i = 0; i < battles.size(); ++i) {
        if (!allWell || !board[i].played)
            throw std::runtime_error("a battle worker stopped before its battles were played");
        results.push_back(board[i].result);
    }
    return results;
}
