#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace eng {

class Node;

// One running routine: its owner, its outermost coroutine and the innermost one now waiting.
struct RoutineEntry {
    RoutineId id = 0;
    Node* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    uint64_t suspendedFrame = 0;
    bool dead = false;
    bool running = false;
};

// Resumes every routine whose wait has ended, once per frame, in the order they were started.
// Killing only marks an entry; frames are destroyed at a safe point, never while they run.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineId Start(Node* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Node* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Called by the frame loop with this frame's time.
    void ResumeReady(uint64_t frame, float scaledDelta, float unscaledDelta);
    // Destroys the frames of killed routines.
    void Sweep();

    static RoutineEntry* Current();

private:
    void Resume(RoutineEntry& entry);
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    RoutineId nextId_ = 1;
    uint64_t frame_ = 0;
    bool sweeping_ = false;
};

}  // namespace eng
