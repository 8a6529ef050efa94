#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace eng {

class Node;
class RoutineScheduler;

// One running routine: its outermost coroutine and the innermost one now waiting. Its node
// owns it; the scheduler only keeps it in start order. Destroying it destroys the frames.
struct RoutineEntry {
    RoutineEntry(RoutineScheduler& scheduler, Node& owner, RoutineId id, Routine root);
    ~RoutineEntry();
    RoutineEntry(const RoutineEntry&) = delete;
    RoutineEntry& operator=(const RoutineEntry&) = delete;

    // Marks the routine to stop; its frames are destroyed at the next sweep.
    void Stop();

    RoutineScheduler* scheduler;  // null once the scheduler is gone
    Node* owner;                  // null once the node is gone: the scheduler owns it then
    RoutineId id;
    size_t order = 0;  // place in the scheduler's start order
    size_t held = 0;   // place in the list that owns it (the node's, or the scheduler's)
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    uint64_t suspendedFrame = 0;
    bool dead = false;
    bool running = false;
};

using RoutineList = std::vector<std::unique_ptr<RoutineEntry>>;

// Resumes every routine whose wait has ended, once per frame, in the order they were started.
// Stopping only marks a routine; its frames are destroyed at a safe point, never while it runs.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; the node owns it from then on.
    RoutineId Start(Node& owner, Routine routine);
    // Routines that have not ended or been stopped.
    size_t Count() const;

    // Called by the frame loop with this frame's time.
    void ResumeReady(uint64_t frame, float scaledDelta, float unscaledDelta);
    // Destroys the frames of stopped routines.
    void Sweep();

    // The routines of a node being deleted: their frames are destroyed now, except that of a
    // routine running at this moment (it deleted its own node), which goes when it next waits.
    static void Release(RoutineList routines);

private:
    friend struct RoutineEntry;

    void Resume(RoutineEntry& entry);
    bool Ready(RoutineEntry& entry, float scaledDelta, float unscaledDelta);
    void Adopt(std::unique_ptr<RoutineEntry> entry);
    std::unique_ptr<RoutineEntry> TakeOut(RoutineEntry& entry);
    void Forget(const RoutineEntry& entry);
    void Compact();

    std::vector<RoutineEntry*> order_;  // null where a routine has gone since the last sweep
    RoutineList orphans_;               // routines whose node was deleted while they ran
    size_t holes_ = 0;
    RoutineId nextId_ = 1;
    uint64_t frame_ = 0;
    bool sweepDue_ = false;
    bool sweeping_ = false;
    bool resuming_ = false;  // the start order is being walked: holes stay until the walk ends
};

}  // namespace eng
