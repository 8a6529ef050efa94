#include "RateLimiter.h"

#include <algorithm>

namespace fuwarin::server {

RateLimiter::RateLimiter(int attempts, std::chrono::seconds window, std::size_t maxKeys, Now now)
    : capacity_(std::max(attempts, 1)),
      perSecond_(capacity_ / std::max<double>(std::chrono::duration<double>(window).count(), 1.0)),
      maxKeys_(maxKeys),
      now_(std::move(now)) {}

void RateLimiter::Refill(Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.attempts = std::min(capacity_, bucket.attempts + std::max(seconds, 0.0) * perSecond_);
    bucket.updated = now;
}

// A key whose attempts have all come back is the same as a key never seen.
void RateLimiter::ForgetRested(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        Refill(it->second, now);
        it = it->second.attempts >= capacity_ ? buckets_.erase(it) : std::next(it);
    }
}

bool RateLimiter::TryAcquire(const std::string& key) {
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = now_();
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) ForgetRested(now);
        if (buckets_.size() >= maxKeys_) return false;
        found = buckets_.emplace(key, Bucket{capacity_, now}).first;
    }
    Bucket& bucket = found->second;
    Refill(bucket, now);
    if (bucket.attempts < 1.0) return false;
    bucket.attempts -= 1.0;
    return true;
}

void RateLimiter::Release(const std::string& key) {
    const std::lock_guard lock(mutex_);
    const auto found = buckets_.find(key);
    if (found == buckets_.end()) return;
    Refill(found->second, now_());
    found->second.attempts = std::min(capacity_, found->second.attempts + 1.0);
    if (found->second.attempts >= capacity_) buckets_.erase(found);
}

}  // namespace fuwarin::server
