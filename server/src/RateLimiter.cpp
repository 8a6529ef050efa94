/*
 * Keeps a bucket of attempts for each key and refills it from the elapsed time whenever the key is
 * used, so no timer is needed. The list owns the buckets and the map points into it; the public
 * methods lock the mutex that guards both before they call Touch or Refill.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace fuwarin::server {

// Raising the values to at least 1 keeps the rate finite and gives eviction an entry to remove.
// Ten attempts over 600 seconds regain one every 60 seconds.
RateLimiter::RateLimiter(int attempts, std::chrono::seconds window, std::size_t maxKeys, Now now)
    : capacity_(std::max(attempts, 1)),
      perSecond_(capacity_ / std::max<double>(std::chrono::duration<double>(window).count(), 1.0)),
      maxKeys_(std::max<std::size_t>(maxKeys, 1)),
      now_(std::move(now)) {}

void RateLimiter::Refill(Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.attempts = std::min(capacity_, bucket.attempts + std::max(seconds, 0.0) * perSecond_);
    bucket.updated = now;
}

// The key's bucket, moved to the front; a key not seen before starts full, taking the place of
// the least recently used one when the table is full.
RateLimiter::Recency::iterator RateLimiter::Touch(std::string_view key, Clock::time_point now) {
    const auto found = buckets_.find(key);
    if (found != buckets_.end()) {
        // Splicing moves the node without invalidating the iterator the map holds.
        recency_.splice(recency_.begin(), recency_, found->second);
        Refill(*found->second, now);
        return found->second;
    }
    if (buckets_.size() >= maxKeys_) {
        // The map entry goes first, because its key is read from the bucket that pop_back
        // destroys.
        buckets_.erase(buckets_.find(recency_.back().key));
        recency_.pop_back();
    }
    recency_.push_front(Bucket{std::string(key), capacity_, now});
    buckets_.emplace(recency_.front().key, recency_.begin());
    return recency_.begin();
}

bool RateLimiter::TryAcquire(std::string_view key) {
    const std::lock_guard lock(mutex_);
    const auto bucket = Touch(key, now_());
    // A fraction is not enough: 0.9 is refused but kept, and goes on growing.
    if (bucket->attempts < 1.0) return false;
    bucket->attempts -= 1.0;
    return true;
}

void RateLimiter::Release(std::string_view key) {
    const std::lock_guard lock(mutex_);
    const auto found = buckets_.find(key);
    // A key pushed out in the meantime needs nothing back, as it starts full when next seen.
    if (found == buckets_.end()) return;
    Bucket& bucket = *found->second;
    Refill(bucket, now_());
    bucket.attempts = std::min(capacity_, bucket.attempts + 1.0);
}

std::size_t RateLimiter::KeyCount() const {
    const std::lock_guard lock(mutex_);
    return buckets_.size();
}

}  // namespace fuwarin::server
