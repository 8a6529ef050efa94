#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Node.h"

namespace eng {

namespace {
// Holds a flag up for the life of a scope, exceptions included.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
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

// --- RoutineEntry ---

RoutineEntry::RoutineEntry(RoutineScheduler& scheduler, Node& owner, RoutineId id, Routine root)
    : scheduler(&scheduler), owner(&owner), id(id), root(std::move(root)) {
    this->root.handle().promise().entry = this;
    leaf = this->root.handle();
}

// Leaves the start order first: destroying the frames may run code that starts or stops others.
RoutineEntry::~RoutineEntry() {
    if (scheduler) scheduler->Forget(*this);
}

void RoutineEntry::Stop() {
    dead = true;
    if (scheduler) scheduler->sweepDue_ = true;
}

// --- RoutineScheduler ---

RoutineScheduler::~RoutineScheduler() {
    // Nodes that outlive the frame loop still own their routines, and destroy them without it.
    for (RoutineEntry* entry : order_) {
        if (entry) entry->scheduler = nullptr;
    }
    orphans_.clear();
}

RoutineId RoutineScheduler::Start(Node& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto owned = std::make_unique<RoutineEntry>(*this, owner, nextId_++, std::move(routine));
    RoutineEntry& entry = *owned;
    entry.order = order_.size();
    entry.suspendedFrame = frame_;
    order_.push_back(&entry);
    entry.held = owner.routines_.size();
    owner.routines_.push_back(std::move(owned));
    // Like a call: the routine runs at once up to its first wait. Should it delete its own
    // node meanwhile, the entry lives on here until it is swept.
    Resume(entry);
    return entry.id;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    entry.wait = {};
    entry.leaf.resume();
    entry.running = false;
    entry.suspendedFrame = frame_;
    // It may have stopped itself, or deleted its node, while it ran.
    const bool done = entry.root.Done();
    if (done || entry.dead) entry.Stop();
    if (!done) return;
    if (auto& ex = entry.root.handle().promise().exception) {
        std::exception_ptr error = ex;
        ex = nullptr;
        std::rethrow_exception(error);
    }
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(order_.begin(), order_.end(), [](const RoutineEntry* e) { return e && !e->dead; }));
}

bool RoutineScheduler::Ready(RoutineEntry& entry, float scaledDelta, float unscaledDelta) {
    RoutineWait& wait = entry.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            wait.elapsed += wait.source ? wait.source->DeltaTime() : scaledDelta;
            return wait.elapsed >= wait.seconds;
        case RoutineWait::Kind::UnscaledSeconds:
            wait.elapsed += unscaledDelta;
            return wait.elapsed >= wait.seconds;
        case RoutineWait::Kind::Until: {
            if (!wait.until) return true;
            // The condition is the routine's own code: should it delete the node, the entry
            // must outlive the call.
            entry.running = true;
            const bool met = wait.until();
            entry.running = false;
            if (entry.dead) entry.Stop();
            return met;
        }
    }
    return false;
}

void RoutineScheduler::ResumeReady(uint64_t frame, float scaledDelta, float unscaledDelta) {
    frame_ = frame;
    // Routines started during this pass are appended and wait for the next frame; a routine
    // deleted with its node during the pass leaves a hole.
    {
        const RaisedFlag resuming(resuming_);
        const size_t count = order_.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineEntry* entry = order_[i];
            if (!entry || entry->dead || entry->running || entry->suspendedFrame >= frame) continue;
            // The condition may have stopped this routine.
            if (Ready(*entry, scaledDelta, unscaledDelta) && !entry->dead) Resume(*entry);
        }
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (sweeping_) return;
    const RaisedFlag sweeping(sweeping_);
    // Destroying a frame runs destructors that may stop or start routines: repeat until calm.
    while (sweepDue_) {
        sweepDue_ = false;
        RoutineList dying;
        for (RoutineEntry* entry : order_) {
            if (entry && entry->dead && !entry->running) dying.push_back(TakeOut(*entry));
        }
        dying.clear();
    }
    Compact();
}

void RoutineScheduler::Release(RoutineList routines) {
    for (auto& entry : routines) {
        entry->owner = nullptr;
        if (entry->running) entry->scheduler->Adopt(std::move(entry));
    }
    routines.clear();
}

void RoutineScheduler::Adopt(std::unique_ptr<RoutineEntry> entry) {
    entry->Stop();
    entry->held = orphans_.size();
    orphans_.push_back(std::move(entry));
}

// Takes the entry out of the list that owns it; the last of that list fills its place.
std::unique_ptr<RoutineEntry> RoutineScheduler::TakeOut(RoutineEntry& entry) {
    RoutineList& list = entry.owner ? entry.owner->routines_ : orphans_;
    std::unique_ptr<RoutineEntry> taken = std::move(list[entry.held]);
    if (entry.held + 1 < list.size()) {
        list[entry.held] = std::move(list.back());
        list[entry.held]->held = entry.held;
    }
    list.pop_back();
    return taken;
}

void RoutineScheduler::Forget(const RoutineEntry& entry) {
    order_[entry.order] = nullptr;
    ++holes_;
}

void RoutineScheduler::Compact() {
    if (holes_ == 0 || resuming_) return;
    std::erase(order_, nullptr);
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->order = i;
    holes_ = 0;
}

}  // namespace eng
