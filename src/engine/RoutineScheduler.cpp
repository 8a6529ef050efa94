#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

namespace {
RoutineEntry* g_current = nullptr;

// Makes `entry` the current one for the duration of a resume, restoring the outer one after.
class CurrentScope {
public:
    explicit CurrentScope(RoutineEntry* entry) : saved_(g_current) { g_current = entry; }
    ~CurrentScope() { g_current = saved_; }

private:
    RoutineEntry* saved_;
};
}  // namespace

// --- Routine ---

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.entry) promise.entry->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    RoutineEntry* entry = caller.promise().entry;
    auto& promise = handle_.promise();
    promise.continuation = caller;
    promise.entry = entry;
    if (entry) entry->leaf = handle_;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineEntry* entry = h.promise().entry;
    if (!entry) return;
    entry->wait = std::move(wait);
    entry->leaf = h;
}

// --- RoutineScheduler ---

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->owner) entry->owner->routineCount -= 1;
    }
    entries_.clear();
}

RoutineEntry* RoutineScheduler::Current() { return g_current; }

RoutineId RoutineScheduler::Start(Node* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = std::move(routine);
    entry->root.handle().promise().entry = entry.get();
    entry->leaf = entry->root.handle();
    entry->suspendedFrame = frame_;
    if (owner) owner->routineCount += 1;
    RoutineEntry* raw = entry.get();
    entries_.push_back(std::move(entry));
    // Like a call: the routine runs at once up to its first wait.
    Resume(*raw);
    return raw->id;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    CurrentScope scope(&entry);
    entry.running = true;
    entry.wait = {};
    entry.leaf.resume();
    entry.running = false;
    entry.suspendedFrame = frame_;
    if (entry.root.Done()) {
        entry.dead = true;
        if (auto& ex = entry.root.handle().promise().exception) {
            std::exception_ptr error = ex;
            ex = nullptr;
            std::rethrow_exception(error);
        }
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : entries_) {
        if (entry->id == id) entry->dead = true;
    }
}

void RoutineScheduler::StopAll(const Node* owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner) entry->dead = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id && !e->dead; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void RoutineScheduler::ResumeReady(uint64_t frame, float scaledDelta, float unscaledDelta) {
    frame_ = frame;
    // Routines started during this pass are appended and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.dead || entry.running || entry.suspendedFrame >= frame) continue;
        RoutineWait& wait = entry.wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::Seconds:
                wait.elapsed += wait.source ? wait.source->DeltaTime() : scaledDelta;
                ready = wait.elapsed >= wait.seconds;
                break;
            case RoutineWait::Kind::UnscaledSeconds:
                wait.elapsed += unscaledDelta;
                ready = wait.elapsed >= wait.seconds;
                break;
            case RoutineWait::Kind::Until: ready = !wait.until || wait.until(); break;
        }
        // The condition may have stopped this routine.
        if (ready && !entry.dead) Resume(*entries_[i]);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (sweeping_) return;
    sweeping_ = true;
    // Destroying a frame runs destructors that may stop or start routines: repeat until calm.
    for (;;) {
        auto firstDead = std::stable_partition(entries_.begin(), entries_.end(),
                                               [](const auto& e) { return !e->dead || e->running; });
        if (firstDead == entries_.end()) break;
        std::vector<std::unique_ptr<RoutineEntry>> dead(std::make_move_iterator(firstDead),
                                                        std::make_move_iterator(entries_.end()));
        entries_.erase(firstDead, entries_.end());
        for (auto& entry : dead) {
            if (entry->owner) entry->owner->routineCount -= 1;
        }
        dead.clear();
    }
    sweeping_ = false;
}

}  // namespace eng
