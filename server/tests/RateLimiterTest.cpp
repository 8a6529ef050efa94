#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "RateLimiter.h"

namespace {

using fuwarin::server::RateLimiter;
using namespace std::chrono_literals;

class RateLimiterTest : public testing::Test {
protected:
    RateLimiter::Clock::time_point now{};
    RateLimiter::Now clock = [this] { return now; };
};

TEST_F(RateLimiterTest, KeyRunsOutOfAttemptsAndRegainsThemOverTheWindow) {
    RateLimiter limiter(3, 60s, 100, clock);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_TRUE(limiter.TryAcquire("10.0.0.2"));

    now += 19s;
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));
    now += 1s;  // a third of the window gives back one of three
    EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));

    limiter.Release("10.0.0.1");  // an attempt that turned out right costs nothing
    EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    now += 1h;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));
}

// A flood of new keys can neither grow the table past its size nor lock a new key out: the
// least recently used key makes room, and a key in use stays.
TEST_F(RateLimiterTest, FullTableForgetsTheLeastRecentlyUsedKey) {
    RateLimiter limiter(1, 60s, 3, clock);
    EXPECT_TRUE(limiter.TryAcquire("victim"));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(limiter.TryAcquire("flood" + std::to_string(i))) << i;
        EXPECT_FALSE(limiter.TryAcquire("victim")) << i;  // still used up: touched every round
        EXPECT_LE(limiter.KeyCount(), 3u);
    }
    EXPECT_TRUE(limiter.TryAcquire("newcomer"));
    EXPECT_TRUE(limiter.TryAcquire("flood0"));  // long forgotten, so it starts afresh
}

}  // namespace
