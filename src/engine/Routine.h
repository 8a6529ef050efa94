#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Clock.h"

namespace eng {

using RoutineId = uint64_t;
struct RoutineEntry;

// What a suspended routine waits for; the scheduler reads it once per frame.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, UnscaledSeconds, Until } kind = Kind::NextFrame;
    float seconds = 0;
    float elapsed = 0;
    std::function<bool()> until;
    // Seconds: the source whose scale stretches the wait; none means the clock's own scale.
    std::shared_ptr<const TimeSource> source;
};

// A cooperative routine: a C++20 coroutine started on a node with Node::StartRoutine.
// It runs at once up to its first wait, then resumes on later frames. A routine may await
// another routine, which runs to its end before the caller goes on.
//
// Rules of the toolchain: routines take no reference parameters (they outlive the call),
// and a lambda is evaluated into a local before it goes into a co_await expression.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        promise_type() = default;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::coroutine_handle<> continuation;
        RoutineEntry* entry = nullptr;
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine from another routine runs it as a part of the caller.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- the waits a routine can await ---

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time (scaled: stretched by a pause, shrunk at high speed).
// A wait of 0 ends on the next frame.
inline WaitAwaiter Wait(float seconds) { return {{RoutineWait::Kind::Seconds, seconds, 0, {}, {}}}; }
// Waits the given seconds of the source's game time.
inline WaitAwaiter Wait(float seconds, std::shared_ptr<const TimeSource> source) {
    return {{RoutineWait::Kind::Seconds, seconds, 0, {}, std::move(source)}};
}
// Waits seconds of real frame time, whatever the time scale.
inline WaitAwaiter WaitUnscaled(float seconds) {
    return {{RoutineWait::Kind::UnscaledSeconds, seconds, 0, {}, {}}};
}
// Waits until the next frame.
inline WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, 0, {}, {}}}; }
// Waits until the condition holds; it is tested once per frame, from the next frame on.
inline WaitAwaiter Until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, 0, std::move(condition), {}}};
}

}  // namespace eng
