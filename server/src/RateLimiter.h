#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace fuwarin::server {

// Failed attempts per key (a client address or a player id): each key may fail `attempts` times,
// and regains them evenly over `window`. An attempt is taken before the guess is checked and given
// back when it turns out right, so parallel guesses cannot slip past the count.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    RateLimiter(int attempts, std::chrono::seconds window, std::size_t maxKeys = 65536, Now now = Clock::now);

    // Takes one attempt; false when the key has none left. When more keys are failing at once than
    // the table holds, new keys are refused rather than old ones forgotten.
    bool TryAcquire(const std::string& key);
    // Gives back an attempt that did not fail.
    void Release(const std::string& key);

private:
    struct Bucket {
        double attempts;
        Clock::time_point updated;
    };

    void Refill(Bucket& bucket, Clock::time_point now) const;
    void ForgetRested(Clock::time_point now);

    const double capacity_;
    const double perSecond_;
    const std::size_t maxKeys_;
    const Now now_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace fuwarin::server
