/*
 * One worker thread takes jobs in posting order from a deque that mutex_ guards.
 */
#include "engine/sdl/BackgroundQueue.h"

namespace eng {

BackgroundQueue::BackgroundQueue() : thread_([this](std::stop_token stop) { Run(stop); }) {}

void BackgroundQueue::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundQueue::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // The lock is released while the job runs, so Post need not wait for it and a job may
        // itself post.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace eng
