#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// Runs posted jobs one after another on a thread of its own. When the queue goes, the job
// under way is finished and the ones still waiting are dropped.
class BackgroundQueue {
public:
    BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void Post(std::function<void()> job);

private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::jthread thread_;  // last: it starts once the rest is made, and stops first
};

}  // namespace eng
