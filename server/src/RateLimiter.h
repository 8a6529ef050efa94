#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "StringHash.h"

namespace fuwarin::server {

// Failed attempts per key (a client address, a player id, or both): each key may fail `attempts`
// times, and regains them evenly over `window`. An attempt is taken before the guess is checked
// and given back when it turns out right, so parallel guesses cannot slip past the count.
// The table holds at most maxKeys keys: a new key pushes out the one least recently used, so a
// flood of addresses can never fill it and lock everyone else out.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    RateLimiter(int attempts, std::chrono::seconds window, std::size_t maxKeys = 65536, Now now = Clock::now);

    // Takes one attempt; false when the key has none left.
    bool TryAcquire(std::string_view key);
    // Gives back an attempt that did not fail.
    void Release(std::string_view key);
    std::size_t KeyCount() const;

private:
    struct Bucket {
        std::string key;
        double attempts;
        Clock::time_point updated;
    };
    using Recency = std::list<Bucket>;  // most recently used first

    void Refill(Bucket& bucket, Clock::time_point now) const;
    Recency::iterator Touch(std::string_view key, Clock::time_point now);

    const double capacity_;
    const double perSecond_;
    const std::size_t maxKeys_;
    const Now now_;
    mutable std::mutex mutex_;
    Recency recency_;
    std::unordered_map<std::string, Recency::iterator, StringHash, std::equal_to<>> buckets_;
};

}  // namespace fuwarin::server
